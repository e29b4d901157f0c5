#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/LayerMask.h"

namespace engine {
namespace {

// The casts are unchecked, so the id must have been taken from an object of that type. Callers
// deal with null as an object that is gone.
Collider2D* ColliderOf(ObjectId id) { return static_cast<Collider2D*>(HandleTable::Lookup(id)); }
GameObject* ObjectOf(ObjectId id) { return static_cast<GameObject*>(HandleTable::Lookup(id)); }

bool ValidLayer(int layer) { return layer >= 0 && layer < Layers::COUNT; }

}  // namespace

PhysicsWorld::PhysicsWorld() {
    s_current = this;
    _collisionMask.fill(~0u);
}

PhysicsWorld::~PhysicsWorld() {
    // Clearing the back pointers keeps a collider that outlives the world from calling Unregister
    // on it when it is disabled or destroyed.
    for (Collider2D* c : _colliders) {
        c->_world = nullptr;
        c->_slot = -1;
    }
    // A world created later may already be current; it must stay so.
    if (s_current == this) s_current = nullptr;
}

// -- Registration -------------------------------------------------------------------

void PhysicsWorld::Register(Collider2D* c) {
    // A collider belongs to one world at a time, and a repeated call keeps its present serial.
    if (c->_world) return;
    c->_world = this;
    c->_slot = static_cast<int32_t>(_colliders.size());
    c->_serial = _nextSerial++;
    // Skips 0 on wrap-around, the serial a collider has before its first registration.
    if (_nextSerial == 0) _nextSerial = 1;
    _colliders.push_back(c);
    int layer = c->gameObject()->layer;
    // The collider stays registered despite the error. Steps and queries read the layer afresh and
    // skip it while it is out of range, so a corrected layer takes effect without registering
    // again.
    if (!ValidLayer(layer)) {
        Log::Error("Collider on '" + c->gameObject()->name + "': layer " + std::to_string(layer) +
                   " is outside 0..31; it takes part in no contacts or queries");
    }
}

void PhysicsWorld::Unregister(Collider2D* c, bool ownSideHears) {
    if (c->_world != this) return;
    auto slot = static_cast<size_t>(c->_slot);
    // Removal in constant time: the last collider fills the gap, so removing slot 1 of 4 moves
    // slot 3 to slot 1. The list therefore loses registration order, and queries that need it
    // compare serials. When `c` is itself the last, its slot is rewritten here and then reset to
    // -1 below, so that order matters.
    Collider2D* last = _colliders.back();
    _colliders[slot] = last;
    last->_slot = static_cast<int32_t>(slot);
    _colliders.pop_back();
    c->_world = nullptr;
    c->_slot = -1;
    // Recorded by serial because the collider may no longer exist when the next Diff decides who
    // hears the exit.
    _removed.push_back({c->_serial, ownSideHears});
}

// -- Layer matrix ---------------------------------------------------------------------

void PhysicsWorld::IgnoreLayerCollision(int a, int b, bool ignore) {
    if (!ValidLayer(a) || !ValidLayer(b)) {
        Log::Error("Physics2D::IgnoreLayerCollision: layers " + std::to_string(a) + " and " + std::to_string(b) +
                   " must both be within 0..31");
        return;
    }
    if (ignore) {
        // Both rows change together to keep the matrix symmetric: ignoring 3 and 5 clears bit 5 of
        // row 3 and bit 3 of row 5.
        _collisionMask[static_cast<size_t>(a)] &= ~(1u << b);
        _collisionMask[static_cast<size_t>(b)] &= ~(1u << a);
    } else {
        _collisionMask[static_cast<size_t>(a)] |= 1u << b;
        _collisionMask[static_cast<size_t>(b)] |= 1u << a;
    }
}

bool PhysicsWorld::GetIgnoreLayerCollision(int a, int b) const {
    if (!ValidLayer(a) || !ValidLayer(b)) {
        Log::Error("Physics2D::GetIgnoreLayerCollision: layers " + std::to_string(a) + " and " + std::to_string(b) +
                   " must both be within 0..31");
        return false;
    }
    return (_collisionMask[static_cast<size_t>(a)] & (1u << b)) == 0;
}

uint32_t PhysicsWorld::GetLayerCollisionMask(int layer) const {
    return ValidLayer(layer) ? _collisionMask[static_cast<size_t>(layer)] : 0u;
}

// -- The step -------------------------------------------------------------------------

void PhysicsWorld::Step() {
    // A nested step would replace the contact and exit lists while Deliver is still walking them.
    if (_stepping) {
        Log::Error("PhysicsWorld::Step called from a contact handler; ignored");
        return;
    }
    _stepping = true;
    FindContacts();
    Diff();
    Deliver();
    _stepping = false;
}

void PhysicsWorld::FindContacts() {
    _grid.Clear();
    _found.clear();
    for (size_t i = 0; i < _colliders.size(); ++i) {
        Collider2D* c = _colliders[i];
        if (c->IsDestroying()) continue;
        int layer = c->gameObject()->layer;
        if (!ValidLayer(layer)) continue;
        uint32_t mask = _collisionMask[static_cast<size_t>(layer)];
        if (mask == 0) continue;  // a layer that collides with nothing needs no shape
        c->Sync();
        if (c->_shape.empty()) continue;
        // The grid entry carries the index into _colliders, which the pair callback uses to get
        // back to the collider, so the list must not change between the two loops.
        _grid.Add(static_cast<uint32_t>(i), c->_shape.bounds(), layer, mask, c->gameObject());
    }
    _grid.ForEachPair([this](uint32_t i, uint32_t j) {
        Collider2D* a = _colliders[i];
        Collider2D* b = _colliders[j];
        if (!ShapesOverlap(a->_shape, b->_shape)) return;
        // A must hold the lower serial, matching the upper half of the key; otherwise the entered
        // flags and exits would go to the wrong side.
        if (a->_serial > b->_serial) std::swap(a, b);
        _found.push_back(Contact{Key(a->_serial, b->_serial), a->id(), b->id(), a->gameObject()->id(),
                                 b->gameObject()->id(), false, false});
    });
    // Diff's merge and the binary search in AreTouching both depend on this order.
    std::sort(_found.begin(), _found.end(), [](const Contact& x, const Contact& y) { return x.key < y.key; });
}

bool PhysicsWorld::IsLive(ObjectId collider, uint32_t serial) const {
    // Comparing the serial rejects a collider that was disabled and enabled again: it is
    // registered, but under a new identity that this pair doesn't belong to.
    Collider2D* c = ColliderOf(collider);
    return c && c->_world == this && c->_serial == serial && !c->IsDestroying();
}

bool PhysicsWorld::SideHearsExit(ObjectId collider, uint32_t serial) const {
    Collider2D* c = ColliderOf(collider);
    // Still registered under the same serial, so the pair ended by moving apart, by a layer change
    // or by the collider being destroyed; only the fate of its object matters. Otherwise the
    // answer was stored at removal, and the search needs _removed sorted, as Diff does first.
    if (c && c->_world == this && c->_serial == serial) return !c->gameObject()->IsDestroying();
    auto it = std::lower_bound(_removed.begin(), _removed.end(), serial,
                               [](const Removal& r, uint32_t s) { return r.serial < s; });
    return it != _removed.end() && it->serial == serial && it->ownSideHears;
}

void PhysicsWorld::Diff() {
    std::sort(_removed.begin(), _removed.end(), [](const Removal& x, const Removal& y) { return x.serial < y.serial; });
    _exits.clear();
    _merged.clear();
    size_t i = 0, j = 0;
    // Merges two lists sorted by key. With old pairs (1,2), (1,3) and found pairs (1,3), (2,3),
    // the first ends, the second continues and the third is new.
    while (i < _contacts.size() || j < _found.size()) {
        if (j == _found.size() || (i < _contacts.size() && _contacts[i].key < _found[j].key)) {
            const Contact& old = _contacts[i++];
            auto serialA = static_cast<uint32_t>(old.key >> 32), serialB = static_cast<uint32_t>(old.key);
            // The entered flag comes first: a side whose enter was never delivered gets no exit.
            Exit e{old, old.enteredA && SideHearsExit(old.colliderA, serialA),
                   old.enteredB && SideHearsExit(old.colliderB, serialB)};
            if (e.toA || e.toB) _exits.push_back(e);
        } else if (i == _contacts.size() || _found[j].key < _contacts[i].key) {
            _merged.push_back(_found[j++]);
        } else {
            _merged.push_back(_contacts[i++]);  // continuing: keeps what each side has heard
            ++j;
        }
    }
    _contacts.swap(_merged);
    // Emptied before delivery, so removals made by handlers wait here for the next step's Diff.
    _removed.clear();
}

void PhysicsWorld::Deliver() {
    for (const Exit& e : _exits) {
        if (e.toA) DeliverExit(e.pair.objectA, e.pair.colliderB);
        if (e.toB) DeliverExit(e.pair.objectB, e.pair.colliderA);
    }
    // Handlers cannot change the contact set (registration only touches the collider
    // list), so indices stay valid while they run.
    for (size_t k = 0; k < _contacts.size(); ++k) DeliverTouch(_contacts[k]);
}

void PhysicsWorld::DeliverExit(ObjectId object, ObjectId other) {
    GameObject* go = ObjectOf(object);
    if (!go) return;
    // The count is fixed up front, so components added by a handler don't receive this exit.
    size_t n = go->components().size();
    for (size_t i = 0; i < n; ++i) {
        go = ObjectOf(object);  // a handler may have deleted it outright
        if (!go || i >= go->components().size()) return;
        Component* comp = go->components()[i].get();
        if (!comp->type().isBehaviour) continue;
        auto* b = static_cast<Behaviour*>(comp);
        // `other` is looked up for each call, since an earlier handler may have destroyed it.
        if (b->isActiveAndEnabled()) b->OnTriggerExit2D(ColliderOf(other));
    }
}

void PhysicsWorld::DeliverTouch(Contact& pair) {
    auto serialA = static_cast<uint32_t>(pair.key >> 32), serialB = static_cast<uint32_t>(pair.key);
    for (int side = 0; side < 2; ++side) {
        ObjectId selfId = side == 0 ? pair.colliderA : pair.colliderB;
        ObjectId otherId = side == 0 ? pair.colliderB : pair.colliderA;
        // If A's handlers end the pair, B is never told of it: enteredB stays false, and the next
        // Diff sends the exit to A alone.
        if (!IsLive(pair.colliderA, serialA) || !IsLive(pair.colliderB, serialB)) return;
        bool& entered = side == 0 ? pair.enteredA : pair.enteredB;
        bool enter = !entered;
        // Set before the handlers run, so a handler that ends the pair during its own enter still
        // has an exit due. The flag belongs to the side, not to a behaviour: one enabled later in
        // the contact starts with stays.
        entered = true;
        Collider2D* other = ColliderOf(otherId);
        GameObject* go = ColliderOf(selfId)->gameObject();
        size_t n = go->components().size();
        for (size_t i = 0; i < n && i < go->components().size(); ++i) {
            Component* comp = go->components()[i].get();
            if (!comp->type().isBehaviour) continue;
            auto* b = static_cast<Behaviour*>(comp);
            if (!b->isActiveAndEnabled()) continue;
            if (enter) {
                b->OnTriggerEnter2D(other);
            } else {
                b->OnTriggerStay2D(other);
            }
            // The handler may have ended the pair, or deleted either object outright.
            if (!IsLive(pair.colliderA, serialA) || !IsLive(pair.colliderB, serialB)) return;
            other = ColliderOf(otherId);
            go = ColliderOf(selfId)->gameObject();
        }
    }
}

bool PhysicsWorld::AreTouching(const Collider2D* a, const Collider2D* b) const {
    // The world test matters because a collider keeps its old serial after leaving, which could
    // still match a stored pair.
    if (!a || !b || a->_world != this || b->_world != this) return false;
    uint64_t key = Key(a->_serial, b->_serial);
    auto it = std::lower_bound(_contacts.begin(), _contacts.end(), key,
                               [](const Contact& c, uint64_t k) { return c.key < k; });
    return it != _contacts.end() && it->key == key;
}

// -- Queries --------------------------------------------------------------------------

template <class Fn>
void PhysicsWorld::ForEachQueried(int layerMask, Fn&& fn) {
    LayerMask mask(layerMask);
    for (Collider2D* c : _colliders) {
        // Contains is false outside 0..31, so colliders on invalid layers drop out here even with
        // a mask of all layers.
        if (c->IsDestroying() || !mask.Contains(c->gameObject()->layer)) continue;
        c->Sync();
        if (!c->_shape.empty()) fn(c);
    }
}

int PhysicsWorld::RaycastAll(Vector2 origin, Vector2 direction, float distance, int layerMask,
                             std::vector<RaycastHit2D>& results) {
    results.clear();
    // A unit direction makes hit distances world units whatever length the caller passed. A
    // direction that comes out as zero finds nothing.
    Vector2 dir = direction.normalized();
    if (dir == Vector2{} || std::isnan(distance)) return 0;
    float maxDistance = std::max(distance, 0.0f);
    // The hit fraction is computed only for a finite, positive length, which avoids 0 / 0: a hit
    // at 2 on a ray of 8 gives 0.25, and an endless ray reports 0.
    bool limited = std::isfinite(maxDistance) && maxDistance > 0.0f;
    ForEachQueried(layerMask, [&](Collider2D* c) {
        // The bounding box test is the cheap filter before the exact shape test.
        if (!RayHitsAabb(c->_shape.bounds(), origin, dir, maxDistance)) return;
        ShapeRayHit h;
        if (!RayCastShape(c->_shape, origin, dir, maxDistance, h)) return;
        results.push_back(
            RaycastHit2D{c, h.point, h.normal, h.distance, limited ? h.distance / maxDistance : 0.0f, c->transform()});
    });
    std::sort(results.begin(), results.end(), [](const RaycastHit2D& x, const RaycastHit2D& y) {
        if (x.distance != y.distance) return x.distance < y.distance;
        // Equal distances fall back to registration order, so the result doesn't depend on how
        // removals have shuffled the list.
        return x.collider->_serial < y.collider->_serial;
    });
    return static_cast<int>(results.size());
}

RaycastHit2D PhysicsWorld::Raycast(Vector2 origin, Vector2 direction, float distance, int layerMask) {
    RaycastHit2D best;
    Vector2 dir = direction.normalized();
    if (dir == Vector2{} || std::isnan(distance)) return best;
    float maxDistance = std::max(distance, 0.0f);
    bool limited = std::isfinite(maxDistance) && maxDistance > 0.0f;
    ForEachQueried(layerMask, [&](Collider2D* c) {
        if (!RayHitsAabb(c->_shape.bounds(), origin, dir, maxDistance)) return;
        ShapeRayHit h;
        if (!RayCastShape(c->_shape, origin, dir, maxDistance, h)) return;
        if (best.collider &&
            (h.distance > best.distance || (h.distance == best.distance && c->_serial > best.collider->_serial)))
            return;
        best =
            RaycastHit2D{c, h.point, h.normal, h.distance, limited ? h.distance / maxDistance : 0.0f, c->transform()};
    });
    return best;
}

Collider2D* PhysicsWorld::OverlapPoint(Vector2 point, int layerMask) {
    Collider2D* found = nullptr;
    ForEachQueried(layerMask, [&](Collider2D* c) {
        // The serial is compared first, so the shape test is spent only on colliders that could
        // replace the current find.
        if ((!found || c->_serial < found->_serial) && ShapeContainsPoint(c->_shape, point)) found = c;
    });
    return found;
}

int PhysicsWorld::OverlapCircleAll(Vector2 center, float radius, int layerMask, std::vector<Collider2D*>& results) {
    results.clear();
    ForEachQueried(layerMask, [&](Collider2D* c) {
        if (ShapeOverlapsCircle(c->_shape, center, radius)) results.push_back(c);
    });
    // Restores registration order, which Physics2D::OverlapCircle relies on when it takes the
    // front element.
    std::sort(results.begin(), results.end(),
              [](const Collider2D* x, const Collider2D* y) { return x->_serial < y->_serial; });
    return static_cast<int>(results.size());
}

}  // namespace engine
