#include "engine/core/World.h"

#include <algorithm>
#include <cassert>
#include <unordered_map>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/routine/RoutineScheduler.h"

namespace engine {

static_assert(sizeof(Ref<Object>) == sizeof(ObjectId), "Ref must be a bare id for remapping");

World::World() {
    if (!s_current) s_current = this;
}

World::~World() {
    // Tear down like a final screen unload, persistent objects included.
    while (!_roots.empty()) DeleteNow(_roots.back());
    if (s_current == this) s_current = nullptr;
}

// -- Creation -------------------------------------------------------------------

GameObject* World::CreateGameObject(std::string name, Transform* parent) {
    auto* go = new GameObject(std::move(name));
    go->_world = this;
    auto t = std::make_unique<Transform>();
    t->_gameObject = go;
    t->_type = &ComponentType::Of<Transform>();
    t->_awoken = true;
    go->_transform = t.get();
    go->_components.push_back(std::move(t));
    ++_objectCount;
    if (parent) {
        go->_transform->Link(parent, -1);
        go->_transform->MarkDirtySlow();
        go->_activeInHierarchy = parent->gameObject()->_activeInHierarchy;
    } else {
        go->_activeInHierarchy = true;
        go->_screen = _currentScreen;
        AddRoot(go);
    }
    return go;
}

GameObject* World::CreateTemplateObject(std::string name, Transform* parent) {
    auto* go = new GameObject(std::move(name));
    go->_isTemplate = true;
    auto t = std::make_unique<Transform>();
    t->_gameObject = go;
    t->_type = &ComponentType::Of<Transform>();
    go->_transform = t.get();
    go->_components.push_back(std::move(t));
    if (parent) {
        go->_transform->Link(parent, -1);
        go->_transform->MarkDirtySlow();  // world values follow the parent's
    }
    return go;
}

void World::DestroyTemplate(GameObject* root) {
    if (!root) return;
    while (!root->_transform->_children.empty()) {
        GameObject* child = root->_transform->_children.back()->gameObject();
        child->_transform->Unlink();
        DestroyTemplate(child);
    }
    root->_transform->Unlink();
    delete root;
}

void World::AddRoot(GameObject* go) { _roots.push_back(go); }

void World::RemoveRoot(GameObject* go) {
    auto it = std::find(_roots.begin(), _roots.end(), go);
    if (it != _roots.end()) _roots.erase(it);
}

// -- Lifecycle --------------------------------------------------------------------

void World::OnComponentAttached(Component* c) {
    GameObject* go = c->_gameObject;
    if (!go->_activeInHierarchy) return;  // Awake waits for the first activation
    c->_awoken = true;
    auto* b = dynamic_cast<Behaviour*>(c);
    if (!b) return;
    b->Awake();
    if (b->_enabled && !b->_live && go->_activeInHierarchy && !b->IsDestroying()) MakeLive(b);
}

void World::MakeLive(Behaviour* b) {
    b->_live = true;
    const ComponentType& t = b->type();
    if (t.hasUpdate) {
        b->_updateSlot = static_cast<int32_t>(_updateList.size());
        _updateList.push_back(b);
    }
    if (t.hasLateUpdate) {
        b->_lateUpdateSlot = static_cast<int32_t>(_lateUpdateList.size());
        _lateUpdateList.push_back(b);
    }
    if (!b->_started && !b->_inStartQueue) {
        b->_inStartQueue = true;
        _startQueue.push_back(b);
    }
    b->OnEnable();
}

void World::MakeDead(Behaviour* b) {
    b->_live = false;
    if (b->_updateSlot >= 0) {
        _updateList[static_cast<size_t>(b->_updateSlot)] = nullptr;
        b->_updateSlot = -1;
        _updateHoles = true;
    }
    if (b->_lateUpdateSlot >= 0) {
        _lateUpdateList[static_cast<size_t>(b->_lateUpdateSlot)] = nullptr;
        b->_lateUpdateSlot = -1;
        _lateUpdateHoles = true;
    }
    if (b->_routineCount > 0 && _routines) _routines->StopAllOwnedBy(b);
    b->OnDisable();
}

void World::AwakeAndEnable(GameObject* go) {
    WalkScope walk(*this);
    // Index loop: a hook may add components to its own object.
    for (size_t i = 0; i < go->_components.size(); ++i) {
        if (!go->_activeInHierarchy) return;
        Component* c = go->_components[i].get();
        auto* b = dynamic_cast<Behaviour*>(c);
        if (!c->_awoken) {
            c->_awoken = true;
            if (b) b->Awake();
        }
        if (b && b->_enabled && !b->_live && go->_activeInHierarchy && !b->IsDestroying()) MakeLive(b);
    }
}

std::vector<GameObject*>& World::AcquireScratch() {
    if (_scratchDepth == _scratch.size()) _scratch.emplace_back();
    auto& v = _scratch[_scratchDepth++];
    v.clear();
    return v;
}

void World::ReleaseScratch() { --_scratchDepth; }

void World::ActivationChanged(GameObject* go, bool wasActiveInHierarchy) {
    WalkScope walk(*this);
    // The objects whose activeInHierarchy follows `go`, in hierarchy order (depth
    // first, parent before children). Children inactive themselves stay inactive
    // either way, so their subtrees are skipped.
    auto& subtree = AcquireScratch();
    struct Walker {
        static void Walk(GameObject* o, std::vector<GameObject*>& out) {
            out.push_back(o);
            for (Transform* c : o->_transform->_children)
                if (c->gameObject()->_activeSelf) Walk(c->gameObject(), out);
        }
    };
    Walker::Walk(go, subtree);
    bool nowActive = !wasActiveInHierarchy;
    for (GameObject* o : subtree) o->_activeInHierarchy = nowActive;
    if (nowActive) {
        for (size_t i = 0; i < subtree.size(); ++i) {
            GameObject* o = subtree[i];
            if (o->_activeInHierarchy) AwakeAndEnable(o);
        }
    } else {
        for (size_t i = 0; i < subtree.size(); ++i) {
            GameObject* o = subtree[i];
            if (o->_activeInHierarchy) continue;  // re-activated by an earlier hook
            for (size_t k = 0; k < o->_components.size(); ++k) {
                auto* b = dynamic_cast<Behaviour*>(o->_components[k].get());
                if (b && b->_live && !o->_activeInHierarchy) MakeDead(b);
            }
        }
    }
    ReleaseScratch();
}

void World::EnabledChanged(Behaviour* b) {
    GameObject* go = b->_gameObject;
    if (go->_isTemplate || !go->_activeInHierarchy) return;
    if (b->_enabled && !b->_live) {
        if (!b->_awoken) {
            b->_awoken = true;
            b->Awake();
        }
        if (b->_enabled && !b->_live && go->_activeInHierarchy) MakeLive(b);
    } else if (!b->_enabled && b->_live) {
        MakeDead(b);
    }
}

void World::ParentChanged(GameObject* go, Transform* oldParent) {
    Transform* parent = go->_transform->parent();
    if (!oldParent && parent) {
        RemoveRoot(go);
    } else if (oldParent && !parent) {
        // A detached object stays with the screen (or persistence) of its old root.
        GameObject* oldRoot = oldParent->root()->gameObject();
        go->_screen = oldRoot->_screen;
        go->_dontDestroyOnLoad = oldRoot->_dontDestroyOnLoad;
        AddRoot(go);
    }
    bool was = go->_activeInHierarchy;
    bool now = go->_activeSelf && (!parent || parent->gameObject()->_activeInHierarchy);
    if (was != now) ActivationChanged(go, was);
}

void Behaviour::SetEnabled(bool value) {
    if (_enabled == value) return;
    _enabled = value;
    if (GameObject* go = gameObject(); go && go->world()) go->world()->EnabledChanged(this);
}

Behaviour::~Behaviour() { assert(_routineCount == 0 && "routines must stop before their behaviour dies"); }

// -- Frame phases -----------------------------------------------------------------

void World::RunStart() {
    WalkScope walk(*this);
    size_t n = _startQueue.size();
    for (size_t i = 0; i < n; ++i) {
        Behaviour* b = _startQueue[i];
        if (!b) continue;
        _startQueue[i] = nullptr;
        b->_inStartQueue = false;
        if (!b->_live || b->_started) continue;
        b->_started = true;
        if (b->type().hasStart) b->Start();
    }
    _startQueue.erase(_startQueue.begin(), _startQueue.begin() + static_cast<std::ptrdiff_t>(n));
}

void World::RunUpdate() {
    WalkScope walk(*this);
    size_t n = _updateList.size();
    for (size_t i = 0; i < n; ++i) {
        Behaviour* b = _updateList[i];
        if (b && b->_started) b->Update();
    }
}

void World::RunLateUpdate() {
    WalkScope walk(*this);
    size_t n = _lateUpdateList.size();
    for (size_t i = 0; i < n; ++i) {
        Behaviour* b = _lateUpdateList[i];
        if (b && b->_started) b->LateUpdate();
    }
}

void World::CompactList(std::vector<Behaviour*>& list, bool late) {
    size_t w = 0;
    for (size_t r = 0; r < list.size(); ++r) {
        Behaviour* b = list[r];
        if (!b) continue;
        (late ? b->_lateUpdateSlot : b->_updateSlot) = static_cast<int32_t>(w);
        list[w++] = b;
    }
    list.resize(w);
}

void World::BroadcastApplicationPause(bool paused) {
    for (Behaviour* b : FindObjectsOfType<Behaviour>()) {
        if (b->_live) b->OnApplicationPause(paused);
    }
}

void World::BroadcastApplicationQuit() {
    for (Behaviour* b : FindObjectsOfType<Behaviour>()) {
        if (b->_live) b->OnApplicationQuit();
    }
}

// -- Destruction ------------------------------------------------------------------

void World::Destroy(Object* object, float delay) {
    if (!object || object->_destroying) return;
    if (delay > 0.0f) {
        _delayed.push_back(Delayed{Ref<Object>(object), Time::timeAsDouble + delay});
        return;
    }
    if (auto* go = dynamic_cast<GameObject*>(object)) {
        if (go->_isTemplate) {
            Log::Error("Destroy: '" + go->name + "' is a template; templates live as long as the resource cache");
            return;
        }
        // Mark the whole subtree so that every part reads IsDestroying() this frame.
        struct Marker {
            static void Mark(GameObject* o) {
                o->_destroying = true;
                for (auto& c : o->_components) c->_destroying = true;
                for (Transform* t : o->_transform->_children) Mark(t->gameObject());
            }
        };
        Marker::Mark(go);
        _pendingDestroy.push_back(go->id());
        return;
    }
    auto* c = static_cast<Component*>(object);
    if (c == c->_gameObject->_transform) {
        Log::Error("Destroy: a Transform cannot be destroyed on its own; destroy its object instead");
        return;
    }
    if (c->_gameObject->_isTemplate) return;
    c->_destroying = true;
    _pendingDestroy.push_back(c->id());
}

void World::DestroyImmediate(Object* object) {
    assert(!IsWalking() && "DestroyImmediate inside a lifecycle walk: use Destroy");
    if (!object) return;
    if (auto* go = dynamic_cast<GameObject*>(object)) {
        if (go->_isTemplate) return;
        DeleteNow(go);
    } else {
        auto* c = static_cast<Component*>(object);
        if (c != c->_gameObject->_transform) DeleteComponentNow(c);
    }
}

void World::DontDestroyOnLoad(GameObject* object) {
    if (!object || object->_isTemplate) return;
    GameObject* root = object->_transform->root()->gameObject();
    if (root != object) Log::Warning("DontDestroyOnLoad: '" + object->name + "' is not a root; keeping its root");
    root->_dontDestroyOnLoad = true;
}

void World::Deactivate(GameObject* go) {
    // OnDisable for everything live below `go`, as a deactivation would.
    if (go->_activeInHierarchy) ActivationChanged(go, true);
}

void World::DeleteNow(GameObject* go) {
    Deactivate(go);
    struct Notifier {
        static void Notify(GameObject* o) {
            o->_destroying = true;
            for (size_t i = 0; i < o->_components.size(); ++i) {
                Component* c = o->_components[i].get();
                c->_destroying = true;
                if (c->_awoken) {
                    if (auto* b = dynamic_cast<Behaviour*>(c)) b->OnDestroy();
                }
            }
            for (size_t i = 0; i < o->_transform->_children.size(); ++i)
                Notify(o->_transform->_children[i]->gameObject());
        }
    };
    Notifier::Notify(go);
    // An OnDestroy may have moved objects around; the tree is deleted as it is now.
    if (go->_transform->_parent) {
        go->_transform->Unlink();
    } else {
        RemoveRoot(go);
    }
    DeleteTree(go);
}

void World::DeleteTree(GameObject* go) {
    while (!go->_transform->_children.empty()) {
        GameObject* child = go->_transform->_children.back()->gameObject();
        child->_transform->Unlink();
        if (child->_activeInHierarchy) Deactivate(child);  // moved in by an OnDestroy
        DeleteTree(child);
    }
    for (auto& c : go->_components) {
        auto* b = dynamic_cast<Behaviour*>(c.get());
        if (!b) continue;
        if (b->_live) MakeDead(b);
        if (b->_inStartQueue) {
            std::replace(_startQueue.begin(), _startQueue.end(), b, static_cast<Behaviour*>(nullptr));
            b->_inStartQueue = false;
        }
    }
    --_objectCount;
    delete go;
}

void World::DeleteComponentNow(Component* c) {
    GameObject* go = c->_gameObject;
    c->_destroying = true;
    if (auto* b = dynamic_cast<Behaviour*>(c)) {
        if (b->_live) MakeDead(b);
        if (c->_awoken) b->OnDestroy();
        if (b->_live) MakeDead(b);  // re-enabled by its own OnDestroy
        if (b->_inStartQueue) {
            std::replace(_startQueue.begin(), _startQueue.end(), b, static_cast<Behaviour*>(nullptr));
            b->_inStartQueue = false;
        }
    }
    auto& v = go->_components;
    auto it = std::find_if(v.begin(), v.end(), [c](const auto& p) { return p.get() == c; });
    if (it != v.end()) v.erase(it);
}

void World::FlushDestroyed() {
    if (!_delayed.empty()) {
        // Delayed destructions that are due join this frame's list.
        size_t w = 0;
        for (size_t r = 0; r < _delayed.size(); ++r) {
            Delayed d = _delayed[r];
            Object* o = d.target.get();
            if (!o) continue;
            // The tolerance of the routines' waits: the sum of steps lands on the same frame
            // however long the game has run.
            if (d.dueTime <= Time::timeAsDouble + 1e-7) {
                Destroy(o, 0.0f);
            } else {
                _delayed[w++] = d;
            }
        }
        _delayed.resize(w);
    }
    _flushing = true;
    // OnDestroy hooks may destroy more; keep going until nothing is pending.
    while (!_pendingDestroy.empty()) {
        _flushBuffer.swap(_pendingDestroy);
        for (ObjectId id : _flushBuffer) {
            Object* o = HandleTable::Lookup(id);
            if (!o) continue;  // already deleted with its parent
            if (auto* go = dynamic_cast<GameObject*>(o)) {
                DeleteNow(go);
            } else {
                DeleteComponentNow(static_cast<Component*>(o));
            }
        }
        _flushBuffer.clear();
    }
    _flushing = false;
    if (_updateHoles) {
        CompactList(_updateList, false);
        _updateHoles = false;
    }
    if (_lateUpdateHoles) {
        CompactList(_lateUpdateList, true);
        _lateUpdateHoles = false;
    }
}

void World::UnloadScreenObjects(int newScreen) {
    std::vector<GameObject*> doomed;
    for (GameObject* go : _roots)
        if (!go->_dontDestroyOnLoad) doomed.push_back(go);
    for (GameObject* go : doomed) {
        if (std::find(_roots.begin(), _roots.end(), go) != _roots.end()) DeleteNow(go);
    }
    _currentScreen = newScreen;
}

// -- Instantiate ------------------------------------------------------------------

namespace {

using CloneMap = std::unordered_map<const Object*, Object*>;

void RemapValue(const TypeDesc& t, void* v, const CloneMap& map) {
    switch (t.kind) {
        case ValueKind::ObjectRef: {
            auto* id = static_cast<ObjectId*>(v);
            if (Object* o = HandleTable::Lookup(*id)) {
                auto it = map.find(o);
                if (it != map.end()) *id = it->second->id();
            }
            break;
        }
        case ValueKind::Array:
            if (t.element->hasRefs) {
                size_t n = t.arraySize(v);
                for (size_t i = 0; i < n; ++i) RemapValue(*t.element, t.arrayAt(v, i), map);
            }
            break;
        case ValueKind::Record:
            for (const FieldDesc& f : t.fields)
                if (f.type->hasRefs) RemapValue(*f.type, f.access(v), map);
            break;
        default:
            break;
    }
}

void CopyFields(const ComponentType& type, Component* dst, const Component* src) {
    if (type.base) CopyFields(*type.base, dst, src);
    void* d = type.self(dst);
    void* s = type.self(const_cast<Component*>(src));
    for (const FieldDesc& f : type.fields) f.type->copy(f.access(d), f.access(s));
}

}  // namespace

GameObject* World::Instantiate(const GameObject* original, Transform* parent, bool worldPositionStays) {
    if (!original) {
        Log::Error("Instantiate: the original is null");
        return nullptr;
    }
    CloneMap map;
    struct Created {
        Component* copy;
        const Component* source;
    };
    std::vector<Created> created;

    struct Cloner {
        World* world;
        CloneMap& map;
        std::vector<Created>& created;
        GameObject* Clone(const GameObject* src, Transform* linkTo) {
            auto* go = new GameObject(src->name);
            go->_world = world;
            go->tag = src->tag;
            go->layer = src->layer;
            go->_activeSelf = src->_activeSelf;
            ++world->_objectCount;
            // Transform, keeping the original's transform type (RectTransform).
            const Transform* st = src->_transform;
            std::unique_ptr<Transform> t;
            const ComponentType& ttype = st->type();
            if (&ttype == &ComponentType::Of<Transform>() || !ttype.create) {
                t = std::make_unique<Transform>();
                t->_type = &ComponentType::Of<Transform>();
            } else {
                t.reset(static_cast<Transform*>(ttype.create().release()));
                t->_type = &ttype;
            }
            t->_gameObject = go;
            t->_awoken = true;
            t->_localPosition = st->_localPosition;
            t->_localRotation = st->_localRotation;
            t->_localScale = st->_localScale;
            go->_transform = t.get();
            map[st] = t.get();
            if (t->_type != &ComponentType::Of<Transform>()) created.push_back({t.get(), st});
            go->_components.push_back(std::move(t));
            if (linkTo) go->_transform->Link(linkTo, -1);
            map[src] = go;
            for (size_t i = 1; i < src->_components.size(); ++i) {
                const Component* sc = src->_components[i].get();
                const ComponentType& type = sc->type();
                if (!type.create) {
                    Log::Error("Instantiate: component " + type.name + " of '" + src->name + "' cannot be created");
                    continue;
                }
                std::unique_ptr<Component> c = type.create();
                c->_gameObject = go;
                c->_type = &type;
                go->_categories |= c->_categories;
                if (auto* sb = dynamic_cast<const Behaviour*>(sc))
                    static_cast<Behaviour*>(c.get())->_enabled = sb->_enabled;
                map[sc] = c.get();
                created.push_back({c.get(), sc});
                go->_components.push_back(std::move(c));
            }
            for (const Transform* child : st->_children) Clone(child->gameObject(), go->_transform);
            return go;
        }
    };
    Cloner cloner{this, map, created};
    GameObject* copy = cloner.Clone(original, nullptr);

    // Authored fields, then references into the copied tree.
    for (const Created& c : created) CopyFields(c.copy->type(), c.copy, c.source);
    for (const Created& c : created) {
        c.copy->type().ForEachField(c.copy, [&](const FieldDesc& f, void* p) {
            if (f.type->hasRefs) RemapValue(*f.type, p, map);
        });
    }

    // Place the copy.
    Transform* t = copy->_transform;
    if (parent && parent->gameObject()->_isTemplate) parent = nullptr;
    if (parent) {
        if (worldPositionStays) {
            Vector3 wp = original->_transform->position();
            Quaternion wr = original->_transform->rotation();
            t->Link(parent, -1);
            t->MarkDirtySlow();
            t->SetRotation(wr);
            t->SetPosition(wp);
        } else {
            t->Link(parent, -1);
            t->MarkDirtySlow();
        }
    } else {
        copy->_screen = _currentScreen;
        AddRoot(copy);
        t->MarkDirtySlow();
    }

    // Activation flags for the whole copy, then Awake / OnEnable in hierarchy order.
    bool parentActive = !parent || parent->gameObject()->_activeInHierarchy;
    struct Activator {
        static void Set(GameObject* o, bool parentActive) {
            o->_activeInHierarchy = parentActive && o->_activeSelf;
            for (Transform* c : o->_transform->_children) Set(c->gameObject(), o->_activeInHierarchy);
        }
    };
    Activator::Set(copy, parentActive);
    if (copy->_activeInHierarchy) {
        auto& order = AcquireScratch();
        struct Walker {
            static void Walk(GameObject* o, std::vector<GameObject*>& out) {
                out.push_back(o);
                for (Transform* c : o->_transform->_children)
                    if (c->gameObject()->_activeSelf) Walk(c->gameObject(), out);
            }
        };
        Walker::Walk(copy, order);
        for (size_t i = 0; i < order.size(); ++i)
            if (order[i]->_activeInHierarchy) AwakeAndEnable(order[i]);
        ReleaseScratch();
    }
    return copy;
}

GameObject* World::InstantiateInactive(const GameObject* original, Transform* parent) {
    if (!original) {
        Log::Error("Instantiate: the original is null");
        return nullptr;
    }
    // The copy takes the original's active flag; clear it for the length of the copy.
    auto* mutableOriginal = const_cast<GameObject*>(original);
    const bool wasActive = mutableOriginal->_activeSelf;
    mutableOriginal->_activeSelf = false;
    GameObject* copy = Instantiate(original, parent, false);
    mutableOriginal->_activeSelf = wasActive;
    return copy;
}

GameObject* World::Instantiate(const GameObject* original, Vector3 position, Quaternion rotation, Transform* parent) {
    // Placed before Awake runs, so that hooks see the final position.
    GameObject* copy = InstantiateInactive(original, parent);
    if (!copy) return nullptr;
    copy->_transform->SetPositionAndRotation(position, rotation);
    copy->SetActive(original->_activeSelf);
    return copy;
}

namespace detail {

Component* Corresponding(const Component* original, const GameObject* originalRoot, GameObject* copy) {
    if (!copy) return nullptr;
    // Path of child indices from the root to the original's object.
    std::vector<int> path;
    for (const Transform* t = original->gameObject()->transform(); t && t->gameObject() != originalRoot;
         t = t->parent())
        path.push_back(t->GetSiblingIndex());
    GameObject* target = copy;
    for (auto it = path.rbegin(); it != path.rend(); ++it) target = target->transform()->GetChild(*it)->gameObject();
    const auto& oc = original->gameObject()->components();
    for (size_t i = 0; i < oc.size(); ++i) {
        if (oc[i].get() == original) return i < target->components().size() ? target->components()[i].get() : nullptr;
    }
    return nullptr;
}

}  // namespace detail

}  // namespace engine
