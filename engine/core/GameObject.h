// A GameObject is a named node of the scene: a Transform, a tag, a layer, an
// active flag and a list of components. Objects are owned by the World (or, for
// templates, by the resource cache) and are reached across frames through Ref<T>.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/ComponentType.h"
#include "engine/core/Transform.h"

namespace engine {

class World;

class GameObject final : public Object {
public:
    /// Creates an active root object in the current world.
    static GameObject* Create(std::string name = "GameObject");
    /// Creates an object under `parent` (local position zero).
    static GameObject* Create(std::string name, Transform* parent);

    ~GameObject() override;

    std::string name;
    std::string tag = "Untagged";
    /// Physics layer index, 0 to 31 (see Layers).
    int layer = 0;

    Transform* transform() const { return _transform; }
    World* world() const { return _world; }
    /// Template objects live in the resource cache; they never run lifecycle hooks.
    bool isTemplate() const { return _isTemplate; }

    bool activeSelf() const { return _activeSelf; }
    bool activeInHierarchy() const { return _activeInHierarchy; }
    /// Activates or deactivates; cascades OnEnable / OnDisable through the children.
    void SetActive(bool value);
    bool CompareTag(std::string_view t) const { return tag == t; }

    /// Adds a component of type T. On a live object Awake and OnEnable run at once.
    /// Adding a Transform subtype replaces the object's transform.
    template <class T>
    T* AddComponent();
    /// Adds a component by its registered type.
    Component* AddComponent(const ComponentType& type);

    template <class T>
    T* GetComponent() const;
    template <class T>
    void GetComponents(std::vector<T*>& out) const;
    /// Depth first, this object first. Inactive objects are skipped unless asked.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        GetComponentsInChildren(out, includeInactive);
        return out;
    }
    /// This object, then its ancestors.
    template <class T>
    T* GetComponentInParent() const;

    const std::vector<std::unique_ptr<Component>>& components() const { return _components; }
    /// Union of the categories of the components attached (never shrinks).
    uint8_t componentCategories() const { return _categories; }

private:
    friend class World;
    friend class Transform;
    friend class Component;
    explicit GameObject(std::string n) : name(std::move(n)) {}
    Component* Attach(std::unique_ptr<Component> c, const ComponentType& type);
    void ReplaceTransform(std::unique_ptr<Transform> t, const ComponentType& type);
    template <class T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive) const;

    World* _world = nullptr;
    Transform* _transform = nullptr;
    std::vector<std::unique_ptr<Component>> _components;  // [0] is the transform
    bool _activeSelf = true;
    bool _activeInHierarchy = false;
    bool _isTemplate = false;
    bool _dontDestroyOnLoad = false;
    uint8_t _categories = 0;
    int _screen = 0;  // the screen load that created this root
};

// ---------------------------------------------------------------------------
// Template definitions.

template <class T>
T* GameObject::AddComponent() {
    static_assert(std::is_base_of_v<Component, T>, "AddComponent needs a Component type");
    const ComponentType& type = ComponentType::Of<T>();
    if constexpr (std::is_base_of_v<Transform, T>) {
        auto t = std::make_unique<T>();
        T* raw = t.get();
        ReplaceTransform(std::move(t), type);
        return raw;
    } else {
        return static_cast<T*>(Attach(std::make_unique<T>(), type));
    }
}

template <class T>
T* GameObject::GetComponent() const {
    if constexpr (std::is_same_v<T, Transform>) {
        return _transform;
    } else {
        for (const auto& c : _components) {
            if (auto* p = ComponentCast<T>(c.get())) return p;
        }
        return nullptr;
    }
}

template <class T>
void GameObject::GetComponents(std::vector<T*>& out) const {
    for (const auto& c : _components) {
        if (auto* p = ComponentCast<T>(c.get())) out.push_back(p);
    }
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !_activeInHierarchy && !_isTemplate) return nullptr;
    if (T* p = GetComponent<T>()) return p;
    for (Transform* child : _transform->children()) {
        GameObject* go = child->gameObject();
        if (!includeInactive && !go->_activeSelf) continue;
        if (T* p = go->GetComponentInChildren<T>(includeInactive)) return p;
    }
    return nullptr;
}

template <class T>
void GameObject::CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
    GetComponents(out);
    for (Transform* child : _transform->children()) {
        GameObject* go = child->gameObject();
        if (!includeInactive && !go->_activeSelf) continue;
        go->CollectInChildren(out, includeInactive);
    }
}

template <class T>
void GameObject::GetComponentsInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !_activeInHierarchy && !_isTemplate) return;
    CollectInChildren(out, includeInactive);
}

template <class T>
T* GameObject::GetComponentInParent() const {
    for (const Transform* t = _transform; t; t = t->parent()) {
        if (T* p = t->gameObject()->GetComponent<T>()) return p;
    }
    return nullptr;
}

inline Transform* Component::transform() const { return _gameObject->transform(); }

template <class T>
T* Component::GetComponent() const {
    return _gameObject->GetComponent<T>();
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return _gameObject->GetComponentInChildren<T>(includeInactive);
}
template <class T>
T* Component::GetComponentInParent() const {
    return _gameObject->GetComponentInParent<T>();
}

namespace detail {
template <class T>
Object* ResolveComponent(GameObject* go) {
    return go ? go->GetComponent<T>() : nullptr;
}
}  // namespace detail

}  // namespace engine
