// Resources: content loaded by resource path ("templates/enemies/small1",
// "Data/CardInfo", "Audios/Effect/coin01") and cached for the run.
//
// A resource path is a name inside the resource roots, never a file-system path:
// it has no extension (each loader lists the extensions it tries, in order), the
// roots are searched in order and the first file found wins, and absolute paths,
// backslashes and ".." segments are refused, so content never reads outside the
// roots. Loaders are registered by type, so the presentation layer adds sprites,
// clips, skeletons and fonts without touching this module; object templates
// (GameObject) and TextAsset are built in.
//
// What must stay true:
// - A cached hit allocates nothing, so a per-frame lookup is fine.
// - A missing resource returns null, is logged once per path and is looked for
//   again at the next request (a file may appear later).
// - A malformed resource returns null; its problems (file, field, reason) are
//   logged once and kept, and later requests return null without re-reading it.
// - Messages name a file as "<root folder name>/<path><extension>", e.g.
//   "assets/templates/enemies/small1.json".
// - Every failure that is logged is also kept, in order, in failures(): a caller
//   that cannot go on without a resource names the files at fault from it.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/assets/AssetProblem.h"
#include "engine/assets/ResourceFile.h"
#include "engine/core/Fields.h"

namespace engine {

class GameObject;
class TemplateLoader;

/// How a load went; the reason behind a null result.
enum class LoadStatus { OK, MISSING, FAILED, REFUSED, NO_LOADER };

class Resources {
public:
    /// Reads one file into a resource; problems go to `file.Error(...)`. Null means failed.
    template <class T>
    using LoadFn = std::function<std::unique_ptr<T>(ResourceFile& file)>;

    /// `roots`: folders searched, in order, for every resource path.
    explicit Resources(std::vector<std::string> roots);
    ~Resources();
    Resources(const Resources&) = delete;
    Resources& operator=(const Resources&) = delete;

    /// The instance of the running engine (the most recently constructed one).
    static Resources* Current() { return s_current; }
    /// The resource roots, in search order.
    const std::vector<std::string>& roots() const { return _roots; }

    /// Registers (or replaces) the loader of resource type T and the extensions it tries, in order.
    template <class T>
    void RegisterLoader(const std::vector<std::string>& extensions, LoadFn<T> load);
    /// True when resources of `type` can be loaded.
    bool HasLoader(std::type_index type) const;

    /// The resource of type T at `path`, loaded on first use; null when missing or malformed.
    template <class T>
    T* Get(const std::string& path);
    /// Get<T> on the current instance: `Resources::Load<TextAsset>("Data/CardInfo")`.
    template <class T>
    static T* Load(const std::string& path);
    /// The resource of a type known at run time (resource fields); `status` tells why it is null.
    void* LoadUntyped(std::type_index type, const std::string& path, LoadStatus* status = nullptr);
    /// The prototype root of the template at `path`: parsed once, cached, never live.
    GameObject* LoadTemplate(const std::string& path, LoadStatus* status = nullptr);

    /// Loads the template at `path` without logging; its problems, empty when it loads.
    std::vector<AssetProblem> CheckTemplate(const std::string& path);

    /// Every failed load that was reported, in the order it was: a missing file (named
    /// by its path and first extension), a malformed file's problems, a refused path.
    const std::vector<AssetProblem>& failures() const { return _failures; }

    /// Drops what is cached at `path`, every type. For tests and tools: pointers to the
    /// dropped resources dangle, Refs to a dropped template's objects read null.
    void Unload(const std::string& path);
    /// Drops every cached resource; registered loaders stay.
    void Clear();
    /// Resources cached now, every type (malformed ones included: they are remembered too).
    size_t cachedCount() const;

    /// True for a resource name: not empty, not absolute, no '\\', no ".." segment.
    static bool IsValidPath(std::string_view path);
    /// A file found for a resource path.
    struct Located {
        std::filesystem::path file;
        std::string displayName;
    };
    /// The first file of `path` with one of `extensions`, searching the roots in order.
    std::optional<Located> Locate(const std::string& path, const std::vector<std::string>& extensions) const;

private:
    friend class TemplateLoader;
    struct Loader {
        std::string typeName;
        std::vector<std::string> extensions;
        std::function<std::shared_ptr<void>(ResourceFile&)> load;
    };
    struct Entry {
        std::shared_ptr<void> object;  // null: the file was malformed
        std::vector<AssetProblem> problems;
    };
    struct TypeCache {
        std::unordered_map<std::string, Entry> entries;
        std::unordered_set<std::string> reportedMissing;
    };

    void AddLoader(std::type_index type, std::string typeName, std::vector<std::string> extensions,
                   std::function<std::shared_ptr<void>(ResourceFile&)> load);
    // Logging, silenced while the asset checker runs.
    bool quiet() const { return _quiet > 0; }
    void ReportMissing(std::unordered_set<std::string>& reported, const std::string& typeName, const std::string& path,
                       const std::vector<std::string>& extensions);
    void ReportRefused(const std::string& path);
    static void ReportNoInstance(const std::string& path);
    void LogProblems(const std::vector<AssetProblem>& problems);

    static inline Resources* s_current = nullptr;
    std::vector<std::string> _roots;
    std::vector<std::string> _rootLabels;  // folder names that messages use
    std::unordered_map<std::type_index, Loader> _loaders;
    std::unordered_map<std::type_index, TypeCache> _cache;
    std::unordered_set<std::string> _reportedRefused;
    std::unordered_set<std::type_index> _reportedNoLoader;
    std::vector<AssetProblem> _failures;
    std::unique_ptr<TemplateLoader> _templates;
    int _quiet = 0;
};

// ---------------------------------------------------------------------------
// Template definitions.

template <class T>
void Resources::RegisterLoader(const std::vector<std::string>& extensions, LoadFn<T> load) {
    static_assert(!std::is_same_v<T, GameObject>, "templates have their own built-in loader");
    std::string name;
    if constexpr (IsResource<T>::value) {
        name = IsResource<T>::name;
    } else {
        name = typeid(T).name();
    }
    AddLoader(typeid(T), std::move(name), extensions,
              [load = std::move(load)](ResourceFile& file) -> std::shared_ptr<void> {
                  return std::shared_ptr<T>(load(file));
              });
}

template <class T>
T* Resources::Get(const std::string& path) {
    if constexpr (std::is_same_v<T, GameObject>) {
        return LoadTemplate(path);
    } else {
        return static_cast<T*>(LoadUntyped(typeid(T), path));
    }
}

template <class T>
T* Resources::Load(const std::string& path) {
    Resources* r = Current();
    if (!r) {
        ReportNoInstance(path);
        return nullptr;
    }
    return r->Get<T>(path);
}

}  // namespace engine
