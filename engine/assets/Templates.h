// Creating live objects from templates: load the prototype (cached) and instantiate
// it into the current world, and screens whose objects come from a template.
//
//   Enemy* e = engine::InstantiateTemplate<Enemy>("templates/enemies/small1");
//   screens.Register("Main", engine::ScreenFromTemplate("templates/screens/main"));
//
// A template that does not load gives null (its problems are logged once by
// Resources); nothing is created then. Content the program cannot go on without is
// instantiated with InstantiateRequired instead: there a template that does not load
// ends the run (Application::Fail) with the files at fault named.
#pragma once

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Screens.h"

namespace engine {

/// Loads the template at `path` and instantiates it under `parent`; the live root, or null.
GameObject* InstantiateTemplate(const std::string& path, Transform* parent = nullptr);

/// Like InstantiateTemplate, returning the live root's first component of type T (null,
/// and logged, when the root has none; the instance is kept).
template <class T>
T* InstantiateTemplate(const std::string& path, Transform* parent = nullptr);

/// Like InstantiateTemplate, for content the run cannot go on without (`what` names it
/// for people: "the Main screen"). When the template does not load the run fails
/// (Application::Fail) with `what`, the template and every problem reported while
/// loading it — each naming its file —, and null is returned.
GameObject* InstantiateRequired(const std::string& path, const std::string& what, Transform* parent = nullptr);

/// The same, returning the live root's first component of type T; a root without one
/// fails the run too.
template <class T>
T* InstantiateRequired(const std::string& path, const std::string& what, Transform* parent = nullptr);

/// A screen builder that instantiates the template at `path` when the screen loads.
Screens::Builder ScreenFromTemplate(std::string path);

namespace detail {
void ReportMissingRootComponent(const std::string& path, const ComponentType& type);
void FailMissingRootComponent(const std::string& path, const std::string& what, const ComponentType& type);
}  // namespace detail

template <class T>
T* InstantiateTemplate(const std::string& path, Transform* parent) {
    GameObject* root = InstantiateTemplate(path, parent);
    if (!root) return nullptr;
    T* c = root->GetComponent<T>();
    if (!c) detail::ReportMissingRootComponent(path, ComponentType::Of<T>());
    return c;
}

template <class T>
T* InstantiateRequired(const std::string& path, const std::string& what, Transform* parent) {
    GameObject* root = InstantiateRequired(path, what, parent);
    if (!root) return nullptr;
    T* c = root->GetComponent<T>();
    if (!c) detail::FailMissingRootComponent(path, what, ComponentType::Of<T>());
    return c;
}

}  // namespace engine
