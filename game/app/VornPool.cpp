#include "game/app/VornPool.h"

#include <string>

#include "engine/core/ComponentType.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/tween/Tweens.h"

namespace game {

std::unordered_map<uint64_t, std::unique_ptr<VornPool::Pool>>& VornPool::Pools() {
    static std::unordered_map<uint64_t, std::unique_ptr<Pool>> pools;
    return pools;
}

// Keyed by the template's handle, not its address: a template dropped from the cache
// and loaded again is a new template with a new pool, never an old pool's stale entry.
uint64_t VornPool::Key(const engine::GameObject* prototype) {
    const engine::ObjectId id = prototype->id();
    return (static_cast<uint64_t>(id.generation) << 32) | id.index;
}

VornPool::Pool::Pool(const engine::GameObject* p, int capacity, uint32_t run)
    : prototype(const_cast<engine::GameObject*>(p)), _run(run) {
    inactive.reserve(static_cast<size_t>(capacity > 0 ? capacity : DEFAULT_POOL_SIZE));
}

engine::GameObject* VornPool::Pool::Spawn(engine::Transform* parent) {
    engine::GameObject* instance = nullptr;
    while (!inactive.empty() && !instance) {
        engine::GameObject* candidate = inactive.back().get();
        inactive.pop_back();
        // Gone with its screen meanwhile (or about to go): skipped.
        if (candidate && !candidate->IsDestroying()) instance = candidate;
    }
    if (instance) {
        if (auto* member = instance->GetComponent<PoolMember>()) member->inPool = false;
    } else {
        const engine::GameObject* source = prototype.get();
        if (!source) {
            engine::Log::Error("VornPool: the template of this pool no longer exists; nothing spawned");
            return nullptr;
        }
        instance = engine::Instantiate(source);
        if (!instance) return nullptr;
        instance->name = source->name + " (" + std::to_string(nextId) + ")";
        ++nextId;
        auto* member = instance->AddComponent<PoolMember>();
        member->myPool = this;
        member->_run = _run;
    }
    instance->SetActive(true);
    instance->transform()->SetParent(parent, false);
    return instance;
}

void VornPool::Pool::Despawn(engine::GameObject* object) {
    object->SetActive(false);
    engine::Tweens::Kill(object);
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

void VornPool::Despawn(engine::GameObject* object) {
    if (!object || object->IsDestroying()) return;
    PoolMember* member = object->GetComponent<PoolMember>();
    if (!member || !member->myPool || member->_run != s_run) {
        engine::Destroy(object);
        return;
    }
    if (member->inPool) return;  // already waiting in its stack
    member->myPool->Despawn(object);
}

void VornPool::Preload(const engine::GameObject* prototype, engine::Transform* parent, int qty) {
    if (!prototype) return;
    Init(prototype, qty);
    Pool* pool = Find(prototype);
    std::vector<engine::GameObject*> made;
    made.reserve(static_cast<size_t>(qty > 0 ? qty : 0));
    for (int i = 0; i < qty; ++i)
        if (engine::GameObject* go = pool->Spawn(parent)) made.push_back(go);
    for (engine::GameObject* go : made) Despawn(go);
}

void VornPool::Reset() {
    Pools().clear();
    ++s_run;
}

}  // namespace game
