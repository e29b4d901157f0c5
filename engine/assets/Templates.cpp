#include "engine/assets/Templates.h"

#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/device/Application.h"

namespace engine {
namespace {

// A failure text stays readable in a message box: the first problems, then a count.
constexpr size_t MAX_LISTED_PROBLEMS = 12;

std::string ListProblems(const std::vector<AssetProblem>& problems) {
    std::string out;
    for (size_t i = 0; i < problems.size() && i < MAX_LISTED_PROBLEMS; ++i) out += "\n  " + problems[i].Message();
    if (problems.size() > MAX_LISTED_PROBLEMS)
        out += "\n  ... and " + std::to_string(problems.size() - MAX_LISTED_PROBLEMS) + " more (see the log)";
    return out;
}

}  // namespace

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

GameObject* InstantiateRequired(const std::string& path, const std::string& what, Transform* parent) {
    Resources* resources = Resources::Current();
    const size_t mark = resources ? resources->failures().size() : 0;
    if (GameObject* root = InstantiateTemplate(path, parent)) return root;
    // What this load reported is the chain from the cause to the template; a template
    // that had already failed before reports nothing new, so its own problems stand in.
    std::vector<AssetProblem> why;
    if (resources) {
        why.assign(resources->failures().begin() + static_cast<std::ptrdiff_t>(mark), resources->failures().end());
        if (why.empty()) why = resources->CheckTemplate(path);
    }
    Application::Fail(what + " (" + path + ") did not load" + (why.empty() ? std::string() : ":") + ListProblems(why));
    return nullptr;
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
void FailMissingRootComponent(const std::string& path, const std::string& what, const ComponentType& type) {
    Application::Fail(what + " (" + path + ") is not usable: its root has no " + type.name);
}
}  // namespace detail

}  // namespace engine
