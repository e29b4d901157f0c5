// Compares two object trees object by object and field by field, driven by the component
// registry: names, tags, layers, active flags, local transforms, the order and types of the
// components, enabled flags, and every registered field of every component (bases first,
// records and lists element by element). A reference into its own tree matches when it names
// the same path (and the same component of it) in the other tree; a reference out of the tree
// (another template's prototype) and a resource match when they are the same object.
//
// What must stay true: two trees with no difference behave alike in everything the templates
// can author; each difference is one readable line ("Turret/Weapon: Gun.Rate: 0.3 vs 0.13").
#pragma once

#include <cstdint>
#include <cstring>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/ComponentType.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace test_support {

namespace tree_detail {

inline std::string PathBelow(const engine::GameObject* root, const engine::GameObject* go) {
    std::string path;
    for (const engine::Transform* t = go->transform(); t && t->gameObject() != root; t = t->parent())
        path = path.empty() ? t->gameObject()->name : t->gameObject()->name + "/" + path;
    return path.empty() ? "." : path;
}

inline std::string Text(float v) {
    std::ostringstream s;
    s.precision(9);
    s << v;
    return s.str();
}

class Comparer {
public:
    Comparer(const engine::GameObject* a, const engine::GameObject* b) : _rootA(a), _rootB(b) {}

    void Objects(const engine::GameObject* a, const engine::GameObject* b) {
        const std::string at = PathBelow(_rootA, a);
        if (a->name != b->name) Add(at, "name", a->name, b->name);
        if (a->tag != b->tag) Add(at, "tag", a->tag, b->tag);
        if (a->layer != b->layer) Add(at, "layer", std::to_string(a->layer), std::to_string(b->layer));
        if (a->activeSelf() != b->activeSelf()) Add(at, "active", Bool(a->activeSelf()), Bool(b->activeSelf()));
        const engine::Transform* ta = a->transform();
        const engine::Transform* tb = b->transform();
        if (ta->localPosition() != tb->localPosition())
            Add(at, "transform.position", Vec(ta->localPosition()), Vec(tb->localPosition()));
        if (ta->localRotation() != tb->localRotation())
            Add(at, "transform.rotation", Vec(ta->localEulerAngles()), Vec(tb->localEulerAngles()));
        if (ta->localScale() != tb->localScale())
            Add(at, "transform.scale", Vec(ta->localScale()), Vec(tb->localScale()));

        const auto& ca = a->components();
        const auto& cb = b->components();
        if (ca.size() != cb.size())
            Add(at, "components", std::to_string(ca.size()) + " components", std::to_string(cb.size()));
        for (size_t i = 0; i < ca.size() && i < cb.size(); ++i) {
            engine::Component* x = ca[i].get();
            engine::Component* y = cb[i].get();
            const engine::ComponentType& type = x->type();
            if (&type != &y->type()) {
                Add(at, "components[" + std::to_string(i) + "]", type.name, y->type().name);
                continue;
            }
            const auto* bx = dynamic_cast<const engine::Behaviour*>(x);
            const auto* by = dynamic_cast<const engine::Behaviour*>(y);
            if (bx && by && bx->enabled() != by->enabled())
                Add(at, type.name + ".enabled", Bool(bx->enabled()), Bool(by->enabled()));
            Fields(at, type, x, y);
        }

        if (ta->childCount() != tb->childCount())
            Add(at, "children", std::to_string(ta->childCount()) + " children", std::to_string(tb->childCount()));
        for (int i = 0; i < ta->childCount() && i < tb->childCount(); ++i)
            Objects(ta->GetChild(i)->gameObject(), tb->GetChild(i)->gameObject());
    }

    std::vector<std::string> differences;

private:
    void Fields(const std::string& at, const engine::ComponentType& type, engine::Component* x, engine::Component* y) {
        if (type.base) Fields(at, *type.base, x, y);
        void* ox = type.self(x);
        void* oy = type.self(y);
        const std::string owner = x->type().name;
        for (const engine::FieldDesc& f : type.fields)
            Value(at, owner + "." + f.name, *f.type, f.access(ox), f.access(oy));
    }

    void Value(const std::string& at, const std::string& field, const engine::TypeDesc& t, void* x, void* y) {
        using engine::ValueKind;
        switch (t.kind) {
            case ValueKind::Bool:
                if (*static_cast<bool*>(x) != *static_cast<bool*>(y))
                    Add(at, field, Bool(*static_cast<bool*>(x)), Bool(*static_cast<bool*>(y)));
                break;
            case ValueKind::Int:
            case ValueKind::Enum:
                if (std::memcmp(x, y, static_cast<size_t>(t.intBytes)) != 0)
                    Add(at, field, std::to_string(Integer(t, x)), std::to_string(Integer(t, y)));
                break;
            case ValueKind::Float:
                if (*static_cast<float*>(x) != *static_cast<float*>(y))
                    Add(at, field, Text(*static_cast<float*>(x)), Text(*static_cast<float*>(y)));
                break;
            case ValueKind::Double:
                if (*static_cast<double*>(x) != *static_cast<double*>(y))
                    Add(at, field, std::to_string(*static_cast<double*>(x)), std::to_string(*static_cast<double*>(y)));
                break;
            case ValueKind::String:
                if (*static_cast<std::string*>(x) != *static_cast<std::string*>(y))
                    Add(at, field, *static_cast<std::string*>(x), *static_cast<std::string*>(y));
                break;
            case ValueKind::Vector2:
                if (*static_cast<engine::Vector2*>(x) != *static_cast<engine::Vector2*>(y))
                    Add(at, field, "one value", "another");
                break;
            case ValueKind::Vector3:
                if (*static_cast<engine::Vector3*>(x) != *static_cast<engine::Vector3*>(y))
                    Add(at, field, Vec(*static_cast<engine::Vector3*>(x)), Vec(*static_cast<engine::Vector3*>(y)));
                break;
            case ValueKind::Color:
                if (*static_cast<engine::Color*>(x) != *static_cast<engine::Color*>(y))
                    Add(at, field, "one value", "another");
                break;
            case ValueKind::Rect:
                if (*static_cast<engine::Rect*>(x) != *static_cast<engine::Rect*>(y))
                    Add(at, field, "one value", "another");
                break;
            case ValueKind::Record:
                for (const engine::FieldDesc& f : t.fields)
                    Value(at, field + "." + f.name, *f.type, f.access(x), f.access(y));
                break;
            case ValueKind::Array: {
                const size_t nx = t.arraySize(x);
                const size_t ny = t.arraySize(y);
                if (nx != ny) Add(at, field, std::to_string(nx) + " elements", std::to_string(ny));
                for (size_t i = 0; i < nx && i < ny; ++i)
                    Value(at, field + "[" + std::to_string(i) + "]", *t.element, t.arrayAt(x, i), t.arrayAt(y, i));
                break;
            }
            case ValueKind::ObjectRef: {
                const std::string rx = Reference(_rootA, *static_cast<engine::ObjectId*>(x));
                const std::string ry = Reference(_rootB, *static_cast<engine::ObjectId*>(y));
                if (rx != ry) Add(at, field, rx, ry);
                break;
            }
            case ValueKind::Resource:
                if (*static_cast<const void**>(x) != *static_cast<const void**>(y))
                    Add(at, field, "a resource", "another");
                break;
        }
    }

    /// A reference as a comparable text: a path (and component) inside `root`, else its address.
    static std::string Reference(const engine::GameObject* root, engine::ObjectId id) {
        const engine::Object* o = engine::HandleTable::Lookup(id);
        if (!o) return "null";
        const auto* component = dynamic_cast<const engine::Component*>(o);
        const engine::GameObject* go = component ? component->gameObject() : dynamic_cast<const engine::GameObject*>(o);
        if (go && go->transform()->IsChildOf(root->transform())) {
            std::string text = "ref " + PathBelow(root, go);
            if (component) {
                const auto& all = go->components();
                for (size_t i = 0; i < all.size(); ++i)
                    if (all[i].get() == component) text += " component " + std::to_string(i);
            }
            return text;
        }
        std::ostringstream s;
        s << "outside " << static_cast<const void*>(o);
        return s.str();
    }

    static int64_t Integer(const engine::TypeDesc& t, const void* v) {
        switch (t.intBytes) {
            case 1:
                return t.intSigned ? *static_cast<const int8_t*>(v) : *static_cast<const uint8_t*>(v);
            case 2:
                return t.intSigned ? *static_cast<const int16_t*>(v) : *static_cast<const uint16_t*>(v);
            case 4:
                return t.intSigned ? *static_cast<const int32_t*>(v) : *static_cast<const uint32_t*>(v);
            default:
                return *static_cast<const int64_t*>(v);
        }
    }
    static std::string Bool(bool b) { return b ? "true" : "false"; }
    static std::string Vec(engine::Vector3 v) { return "(" + Text(v.x) + ", " + Text(v.y) + ", " + Text(v.z) + ")"; }

    void Add(const std::string& at, const std::string& what, const std::string& a, const std::string& b) {
        differences.push_back(at + ": " + what + ": " + a + " vs " + b);
    }

    const engine::GameObject* _rootA;
    const engine::GameObject* _rootB;
};

}  // namespace tree_detail

/// Every difference between the trees under `a` and `b`, one line each; empty when alike.
inline std::vector<std::string> TreeDifferences(const engine::GameObject* a, const engine::GameObject* b) {
    tree_detail::Comparer comparer(a, b);
    comparer.Objects(a, b);
    return comparer.differences;
}

}  // namespace test_support
