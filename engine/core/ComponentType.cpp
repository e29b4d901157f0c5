/*
 * Keeps the name-to-type map that the QV_COMPONENT registrars fill during static initialisation,
 * and answers lookups by component or field name. A registrar describes its fields, passes them
 * through CheckFieldNames and then adds its entry. The map points at static entries made by
 * ComponentType::Mutable and owns none of them.
 */
#include "engine/core/ComponentType.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

// Built on first call, so registrars in other .cpp files can add to it in whatever order static
// initialisers run.
std::map<std::string, ComponentType*>& Registry() {
    static std::map<std::string, ComponentType*> r;
    return r;
}

}  // namespace

// The walk starts at the derived type, so its field hides a base field of the same name. On
// failure `owner` is left untouched.
const FieldDesc* ComponentType::FindField(const std::string& fieldName, const ComponentType** owner) const {
    for (const ComponentType* t = this; t; t = t->base) {
        for (const FieldDesc& f : t->fields) {
            if (f.name == fieldName) {
                if (owner) *owner = t;
                return &f;
            }
        }
    }
    return nullptr;
}

const ComponentType* ComponentRegistry::Find(const std::string& name) {
    auto& r = Registry();
    auto it = r.find(name);
    return it == r.end() ? nullptr : it->second;
}

void ComponentRegistry::Add(ComponentType& type) {
    auto& r = Registry();
    // emplace keeps the first entry under a name; a different type with that name is logged and
    // stays out of the map.
    auto [it, inserted] = r.emplace(type.name, &type);
    if (!inserted && it->second != &type) Log::Error("component name registered twice: " + type.name);
}

const std::map<std::string, ComponentType*>& ComponentRegistry::All() { return Registry(); }

namespace detail {
void CheckFieldNames(const ComponentType& type) {
    for (const FieldDesc& f : type.fields) {
        if (f.name == "type" || f.name == "enabled")
            Log::Error("component " + type.name + ": field name \"" + f.name +
                       "\" is a template key of every component; templates cannot set it");
    }
}
}  // namespace detail

// The engine's own basic types, so templates can name them.
QV_COMPONENT(Transform, Component) {}

}  // namespace engine
