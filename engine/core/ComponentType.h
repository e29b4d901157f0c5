// Registration of component types: the name templates use, the base type, the
// authored fields, the factory, and which lifecycle hooks the type overrides (so
// that a component without an Update costs nothing per frame).
//
// Any component type gets an entry on first use. Types that templates may name, or
// whose fields must survive Instantiate, are registered in their .cpp file:
//
//   QV_COMPONENT(Enemy, Character) {          // type, registered base
//       f.Add("Hp", &Enemy::Hp).Add("Gun", &Enemy::Gun);
//   }
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Fields.h"

namespace engine {

struct ComponentType {
    std::string name;
    const ComponentType* base = nullptr;
    /// Creates a default instance; empty for abstract types.
    std::function<std::unique_ptr<Component>()> create;
    /// Casts a component of this type to the owner pointer its own fields expect.
    void* (*self)(Component*) = nullptr;
    /// Fields declared by this type itself (bases hold theirs).
    std::vector<FieldDesc> fields;
    bool isBehaviour = false;
    bool hasStart = false;
    bool hasUpdate = false;
    bool hasLateUpdate = false;
    bool registered = false;  // named through QV_COMPONENT
    /// The class itself, as typeid names it.
    const std::type_info* info = nullptr;

    /// Calls fn(field, ownerPointer) for every authored field of `c`, bases first.
    template <class Fn>
    void ForEachField(Component* c, Fn&& fn) const {
        if (base) base->ForEachField(c, fn);
        void* owner = self(c);
        for (const FieldDesc& f : fields) fn(f, f.access(owner));
    }
    /// Finds an authored field by name, searching the bases too; `owner` receives
    /// the type that declares it (whose self() gives the field's owner pointer).
    const FieldDesc* FindField(const std::string& fieldName, const ComponentType** owner = nullptr) const;
    bool IsA(const ComponentType& other) const {
        for (const ComponentType* t = this; t; t = t->base)
            if (t == &other) return true;
        return false;
    }

    /// The entry for T, created on first use.
    template <class T>
    static const ComponentType& Of() {
        return Mutable<T>();
    }
    template <class T>
    static ComponentType& Mutable() {
        static ComponentType type = Make<T>();
        return type;
    }

    /// Whether an object of exactly this class is a T: dynamic_cast<T*> asked once, on
    /// `object` (which must be of exactly this class), and remembered.
    template <class T>
    bool Is(Component* object) const {
        static const size_t query = s_queries++;
        if (query >= _is.size()) _is.resize(query + 1, UNKNOWN);
        int8_t& known = _is[query];
        if (known == UNKNOWN) known = dynamic_cast<T*>(object) ? 1 : 0;
        return known == 1;
    }

private:
    template <class T>
    static ComponentType Make();
    static constexpr int8_t UNKNOWN = -1;
    static inline size_t s_queries = 0;  // the types asked about so far
    mutable std::vector<int8_t> _is;     // by query: UNKNOWN, 0 or 1
};

/// dynamic_cast<T*>(c), the answer taken from c's type entry once it is known. A
/// component in construction or destruction (whose dynamic class is for the moment one
/// of its bases) and a type entry of another class are cast the slow way, so the
/// answer is always the cast's own. The hot lookups (GetComponent) go through here:
/// a failed dynamic_cast compares type names.
template <class T>
T* ComponentCast(Component* c) {
    if (!c) return nullptr;
    const ComponentType& type = c->type();
    if (type.info != &typeid(*c)) return dynamic_cast<T*>(c);
    if (!type.Is<T>(c)) return nullptr;
    if constexpr (std::is_base_of_v<Component, T>) {
        return static_cast<T*>(c);
    } else {
        return dynamic_cast<T*>(c);  // an interface: the cast finds its place in the object
    }
}

/// Registered component types by name (those declared with QV_COMPONENT).
class ComponentRegistry {
public:
    static const ComponentType* Find(const std::string& name);
    static void Add(ComponentType& type);
    static const std::map<std::string, ComponentType*>& All();
};

template <class T>
ComponentType ComponentType::Make() {
    static_assert(std::is_base_of_v<Component, T>);
    ComponentType t;
    t.name = typeid(T).name();
    t.info = &typeid(T);
    t.self = [](Component* c) -> void* { return static_cast<T*>(c); };
    if constexpr (!std::is_abstract_v<T> && std::is_default_constructible_v<T>) {
        t.create = [] { return std::unique_ptr<Component>(std::make_unique<T>()); };
    }
    if constexpr (std::is_base_of_v<Behaviour, T>) {
        t.isBehaviour = true;
        t.hasStart = !std::is_same_v<decltype(&T::Start), void (Behaviour::*)()>;
        t.hasUpdate = !std::is_same_v<decltype(&T::Update), void (Behaviour::*)()>;
        t.hasLateUpdate = !std::is_same_v<decltype(&T::LateUpdate), void (Behaviour::*)()>;
    }
    return t;
}

namespace detail {
/// Logs fields whose names a template cannot write ("type" and "enabled" are the
/// template's own keys of a component).
void CheckFieldNames(const ComponentType& type);

template <class T>
const ComponentType* ComponentTypeOf() {
    return &ComponentType::Of<T>();
}

template <class T, class Base>
struct ComponentRegistrar {
    ComponentRegistrar(const char* name, void (*describe)(Fields<T>&)) {
        static_assert(std::is_base_of_v<Base, T>);
        ComponentType& t = ComponentType::Mutable<T>();
        t.name = name;
        if constexpr (!std::is_same_v<Base, Component>) t.base = &ComponentType::Of<Base>();
        Fields<T> f(t.fields);
        describe(f);
        CheckFieldNames(t);
        t.registered = true;
        ComponentRegistry::Add(t);
    }
};
}  // namespace detail

}  // namespace engine

#define QV_CONCAT_INNER(a, b) a##b
#define QV_CONCAT(a, b) QV_CONCAT_INNER(a, b)

/// Registers component `Type` (deriving from registered `Base`, or engine::Component /
/// engine::Behaviour) under its name; the block that follows declares its fields on `f`.
#define QV_COMPONENT(Type, Base)                                                                     \
    static void QV_CONCAT(qvDescribe_, __LINE__)(::engine::Fields<Type> & f);                        \
    static const ::engine::detail::ComponentRegistrar<Type, Base> QV_CONCAT(qvRegistrar_, __LINE__)( \
        #Type, &QV_CONCAT(qvDescribe_, __LINE__));                                                   \
    static void QV_CONCAT(qvDescribe_, __LINE__)([[maybe_unused]] ::engine::Fields<Type> & f)
