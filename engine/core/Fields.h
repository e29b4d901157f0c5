// Authored fields: each component (and each plain record type it contains) declares
// its template-visible fields once. That one declaration drives the template
// loader, cloning on Instantiate (with references inside the copied tree remapped)
// and the asset checker's messages ("Enemy.CharacterInfo.Hp: expected a number").
//
//   struct PartInfo {                      // a record: declares Describe
//       int Hp = 10; float Speed = 1;
//       static void Describe(engine::Fields<PartInfo>& f) {
//           f.Add("Hp", &PartInfo::Hp); f.Add("Speed", &PartInfo::Speed);
//       }
//   };
//
// A number field may declare the values content may give it, `.Range(0, 100)` after its
// Add, when the game does arithmetic with it that a huge value would overflow.
//
// Supported value types: bool, int (and other integers), float, double, std::string,
// Vector2, Vector3, Color, Rect, enums, records, std::vector of any of these,
// Ref<T> to an object or component (inside the template, or another template), and
// pointers to resource types that opt in through IsResource.
#pragma once

#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "engine/core/Object.h"
#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector.h"

namespace engine {

class Component;
class GameObject;
class Transform;
struct ComponentType;

enum class ValueKind {
    Bool,
    Int,
    Float,
    Double,
    String,
    Vector2,
    Vector3,
    Color,
    Rect,
    Enum,
    Record,
    Array,
    ObjectRef,
    Resource
};

struct TypeDesc;

/// One authored field of a record or component.
struct FieldDesc {
    std::string name;
    const TypeDesc* type = nullptr;
    /// Address of the field inside its owner (the owner passed as its exact type).
    std::function<void*(void*)> access;
    /// Numbers content may give this field (inclusive); every number of its type by default.
    double min = -std::numeric_limits<double>::infinity();
    double max = std::numeric_limits<double>::infinity();
};

/// What the loader, the cloner and the checker need to know about a value type.
struct TypeDesc {
    ValueKind kind = ValueKind::Int;
    std::string name;
    /// Copy-assigns a value of this type.
    void (*copy)(void* dst, const void* src) = nullptr;
    /// True when a value of this type may hold object references (needs remapping).
    bool hasRefs = false;

    // Int and Enum: storage size and signedness.
    int intBytes = 4;
    bool intSigned = true;
    // Enum: optional names, matched case-sensitively.
    std::vector<std::pair<std::string, int64_t>> enumNames;
    // Record.
    std::vector<FieldDesc> fields;
    // Array (std::vector<element>).
    const TypeDesc* element = nullptr;
    size_t (*arraySize)(const void*) = nullptr;
    void (*arrayResize)(void*, size_t) = nullptr;
    void* (*arrayAt)(void*, size_t) = nullptr;
    // ObjectRef: the object or component of the referenced GameObject that a Ref of
    // this type points to (null when the object has none of that type).
    Object* (*resolve)(GameObject*) = nullptr;
    // ObjectRef to a component: that component's type, for messages (null otherwise).
    const ComponentType* (*refComponent)() = nullptr;
    // Resource: the resource type (looked up in the loader registry of the assets layer).
    std::type_index resourceType = typeid(void);
};

/// Opt-in for resource types (sprites, clips, skeleton data, ...): specialise with
/// `static constexpr bool value = true; static constexpr const char* name = "Sprite";`.
template <class T>
struct IsResource : std::false_type {};

template <class T>
const TypeDesc& TypeOf();

template <class S>
class Fields {
public:
    explicit Fields(std::vector<FieldDesc>& out) : _out(out) {}
    /// Declares a field; `mp` may point to a member of S or of one of its bases.
    template <class C, class M>
    Fields& Add(std::string name, M C::*mp) {
        static_assert(std::is_base_of_v<C, S>, "field must belong to the described type");
        M S::*m = mp;
        _out.push_back(FieldDesc{std::move(name), &TypeOf<M>(),
                                 [m](void* owner) -> void* { return &(static_cast<S*>(owner)->*m); }});
        return *this;
    }
    /// Bounds the numbers content may give the field added last, for a count or a time
    /// the game multiplies or converts: the loader reports a value outside as a problem.
    Fields& Range(double min, double max) {
        _out.back().min = min;
        _out.back().max = max;
        return *this;
    }

private:
    std::vector<FieldDesc>& _out;
};

namespace detail {

template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {
    using Element = T;
};
template <class T>
struct IsRef : std::false_type {};
template <class T>
struct IsRef<Ref<T>> : std::true_type {
    using Target = T;
};
template <class T>
concept Describable = requires(Fields<T>& f) {
    T::Describe(f);
};

/// Names for enums, filled by EnumNames<E>::Register specialisations (optional).
template <class E>
struct EnumNames {
    static std::vector<std::pair<std::string, int64_t>> Get() { return {}; }
};

Object* ResolveGameObject(GameObject* go);
Object* ResolveTransform(GameObject* go);

template <class T>
Object* ResolveComponent(GameObject* go);
template <class T>
const ComponentType* ComponentTypeOf();

template <class T>
TypeDesc MakeTypeDesc() {
    TypeDesc d;
    d.copy = [](void* dst, const void* src) { *static_cast<T*>(dst) = *static_cast<const T*>(src); };
    if constexpr (std::is_same_v<T, bool>) {
        d.kind = ValueKind::Bool;
        d.name = "bool";
    } else if constexpr (std::is_enum_v<T>) {
        d.kind = ValueKind::Enum;
        d.name = "enum";
        d.intBytes = sizeof(T);
        d.intSigned = std::is_signed_v<std::underlying_type_t<T>>;
        d.enumNames = EnumNames<T>::Get();
    } else if constexpr (std::is_integral_v<T>) {
        d.kind = ValueKind::Int;
        d.name = "int";
        d.intBytes = sizeof(T);
        d.intSigned = std::is_signed_v<T>;
    } else if constexpr (std::is_same_v<T, float>) {
        d.kind = ValueKind::Float;
        d.name = "float";
    } else if constexpr (std::is_same_v<T, double>) {
        d.kind = ValueKind::Double;
        d.name = "double";
    } else if constexpr (std::is_same_v<T, std::string>) {
        d.kind = ValueKind::String;
        d.name = "string";
    } else if constexpr (std::is_same_v<T, Vector2>) {
        d.kind = ValueKind::Vector2;
        d.name = "Vector2";
    } else if constexpr (std::is_same_v<T, Vector3>) {
        d.kind = ValueKind::Vector3;
        d.name = "Vector3";
    } else if constexpr (std::is_same_v<T, Color>) {
        d.kind = ValueKind::Color;
        d.name = "Color";
    } else if constexpr (std::is_same_v<T, Rect>) {
        d.kind = ValueKind::Rect;
        d.name = "Rect";
    } else if constexpr (IsVector<T>::value) {
        using E = typename IsVector<T>::Element;
        d.kind = ValueKind::Array;
        d.element = &TypeOf<E>();
        d.name = "array of " + d.element->name;
        d.hasRefs = d.element->hasRefs;
        d.arraySize = [](const void* v) { return static_cast<const T*>(v)->size(); };
        d.arrayResize = [](void* v, size_t n) { static_cast<T*>(v)->resize(n); };
        d.arrayAt = [](void* v, size_t i) -> void* { return &(*static_cast<T*>(v))[i]; };
    } else if constexpr (IsRef<T>::value) {
        using Target = typename IsRef<T>::Target;
        d.kind = ValueKind::ObjectRef;
        d.hasRefs = true;
        if constexpr (std::is_same_v<Target, GameObject>) {
            d.name = "GameObject";
            d.resolve = &ResolveGameObject;
        } else if constexpr (std::is_same_v<Target, Transform>) {
            d.name = "Transform";
            d.resolve = &ResolveTransform;
        } else {
            d.name = "component";
            d.resolve = &ResolveComponent<Target>;
            if constexpr (std::is_base_of_v<Component, Target>) d.refComponent = &ComponentTypeOf<Target>;
        }
    } else if constexpr (std::is_pointer_v<T> && IsResource<std::remove_cv_t<std::remove_pointer_t<T>>>::value) {
        using R = std::remove_cv_t<std::remove_pointer_t<T>>;
        d.kind = ValueKind::Resource;
        d.name = IsResource<R>::name;
        d.resourceType = typeid(R);
    } else if constexpr (Describable<T>) {
        d.kind = ValueKind::Record;
        d.name = "record";
        Fields<T> f(d.fields);
        T::Describe(f);
        for (const auto& fd : d.fields) d.hasRefs = d.hasRefs || fd.type->hasRefs;
    } else {
        static_assert(sizeof(T) == 0, "unsupported authored field type");
    }
    return d;
}

}  // namespace detail

/// The process-wide description of value type T (built on first use).
template <class T>
const TypeDesc& TypeOf() {
    static const TypeDesc desc = detail::MakeTypeDesc<T>();
    return desc;
}

}  // namespace engine
