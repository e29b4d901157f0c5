// The World owns every live GameObject, drives the lifecycle of their components
// and carries out deferred destruction. Game code reaches the current world through
// the free functions at the bottom (Instantiate, Destroy, FindObjectOfType, ...).
//
// Rules that must stay true:
// - Destroy marks at once and deletes at the end of the frame (FlushDestroyed), so a
//   handler may destroy anything, itself included, and keep using it until it returns.
// - Update lists are walked by index over a snapshot of their size; behaviours that
//   become live during the walk are appended and first run on the next frame.
// - Activation cascades update the activeInHierarchy flags of the whole subtree
//   before any OnEnable / OnDisable runs, and re-check liveness before each call.
// - DestroyImmediate is never called inside a lifecycle walk (Start, Update,
//   LateUpdate, contact delivery, routines, tweens, activation and destruction
//   callbacks): deleting there would pull objects from under the walk. It asserts.
#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"

namespace engine {

class RoutineScheduler;

class World {
public:
    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    /// The world that the free functions and GameObject::Create talk to.
    static World* Current() { return s_current; }
    static void SetCurrent(World* world) { s_current = world; }

    GameObject* CreateGameObject(std::string name, Transform* parent = nullptr);
    /// Deep copy of `original` (a template or a live object): the authored fields of
    /// every component are copied and references inside the copied tree point into
    /// the copy. The root is active as `original` is; Awake / OnEnable run before return.
    GameObject* Instantiate(const GameObject* original, Transform* parent = nullptr, bool worldPositionStays = false);
    GameObject* Instantiate(const GameObject* original, Vector3 position, Quaternion rotation,
                            Transform* parent = nullptr);
    /// Deep copy like Instantiate whose root stays inactive: nothing of it wakes until it
    /// is activated (pools park ready instances this way).
    GameObject* InstantiateInactive(const GameObject* original, Transform* parent = nullptr);

    /// Marks an object (and its subtree) or a single component for destruction at the
    /// end of this frame, or once `delay` seconds of scaled time have passed.
    void Destroy(Object* object, float delay = 0.0f);
    /// Destroys now, running OnDisable / OnDestroy; not for use inside lifecycle walks
    /// (asserts there; use Destroy).
    void DestroyImmediate(Object* object);

    /// Marks the extent of a lifecycle walk (the frame phases open one; the engine opens
    /// one around contact delivery, routines and tweens). Walks nest.
    class WalkScope {
    public:
        explicit WalkScope(World& world) : _world(world) { ++_world._walkDepth; }
        ~WalkScope() { --_world._walkDepth; }
        WalkScope(const WalkScope&) = delete;
        WalkScope& operator=(const WalkScope&) = delete;

    private:
        World& _world;
    };
    /// True inside a lifecycle walk.
    bool IsWalking() const { return _walkDepth > 0; }
    /// Keeps a root object (and its subtree) across screen loads.
    void DontDestroyOnLoad(GameObject* object);

    template <class T>
    T* FindObjectOfType(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const;
    /// Root objects in hierarchy order.
    const std::vector<GameObject*>& roots() const { return _roots; }
    /// Number of live objects, templates excluded.
    size_t objectCount() const { return _objectCount; }
    /// Behaviours on the update list (holes left by departed ones included until compacted).
    size_t updateListSize() const { return _updateList.size(); }
    /// Destructions waiting for their delay to pass.
    size_t delayedDestroyCount() const { return _delayed.size(); }

    // -- Frame phases, called by Engine in the documented order. --------------
    void RunStart();
    void RunUpdate();
    void RunLateUpdate();
    /// Deletes everything destroyed this frame (and delayed destructions now due).
    void FlushDestroyed();
    void BroadcastApplicationPause(bool paused);
    void BroadcastApplicationQuit();

    /// Destroys, now, every root that does not survive screen loads; used by screen
    /// loading. Objects created afterwards belong to screen `newScreen`.
    void UnloadScreenObjects(int newScreen);
    int currentScreen() const { return _currentScreen; }

    /// Scheduler of the routines owned by this world's behaviours (set by Engine).
    RoutineScheduler* routines() const { return _routines; }
    void SetRoutineScheduler(RoutineScheduler* s) { _routines = s; }

    /// Creates a lifecycle-less template object (under `parent`, itself a template
    /// object, or as a template root owned by the caller, released with DestroyTemplate).
    static GameObject* CreateTemplateObject(std::string name, Transform* parent = nullptr);
    static void DestroyTemplate(GameObject* root);

    // -- Used by GameObject and Behaviour. ------------------------------------
    void OnComponentAttached(Component* c);
    void ActivationChanged(GameObject* go, bool wasActiveInHierarchy);
    void EnabledChanged(Behaviour* b);
    void ParentChanged(GameObject* go, Transform* oldParent);

private:
    friend class GameObject;
    void MakeLive(Behaviour* b);
    void MakeDead(Behaviour* b);
    void AwakeAndEnable(GameObject* go);
    std::vector<GameObject*>& AcquireScratch();
    void ReleaseScratch();
    void DeleteNow(GameObject* go);
    void DeleteTree(GameObject* go);
    void Deactivate(GameObject* go);
    void DeleteComponentNow(Component* c);
    void RemoveRoot(GameObject* go);
    void AddRoot(GameObject* go);
    static void CompactList(std::vector<Behaviour*>& list, bool late);
    template <class T, class Fn>
    void ForEachLive(bool includeInactive, Fn&& fn) const;
    template <class T, class Fn>
    static bool VisitLive(const GameObject* go, bool includeInactive, Fn& fn);

    static inline World* s_current = nullptr;

    std::vector<GameObject*> _roots;
    size_t _objectCount = 0;
    std::vector<Behaviour*> _startQueue;
    std::vector<Behaviour*> _updateList;
    std::vector<Behaviour*> _lateUpdateList;
    bool _updateHoles = false;
    bool _lateUpdateHoles = false;
    std::vector<ObjectId> _pendingDestroy;
    std::vector<ObjectId> _flushBuffer;
    struct Delayed {
        Ref<Object> target;
        double dueTime;  // Time::timeAsDouble: a float clock rounds differently later in a run
    };
    std::vector<Delayed> _delayed;
    std::deque<std::vector<GameObject*>> _scratch;  // deque: nested walks keep their buffers
    size_t _scratchDepth = 0;
    int _currentScreen = 0;
    bool _flushing = false;
    int _walkDepth = 0;
    RoutineScheduler* _routines = nullptr;
};

template <class T, class Fn>
bool World::VisitLive(const GameObject* go, bool includeInactive, Fn& fn) {
    // Depth first, parent before children; fn returns false to stop the walk.
    if (go->IsDestroying() || (!includeInactive && !go->activeInHierarchy())) return true;
    for (const auto& c : go->components()) {
        if (auto* p = ComponentCast<T>(c.get())) {
            if (!fn(p)) return false;
        }
    }
    for (Transform* child : go->transform()->children()) {
        if (!VisitLive<T>(child->gameObject(), includeInactive, fn)) return false;
    }
    return true;
}

template <class T, class Fn>
void World::ForEachLive(bool includeInactive, Fn&& fn) const {
    for (const GameObject* root : _roots) {
        if (!VisitLive<T>(root, includeInactive, fn)) return;
    }
}

template <class T>
T* World::FindObjectOfType(bool includeInactive) const {
    T* found = nullptr;
    ForEachLive<T>(includeInactive, [&](T* p) {
        found = p;
        return false;
    });
    return found;
}

template <class T>
std::vector<T*> World::FindObjectsOfType(bool includeInactive) const {
    std::vector<T*> all;
    ForEachLive<T>(includeInactive, [&](T* p) {
        all.push_back(p);
        return true;
    });
    return all;
}

// -- The calls game code makes, on the current world. --------------------------

inline GameObject* Instantiate(const GameObject* original, Transform* parent = nullptr,
                               bool worldPositionStays = false) {
    return World::Current()->Instantiate(original, parent, worldPositionStays);
}
inline GameObject* Instantiate(const GameObject* original, Vector3 position, Quaternion rotation,
                               Transform* parent = nullptr) {
    return World::Current()->Instantiate(original, position, rotation, parent);
}
/// Instantiates the object of a component (typically a template's root component)
/// and returns the matching component of the copy.
template <class T, class = std::enable_if_t<std::is_base_of_v<Component, T>>>
T* Instantiate(const T* original, Transform* parent = nullptr, bool worldPositionStays = false);
template <class T, class = std::enable_if_t<std::is_base_of_v<Component, T>>>
T* Instantiate(const T* original, Vector3 position, Quaternion rotation, Transform* parent = nullptr);

inline void Destroy(Object* object, float delay = 0.0f) {
    if (object) World::Current()->Destroy(object, delay);
}
inline void DontDestroyOnLoad(GameObject* object) { World::Current()->DontDestroyOnLoad(object); }
template <class T>
T* FindObjectOfType(bool includeInactive = false) {
    return World::Current()->FindObjectOfType<T>(includeInactive);
}
template <class T>
std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
    return World::Current()->FindObjectsOfType<T>(includeInactive);
}

namespace detail {
/// The component of `copy` that corresponds to `original` within `originalRoot`.
Component* Corresponding(const Component* original, const GameObject* originalRoot, GameObject* copy);
}  // namespace detail

template <class T, class>
T* Instantiate(const T* original, Transform* parent, bool worldPositionStays) {
    if (!original) return nullptr;
    GameObject* copy = Instantiate(original->gameObject(), parent, worldPositionStays);
    return static_cast<T*>(detail::Corresponding(original, original->gameObject(), copy));
}
template <class T, class>
T* Instantiate(const T* original, Vector3 position, Quaternion rotation, Transform* parent) {
    if (!original) return nullptr;
    GameObject* copy = Instantiate(original->gameObject(), position, rotation, parent);
    return static_cast<T*>(detail::Corresponding(original, original->gameObject(), copy));
}

}  // namespace engine
