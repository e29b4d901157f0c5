// VornPool: the object pool for what a match makes and drops by the hundred
// (projectiles, meteorites). Per object template it keeps a stack of deactivated
// instances and hands them out again instead of creating new ones:
//
//   GameObject* b = VornPool::Spawn(bulletTemplate, parent);  // active, under parent
//   ...
//   VornPool::Despawn(b);                                       // inactive, ready again
//
// Instances are named after their template and a number per pool ("Bullet (1)",
// "Bullet (2)", ...) and carry a PoolMember marker naming their pool. Instances live
// under the screen objects they were spawned into and die with that screen; their
// stale stack entries are skipped at the next spawn, and the numbering goes on.
//
// A despawned instance comes back as a fresh one would: every object of its tree
// gets its template's local position, rotation, scale and active flag again, every
// behaviour its template's enabled flag, every sprite renderer its template's
// sprite, colour and flips. What a component keeps beyond its authored look is
// its own to reset in OnEnable (particle systems and trails empty themselves there).
//
// What must stay true:
// - Spawn and Despawn of a warm pool allocate nothing (stacks keep their capacity,
//   the map is looked up, never grown, for a known template).
// - The most recently despawned instance is the next one spawned.
// - An object despawned twice enters its stack once; an object that did not come
//   from a pool (or from a pool of an earlier run) is destroyed instead.
// - A pool that runs dry grows by a chunk (a quarter of its instances alive, beside the
//   one asked for), parking the extra instances ready, and its stack's capacity always
//   covers every instance of it alive, so returning them never reallocates.
// - What a pool holds follows its instances alive, not every instance it ever made: an
//   instance that goes with its screen tells its pool, and the stack entries it leaves
//   are dropped when the stack next needs room, so match after match in one run the
//   pools stay the size one match needs.
// - Pools are never removed during a run; Reset is for tests and a new run only.
#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace game {

class VornPool {
public:
    /// Initial capacity of a pool made on first spawn.
    static constexpr int DEFAULT_POOL_SIZE = 3;
    /// A pool that runs dry grows by 1 ÷ GROWTH_DIVISOR of the instances it has made.
    static constexpr int GROWTH_DIVISOR = 4;

    /// The instances of one template.
    class Pool {
    public:
        Pool(const engine::GameObject* prototype, int capacity, uint32_t run);
        /// An instance, active, under `parent` (local placement): a ready one, else a new one.
        engine::GameObject* Spawn(engine::Transform* parent);
        /// An instance under `parent`, placed at world `position` and `rotation` before it
        /// activates (its OnEnable and Awake see the final place, as Instantiate's do).
        engine::GameObject* Spawn(engine::Transform* parent, engine::Vector3 position, engine::Quaternion rotation);
        /// Deactivates `object`, kills its tweens and makes it ready for the next spawn.
        void Despawn(engine::GameObject* object);

        /// Number given to the next instance created.
        int nextId = 1;
        /// Instances this pool has created (live, ready or gone with their screen).
        int created = 0;
        /// Instances of this pool that exist now (handed out or ready).
        int alive = 0;
        /// Deactivated instances ready for reuse, the last despawned on top.
        std::vector<engine::Ref<engine::GameObject>> inactive;
        /// The template this pool instantiates.
        engine::Ref<engine::GameObject> prototype;

    private:
        friend class VornPool;
        /// A ready instance taken off the stack, still inactive, under `parent`; null when none is left.
        engine::GameObject* Take(engine::Transform* parent);
        /// Names and marks a new instance of this pool; activates it unless told not to.
        engine::GameObject* Adopt(engine::GameObject* instance, bool activate = true);
        /// Creates `count` more instances under `parent` and parks them ready.
        void Grow(engine::Transform* parent, int count);
        /// The extra instances a dry pool makes beside the one asked for.
        int ChunkExtra() const;
        /// The template, or null (logged) when it no longer exists.
        const engine::GameObject* Source() const;
        /// Room on the stack for `instances` alive at once beside the entries of gone ones.
        void MakeRoom(int instances);
        /// Drops the stack entries of instances that are gone or going.
        void DropGone();
        /// An instance of this pool is being deleted; `inStack` when its entry stays behind.
        void Gone(bool inStack);
        uint32_t _run;
        int _stale = 0;  // stack entries whose instance is gone
    };

    /// The marker on every instance a pool creates.
    class PoolMember : public engine::Component {
    public:
        /// Tells its pool (of this run) that the instance is gone.
        ~PoolMember() override;
        /// The owning pool.
        Pool* myPool = nullptr;
        /// True while the instance waits in its pool's stack.
        bool inPool = false;

    private:
        friend class VornPool;
        uint32_t _run = 0;
    };

    /// Creates a pool for `prototype` with capacity `qty` if it has none yet (null is ignored).
    static void Init(const engine::GameObject* prototype, int qty);
    /// An instance of `prototype`, active, under `parent` (Init with DEFAULT_POOL_SIZE first).
    static engine::GameObject* Spawn(const engine::GameObject* prototype, engine::Transform* parent = nullptr);
    /// As Spawn, placed at world `position` and `rotation` before it activates.
    static engine::GameObject* Spawn(const engine::GameObject* prototype, engine::Vector3 position,
                                     engine::Quaternion rotation, engine::Transform* parent = nullptr);
    /// Returns a pooled object to its pool; destroys anything else.
    static void Despawn(engine::GameObject* object);
    /// Makes sure `qty` instances of `prototype` are ready, creating the missing ones
    /// under `parent`; returns how many it created.
    static int Preload(const engine::GameObject* prototype, engine::Transform* parent, int qty);

    /// The pool of `prototype`, or null when it has none.
    static Pool* Find(const engine::GameObject* prototype);
    /// Number of pools made so far.
    static size_t PoolCount() { return Pools().size(); }
    /// Instances created by every pool since the process started (a debug counter: a
    /// steady frame leaves it unchanged).
    static long long InstancesCreated() { return s_created; }
    /// Calls `visit(pool)` for every pool (diagnostics).
    template <class F>
    static void ForEachPool(F&& visit) {
        for (auto& [key, pool] : Pools()) visit(*pool);
    }
    /// Forgets every pool (tests, a new run); instances made before become unpooled.
    static void Reset();
    /// Gives `instance`'s tree the look of `prototype`'s again (see the header); trees
    /// that differ in shape are restored as far as they match.
    static void Restore(engine::GameObject* instance, const engine::GameObject* prototype);

private:
    static std::unordered_map<uint64_t, std::unique_ptr<Pool>>& Pools();
    static uint64_t Key(const engine::GameObject* prototype);
    static inline uint32_t s_run = 1;
    static inline long long s_created = 0;
};

}  // namespace game
