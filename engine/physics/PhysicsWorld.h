// The physics world: every live collider, the layer collision matrix, the set of
// touching pairs, and the ray and overlap queries. Nothing is simulated; each step
// moves every collider to its transform, finds the touching pairs and reports how the
// set changed since the previous step.
//
// The step (phase 2 of the frame, see Engine.h):
//   1. shapes follow their transforms;
//   2. the grid finds candidate pairs (layer matrix first, never two colliders of one
//      object), the exact shape test keeps the touching ones;
//   3. the pairs are diffed with the previous step's: new → enter, kept → stay,
//      gone → exit; the events are buffered;
//   4. the events are delivered, exits first, then enters and stays, each group in the
//      order of the pairs (colliders in registration order), to every live behaviour of
//      the first object, then of the second.
//
// What must stay true:
// - Delivery survives its handlers. An enter or stay is delivered only while both
//   colliders are still live (registered, not being destroyed), checked before every
//   handler call: a projectile deactivated by its first hit hits nothing else. A side
//   that never got the enter never gets the exit.
// - A collider that stops being live ends its pairs; the exit comes at the next step to
//   the side still live, and to its own object too when only the collider went away.
//   `other` is null when that collider was destroyed in the meantime.
// - Every registration is a fresh identity: a collider disabled and enabled again, or a
//   pooled object reused, gets a new enter, never a stale stay.
// - Queries first bring the colliders they look at up to date with their transforms, so
//   a query right after a move, or after a collider was added, sees it where it is.
//   Colliders being destroyed are invisible to contacts and queries.
// - A steady step allocates nothing: every buffer keeps its capacity.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "engine/core/Object.h"
#include "engine/math/Vector.h"
#include "engine/physics/BroadphaseGrid.h"
#include "engine/physics/RaycastHit2D.h"

namespace engine {

class Collider2D;
class GameObject;

class PhysicsWorld {
public:
    /// Creates an empty world (everything colliding) and makes it the current one.
    PhysicsWorld();
    /// Detaches the colliders still registered; they register nowhere until enabled again.
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    /// The world that colliders register with and Physics2D talks to (the last one made).
    static PhysicsWorld* Current() { return s_current; }

    /// Runs one step: follow transforms, find touching pairs, deliver enter / stay / exit.
    void Step();

    // -- Layer collision matrix (symmetric; everything collides by default). -----------
    /// Makes layers `a` and `b` stop (ignore = true) or resume colliding.
    void IgnoreLayerCollision(int a, int b, bool ignore = true);
    /// True when contacts between layers `a` and `b` are ignored.
    bool GetIgnoreLayerCollision(int a, int b) const;
    /// Bit mask of the layers that `layer` collides with (0 for an invalid layer).
    uint32_t GetLayerCollisionMask(int layer) const;

    // -- Queries (see the header comment for what they see). ---------------------------
    /// Every collider on `layerMask` met by the ray, nearest first, into `results`
    /// (cleared first; its capacity is reused). Returns the number of hits.
    int RaycastAll(Vector2 origin, Vector2 direction, float distance, int layerMask,
                   std::vector<RaycastHit2D>& results);
    /// The nearest collider on `layerMask` met by the ray, or an empty hit.
    RaycastHit2D Raycast(Vector2 origin, Vector2 direction, float distance, int layerMask);
    /// A collider on `layerMask` containing the point (the first registered), or null.
    Collider2D* OverlapPoint(Vector2 point, int layerMask);
    /// Every collider on `layerMask` touching the circle, in registration order, into
    /// `results` (cleared first). Returns the number found.
    int OverlapCircleAll(Vector2 center, float radius, int layerMask, std::vector<Collider2D*>& results);

    /// Number of registered (live) colliders.
    size_t colliderCount() const { return _colliders.size(); }
    /// Number of touching pairs found by the last step.
    size_t contactCount() const { return _contacts.size(); }
    /// True while the last step found `a` and `b` touching (both still registered as then).
    bool AreTouching(const Collider2D* a, const Collider2D* b) const;

private:
    friend class Collider2D;

    /// A pair touching as of the last step. A holds the lower registration serial.
    struct Contact {
        uint64_t key;  // serial of A << 32 | serial of B
        ObjectId colliderA, colliderB;
        ObjectId objectA, objectB;
        bool enteredA, enteredB;  // whether each side has had its enter delivered
    };
    struct Exit {
        Contact pair;
        bool toA, toB;
    };
    struct Removal {
        uint32_t serial;
        bool ownSideHears;  // the collider's own object stayed live when it left
    };

    void Register(Collider2D* c);
    void Unregister(Collider2D* c, bool ownSideHears);
    void FindContacts();
    void Diff();
    void Deliver();
    void DeliverTouch(Contact& pair);
    bool SideHearsExit(ObjectId collider, uint32_t serial) const;
    bool IsLive(ObjectId collider, uint32_t serial) const;
    void DeliverExit(ObjectId object, ObjectId other);
    /// Calls fn(collider) for every registered collider on `layerMask`, its shape
    /// brought up to date first.
    template <class Fn>
    void ForEachQueried(int layerMask, Fn&& fn);
    static uint64_t Key(uint32_t a, uint32_t b) { return a < b ? (uint64_t{a} << 32 | b) : (uint64_t{b} << 32 | a); }

    static inline PhysicsWorld* s_current = nullptr;

    std::vector<Collider2D*> _colliders;  // registered colliders; each knows its slot
    std::array<uint32_t, 32> _collisionMask{};
    BroadphaseGrid _grid;
    std::vector<Contact> _contacts;  // touching pairs, sorted by key
    std::vector<Contact> _found;     // scratch: pairs found this step
    std::vector<Contact> _merged;    // scratch: the next contact set
    std::vector<Exit> _exits;        // scratch: pairs that ended this step
    std::vector<Removal> _removed;   // registrations ended since the last step
    uint32_t _nextSerial = 1;
    bool _stepping = false;
};

}  // namespace engine
