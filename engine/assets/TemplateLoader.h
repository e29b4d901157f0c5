// TemplateLoader: turns template files into prototype trees of template objects
// (World::CreateTemplateObject) for Resources, which owns one. The file format is
// documented for content authors in assets/templates/README.md.
//
// A load runs in two phases, so that templates may name each other through fields
// (A's bullet is B, B's bullet is A) while instance cycles stay errors:
//  1. Prepare: parse the file, build the whole tree (instances of other templates
//     are expanded from those templates' files, then their overrides applied), read
//     every field and resolve the references inside the tree. References to other
//     templates are queued. The template then enters the cache, so that others can
//     point at it before it is complete.
//  2. Resolve: each queued reference prepares its template if need be and points at
//     that template's prototype (its structure is complete after phase 1).
// The outermost load runs phase 2 until nothing is queued, then fails every
// template whose references point into a failed one, and destroys failed trees.
//
// What must stay true: a failed template has no tree and keeps its problems;
// prototypes never run lifecycle hooks and live until Unload or Clear.
#pragma once

#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/assets/AssetProblem.h"
#include "engine/assets/ResourceFile.h"
#include "engine/assets/Resources.h"

namespace engine {

class Component;
class GameObject;
struct TypeDesc;

class TemplateLoader {
public:
    explicit TemplateLoader(Resources& resources) : _resources(resources) {}
    ~TemplateLoader();
    TemplateLoader(const TemplateLoader&) = delete;
    TemplateLoader& operator=(const TemplateLoader&) = delete;

    /// The prototype root of the template at `path`, or null with `status` saying why.
    GameObject* Load(const std::string& path, LoadStatus& status);
    /// The problems of a template that failed to load; null for any other path.
    const std::vector<AssetProblem>* ProblemsOf(const std::string& path) const;
    /// Destroys one cached template; Refs into it read null afterwards.
    void Unload(const std::string& path);
    /// Destroys every cached template.
    void Clear();
    /// Templates cached (ready or failed).
    size_t cachedCount() const { return _templates.size(); }

private:
    class Builder;
    class Reader;
    struct Template;

    enum class State { PREPARING, RESOLVING, READY, FAILED };
    /// A field that names another template, resolved in phase 2.
    struct PendingRef {
        Component* owner;  // the component holding the field
        void* value;       // the Ref field (a bare ObjectId)
        const TypeDesc* type;
        std::string templatePath;
        std::string subPath;  // path of child names inside it; "" for its root
        std::string node, field;
    };
    /// A resolved reference into another template (for failure propagation).
    struct Dependency {
        const Template* target;
        std::string node, field;
    };
    struct Template {
        explicit Template(ResourceFile f) : file(std::move(f)) {}
        ResourceFile file;  // also collects the problems
        State state = State::PREPARING;
        GameObject* root = nullptr;
        std::vector<PendingRef> pending;
        std::vector<Dependency> dependencies;
    };
    struct Prepared {
        LoadStatus status = LoadStatus::OK;
        Template* tpl = nullptr;
        std::string cycle;  // "a -> b -> a" when preparing would close an instance cycle
    };

    Prepared Prepare(const std::string& path);
    void Resolve(Template& t);
    void FinishLoad();
    /// The parsed file of a prepared template (parsed again if an earlier load dropped it).
    const nlohmann::json* Document(const Template& t, std::string& error);
    static bool Parse(ResourceFile& file, nlohmann::json& out);
    static std::string FailureReason(const Prepared& p, const std::string& path);

    Resources& _resources;
    std::unordered_map<std::string, std::unique_ptr<Template>> _templates;
    std::unordered_set<std::string> _reportedMissing;
    // The load in progress: one outermost Load and everything it pulls in.
    int _depth = 0;
    std::vector<std::string> _stack;  // templates in phase 1, outermost first
    std::vector<Template*> _loaded;   // every template prepared by this load
    std::vector<Template*> _queue;    // prepared, waiting for phase 2
    std::unordered_map<std::string, nlohmann::json> _documents;
};

}  // namespace engine
