#include "game/app/VornPool.h"

#include <algorithm>
#include <string>

#include "engine/core/ComponentType.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"

namespace game {

std::unordered_map<uint64_t, std::unique_ptr<VornPool::Pool>>& VornPool::Pools() {
    // Gone at exit like a Reset: instances that outlive the table never reach into it.
    static struct Table {
        std::unordered_map<uint64_t, std::unique_ptr<Pool>> pools;
        ~Table() { ++s_run; }
    } table;
    return table.pools;
}

// Keyed by the template's handle, not its address: a template dropped from the cache
// and loaded again is a new template with a new pool, never an old pool's stale entry.
uint64_t VornPool::Key(const engine::GameObject* prototype) {
    // The generation goes above the index: generation 2 with index 7 gives 2 * 4294967296 + 7 =
    // 8589934599. The cast comes before the shift because shifting a 32-bit value by 32 is
    // undefined.
    const engine::ObjectId id = prototype->id();
    return (static_cast<uint64_t>(id.generation) << 32) | id.index;
}

VornPool::Pool::Pool(const engine::GameObject* p, int capacity, uint32_t run)
    : prototype(const_cast<engine::GameObject*>(p)), _run(run) {
    inactive.reserve(static_cast<size_t>(capacity > 0 ? capacity : DEFAULT_POOL_SIZE));
}

VornPool::PoolMember::~PoolMember() {
    if (myPool && _run == s_run) myPool->Gone(inPool);
}

void VornPool::Pool::Gone(bool inStack) {
    --alive;
    if (inStack) ++_stale;
}

void VornPool::Pool::DropGone() {
    std::erase_if(inactive, [](const engine::Ref<engine::GameObject>& ref) {
        engine::GameObject* go = ref.get();
        if (go && go->IsDestroying()) {
            // Going at the end of this frame: its entry goes now, so it leaves none behind.
            if (auto* member = go->GetComponent<PoolMember>()) member->inPool = false;
            return true;
        }
        return go == nullptr;
    });
    _stale = 0;
}

// Room for every instance alive to come back, beside the entries of instances gone
// meanwhile; those are dropped first when room must be made, so the stack follows the
// instances alive rather than every instance the pool ever made.
void VornPool::Pool::MakeRoom(int instances) {
    if (static_cast<size_t>(instances + _stale) <= inactive.capacity()) return;
    DropGone();
    const size_t wanted = static_cast<size_t>(std::max(instances, 0));
    if (wanted > inactive.capacity()) inactive.reserve(std::max(wanted, inactive.capacity() * 2));
}

engine::GameObject* VornPool::Pool::Take(engine::Transform* parent) {
    while (!inactive.empty()) {
        engine::GameObject* candidate = inactive.back().get();
        inactive.pop_back();
        // Gone with its screen meanwhile (or about to go): skipped.
        if (!candidate) {
            --_stale;
            continue;
        }
        if (candidate->IsDestroying()) {
            if (auto* member = candidate->GetComponent<PoolMember>()) member->inPool = false;  // entry taken
            continue;
        }
        if (auto* member = candidate->GetComponent<PoolMember>()) member->inPool = false;
        candidate->transform()->SetParent(parent, false);
        return candidate;
    }
    return nullptr;
}

engine::GameObject* VornPool::Pool::Adopt(engine::GameObject* instance, bool activate) {
    if (!instance) return nullptr;
    instance->name = prototype->name + " (" + std::to_string(nextId) + ")";
    ++nextId;
    ++created;
    ++alive;
    ++s_created;
    MakeRoom(alive);  // so despawning every instance alive never reallocates
    auto* member = instance->AddComponent<PoolMember>();
    member->myPool = this;
    member->_run = _run;
    if (!activate) return instance;
    instance->SetActive(true);  // an instance is active even when its template is not
    return instance;
}

int VornPool::Pool::ChunkExtra() const { return alive / GROWTH_DIVISOR; }

void VornPool::Pool::Grow(engine::Transform* parent, int count) {
    if (count <= 0) return;
    const engine::GameObject* source = Source();
    if (!source) return;
    MakeRoom(alive + count);
    // Parked without ever going live: no Awake, no OnEnable side effects (sounds, bursts)
    // until one is spawned for real.
    for (int i = 0; i < count; ++i) {
        engine::GameObject* go = engine::World::Current()->InstantiateInactive(source, parent);
        if (!go) continue;
        Adopt(go, false);
        if (auto* member = go->GetComponent<PoolMember>()) member->inPool = true;
        inactive.emplace_back(go);
    }
}

const engine::GameObject* VornPool::Pool::Source() const {
    const engine::GameObject* source = prototype.get();
    if (!source) engine::Log::Error("VornPool: the template of this pool no longer exists; nothing spawned");
    return source;
}

// A ready instance needs no template, so the stack is tried first and can still serve after the
// template is gone; Source is checked when a new one must be made.
engine::GameObject* VornPool::Pool::Spawn(engine::Transform* parent) {
    if (engine::GameObject* instance = Take(parent)) {
        instance->SetActive(true);
        return instance;
    }
    const engine::GameObject* source = Source();
    if (!source) return nullptr;
    // Taken before Adopt raises created: with 7 made the extra is 7 / 4 = 1, whereas afterwards it
    // would be 8 / 4 = 2.
    const int extra = ChunkExtra();
    engine::GameObject* instance = Adopt(engine::Instantiate(source, parent, false));
    Grow(nullptr, extra);  // parked at the root: they must not die with this caller's parent
    return instance;
}

engine::GameObject* VornPool::Pool::Spawn(engine::Transform* parent, engine::Vector3 position,
                                          engine::Quaternion rotation) {
    if (engine::GameObject* instance = Take(parent)) {
        instance->transform()->SetPositionAndRotation(position, rotation);
        instance->SetActive(true);
        return instance;
    }
    const engine::GameObject* source = Source();
    if (!source) return nullptr;
    const int extra = ChunkExtra();
    engine::GameObject* instance = Adopt(engine::Instantiate(source, position, rotation, parent));
    Grow(nullptr, extra);  // parked at the root: they must not die with this caller's parent
    return instance;
}

// Expects an object that is not null, not being destroyed and not yet on the stack;
// VornPool::Despawn checks this first. Tweens are killed before Restore, as one still running
// could change the restored values.
void VornPool::Pool::Despawn(engine::GameObject* object) {
    object->SetActive(false);
    engine::Tweens::Kill(object);
    Restore(object, prototype.get());
    if (auto* member = object->GetComponent<PoolMember>()) member->inPool = true;
    inactive.emplace_back(object);
}

void VornPool::Init(const engine::GameObject* prototype, int qty) {
    if (!prototype) return;
    auto& pools = Pools();
    const uint64_t key = Key(prototype);
    if (pools.find(key) != pools.end()) return;
    pools.emplace(key, std::make_unique<Pool>(prototype, qty, s_run));
}

VornPool::Pool* VornPool::Find(const engine::GameObject* prototype) {
    if (!prototype) return nullptr;
    auto& pools = Pools();
    auto it = pools.find(Key(prototype));
    return it == pools.end() ? nullptr : it->second.get();
}

engine::GameObject* VornPool::Spawn(const engine::GameObject* prototype, engine::Transform* parent) {
    if (!prototype) {
        engine::Log::Error("VornPool.Spawn: no template given; nothing spawned");
        return nullptr;
    }
    Init(prototype, DEFAULT_POOL_SIZE);
    return Find(prototype)->Spawn(parent);
}

engine::GameObject* VornPool::Spawn(const engine::GameObject* prototype, engine::Vector3 position,
                                    engine::Quaternion rotation, engine::Transform* parent) {
    if (!prototype) {
        engine::Log::Error("VornPool.Spawn: no template given; nothing spawned");
        return nullptr;
    }
    Init(prototype, DEFAULT_POOL_SIZE);
    return Find(prototype)->Spawn(parent, position, rotation);
}

void VornPool::Despawn(engine::GameObject* object) {
    if (!object || object->IsDestroying()) return;
    PoolMember* member = object->GetComponent<PoolMember>();
    // The run is compared before myPool is followed: after Reset the pointer leads to a deleted
    // pool, and the differing run sends the object to Destroy instead.
    if (!member || !member->myPool || member->_run != s_run) {
        engine::Destroy(object);
        return;
    }
    if (member->inPool) return;  // already waiting in its stack
    member->myPool->Despawn(object);
}

int VornPool::Preload(const engine::GameObject* prototype, engine::Transform* parent, int qty) {
    if (!prototype) return 0;
    Init(prototype, qty);
    Pool* pool = Find(prototype);
    // Entries of instances gone with their screen are dropped; the rest count as ready.
    pool->DropGone();
    const int missing = qty - static_cast<int>(pool->inactive.size());
    const int before = pool->created;
    pool->Grow(parent, missing);
    return pool->created - before;
}

namespace {

void RestoreTree(engine::GameObject* instance, const engine::GameObject* source, bool root) {
    engine::Transform* t = instance->transform();
    const engine::Transform* st = source->transform();
    // A rect transform's place is its layout's business; its turn and size are not.
    if (!root && !dynamic_cast<const engine::RectTransform*>(st)) t->SetLocalPosition(st->localPosition());
    t->SetLocalRotation(st->localRotation());
    t->SetLocalScale(st->localScale());
    // The root's active flag is left alone: a despawned root has to stay inactive until Spawn
    // activates it.
    if (!root) {
        engine::Tweens::Kill(instance);  // the root's were killed as it was despawned
        if (instance->activeSelf() != source->activeSelf()) instance->SetActive(source->activeSelf());
    }

    const auto& mine = instance->components();
    const auto& theirs = source->components();
    // Components are paired by position. A pooled instance also carries the PoolMember added by
    // Adopt, so the lists can differ in length and the shorter one sets the end.
    for (size_t i = 1; i < mine.size() && i < theirs.size(); ++i) {
        engine::Component* c = mine[i].get();
        const engine::Component* sc = theirs[i].get();
        if (&c->type() != &sc->type()) break;  // components added or removed since: the rest is theirs
        if (auto* b = dynamic_cast<engine::Behaviour*>(c))
            b->SetEnabled(static_cast<const engine::Behaviour*>(sc)->enabled());
        if (auto* view = dynamic_cast<engine::SpriteRenderer*>(c)) {
            const auto* original = static_cast<const engine::SpriteRenderer*>(sc);
            view->sprite = original->sprite;
            view->color = original->color;
            view->flipX = original->flipX;
            view->flipY = original->flipY;
        }
    }
    const int children = std::min(t->childCount(), st->childCount());
    for (int i = 0; i < children; ++i) RestoreTree(t->GetChild(i)->gameObject(), st->GetChild(i)->gameObject(), false);
}

}  // namespace

void VornPool::Restore(engine::GameObject* instance, const engine::GameObject* prototype) {
    if (!instance || !prototype) return;
    RestoreTree(instance, prototype, true);
}

// Instances are not destroyed here; they keep a pointer to a deleted pool. Raising s_run, say from
// 1 to 2, makes their stored run differ, so Despawn destroys them without following it.
void VornPool::Reset() {
    Pools().clear();
    ++s_run;
}

}  // namespace game
