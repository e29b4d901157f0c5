/*
 * Turns a template path into live objects: the path is loaded as a prototype, and the current
 * world makes the instance from it. Both steps must succeed; otherwise the caller gets null.
 */
#include "engine/assets/Templates.h"

#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace engine {

GameObject* InstantiateTemplate(const std::string& path, Transform* parent) {
    GameObject* prototype = Resources::Load<GameObject>(path);
    if (!prototype) return nullptr;
    World* world = World::Current();
    if (!world) {
        Log::Error("InstantiateTemplate('" + path + "'): there is no world");
        return nullptr;
    }
    return world->Instantiate(prototype, parent, false);
}

Screens::Builder ScreenFromTemplate(std::string path) {
    // The builder keeps its own copy of the path, because it runs later, when the screen loads.
    return [path = std::move(path)] {
        if (!InstantiateTemplate(path)) Log::Error("screen template '" + path + "' did not load; the screen is empty");
    };
}

namespace detail {
void ReportMissingRootComponent(const std::string& path, const ComponentType& type) {
    Log::Error("InstantiateTemplate('" + path + "'): the root has no " + type.name);
}
}  // namespace detail

}  // namespace engine
