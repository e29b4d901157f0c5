#include "engine/core/GameObject.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace engine {

GameObject* GameObject::Create(std::string n) { return World::Current()->CreateGameObject(std::move(n), nullptr); }

GameObject* GameObject::Create(std::string n, Transform* parent) {
    return World::Current()->CreateGameObject(std::move(n), parent);
}

GameObject::~GameObject() {
    // Components go in reverse order, so the transform (index 0) is the last to go.
    while (!_components.empty()) _components.pop_back();
}

void GameObject::SetActive(bool value) {
    if (value == _activeSelf) return;
    _activeSelf = value;
    if (_isTemplate || !_world) return;
    bool was = _activeInHierarchy;
    Transform* p = _transform->parent();
    // Active in the hierarchy needs both the own flag and an active parent. Under an inactive
    // parent, SetActive(true) gives was = now = false, so the World is not told.
    bool now = value && (!p || p->gameObject()->_activeInHierarchy);
    if (was != now) _world->ActivationChanged(this, was);
}

Component* GameObject::Attach(std::unique_ptr<Component> c, const ComponentType& type) {
    c->_gameObject = this;
    c->_type = &type;
    _categories |= c->_categories;
    Component* raw = c.get();
    _components.push_back(std::move(c));
    if (_isTemplate || !_world) return raw;
    _world->OnComponentAttached(raw);
    return raw;
}

Component* GameObject::AddComponent(const ComponentType& type) {
    if (!type.create) {
        Log::Error("cannot add component " + type.name + ": it has no factory (abstract?)");
        return nullptr;
    }
    std::unique_ptr<Component> c = type.create();
    if (auto* t = dynamic_cast<Transform*>(c.get())) {
        ReplaceTransform(std::unique_ptr<Transform>(static_cast<Transform*>(c.release())), type);
        return t;
    }
    return Attach(std::move(c), type);
}

void GameObject::ReplaceTransform(std::unique_ptr<Transform> t, const ComponentType& type) {
    Transform* old = _transform;
    t->_gameObject = this;
    t->_type = &type;
    t->_awoken = true;
    t->_localPosition = old->_localPosition;
    t->_localRotation = old->_localRotation;
    t->_localScale = old->_localScale;
    t->_children = std::move(old->_children);
    for (Transform* c : t->_children) c->_parent = t.get();
    Transform* parent = old->_parent;
    // Read before Unlink detaches the old transform, so that the new one can take the same
    // position among its siblings.
    int index = parent ? old->GetSiblingIndex() : -1;
    old->Unlink();
    t->Link(parent, index);
    t->_dirty = false;
    t->MarkDirtySlow();
    _transform = t.get();
    // Assigning slot 0 destroys the old transform, so its children, parent link and _transform
    // must have moved over by now. Refs to the old transform read null afterwards.
    _components[0] = std::move(t);
}

bool Component::CompareTag(std::string_view t) const { return _gameObject->tag == t; }

namespace detail {
Object* ResolveGameObject(GameObject* go) { return go; }
Object* ResolveTransform(GameObject* go) { return go ? go->transform() : nullptr; }
}  // namespace detail

}  // namespace engine
