#include "engine/assets/Resources.h"

#include <fstream>
#include <sstream>

#include "engine/assets/TemplateLoader.h"
#include "engine/assets/TextAsset.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

// The folder name that messages put before a path found in `root`.
std::string RootLabel(const std::string& root) {
    namespace fs = std::filesystem;
    fs::path p = fs::path(root.empty() ? "." : root).lexically_normal();
    if (p.filename().empty()) p = p.parent_path();  // "assets/" normalises to "assets/"
    std::string name = p.filename().string();
    // A name like "." tells a reader nothing, so the real folder name is taken. With root "." and
    // working directory /home/game, the absolute path normalises to "/home/game/", the trailing
    // slash is stripped below, and the label is "game".
    if (name.empty() || name == "." || name == "..") {
        std::error_code ec;
        fs::path abs = fs::absolute(p, ec).lexically_normal();
        if (abs.filename().empty()) abs = abs.parent_path();
        name = abs.filename().string();
    }
    return name;
}

std::string JoinList(const std::vector<std::string>& items) {
    std::string out;
    for (const auto& s : items) {
        if (!out.empty()) out += ", ";
        out += s;
    }
    return out;
}

}  // namespace

// -- AssetProblem and ResourceFile -------------------------------------------------

std::string AssetProblem::Message() const {
    // With all parts set this gives, for example, "assets/a.json: children Body: Hp: expected a
    // number".
    std::string m = file;
    if (!node.empty()) m += ": children " + node;
    if (!field.empty()) m += ": " + field;
    m += ": " + reason;
    return m;
}

bool ResourceFile::ReadText(std::string& out) {
    // Binary mode keeps the bytes as they are on disk, with no line ending conversion.
    std::ifstream in(_file, std::ios::binary);
    if (!in) {
        Error("", "cannot open the file");
        return false;
    }
    std::ostringstream ss;
    // Inserting an empty file sets the fail bit on `ss`, not the bad bit on `in`, so an empty file
    // succeeds with an empty text.
    ss << in.rdbuf();
    if (in.bad()) {
        Error("", "cannot read the file");
        return false;
    }
    out = std::move(ss).str();
    return true;
}

void ResourceFile::Error(std::string node, std::string field, std::string reason) {
    _problems.push_back(AssetProblem{_displayName, std::move(node), std::move(field), std::move(reason)});
}

// -- Resources ------------------------------------------------------------------------

Resources::Resources(std::vector<std::string> roots) : _roots(std::move(roots)) {
    // Labels share their index with _roots, and Locate relies on that to name the file it found.
    for (const auto& r : _roots) _rootLabels.push_back(RootLabel(r));
    _templates = std::make_unique<TemplateLoader>(*this);
    // The order of extensions is a preference: within one root, "Data/a" finds a.json before
    // a.txt.
    RegisterLoader<TextAsset>({".json", ".txt", ".xml"}, [](ResourceFile& file) -> std::unique_ptr<TextAsset> {
        std::string text;
        if (!file.ReadText(text)) return nullptr;
        return std::make_unique<TextAsset>(file.path(), std::move(text));
    });
    // The instance built last becomes the current one.
    s_current = this;
}

Resources::~Resources() {
    // Templates first: their fields may point at other cached resources.
    _templates.reset();
    _cache.clear();
    // If a newer instance has taken over, it stays current.
    if (s_current == this) s_current = nullptr;
}

void Resources::AddLoader(std::type_index type, std::string typeName, std::vector<std::string> extensions,
                          std::function<std::shared_ptr<void>(ResourceFile&)> load) {
    // Registering a type again replaces its loader, but objects already cached for that type
    // remain.
    _loaders[type] = Loader{std::move(typeName), std::move(extensions), std::move(load)};
}

bool Resources::HasLoader(std::type_index type) const {
    // Templates need no entry in _loaders, since LoadUntyped sends GameObject to the
    // TemplateLoader before it looks there.
    return type == std::type_index(typeid(GameObject)) || _loaders.count(type) > 0;
}

bool Resources::IsValidPath(std::string_view path) {
    if (path.empty() || path.front() == '/' || path.find('\\') != std::string_view::npos) return false;
    size_t start = 0;
    while (start <= path.size()) {
        size_t slash = path.find('/', start);
        std::string_view part =
            path.substr(start, slash == std::string_view::npos ? std::string_view::npos : slash - start);
        if (part == "..") return false;
        if (slash == std::string_view::npos) break;
        start = slash + 1;
    }
    return true;
}

std::optional<Resources::Located> Resources::Locate(const std::string& path,
                                                    const std::vector<std::string>& extensions) const {
    namespace fs = std::filesystem;
    if (!IsValidPath(path)) return std::nullopt;
    // Roots are the outer loop, so an earlier root wins with any of its extensions. If the first
    // root has a.txt and the second a.json, the first root's a.txt is used although .json is
    // preferred.
    for (size_t r = 0; r < _roots.size(); ++r) {
        for (const std::string& ext : extensions) {
            std::string relative = path + ext;
            fs::path file = fs::path(_roots[r].empty() ? "." : _roots[r]) / relative;
            std::error_code ec;
            if (fs::is_regular_file(file, ec)) return Located{file, _rootLabels[r] + "/" + relative};
        }
    }
    return std::nullopt;
}

void* Resources::LoadUntyped(std::type_index type, const std::string& path, LoadStatus* status) {
    LoadStatus ignored;
    LoadStatus& st = status ? *status : ignored;
    if (type == std::type_index(typeid(GameObject))) return LoadTemplate(path, &st);

    auto loader = _loaders.find(type);
    // This comes before the path checks, so a type without a loader gives NO_LOADER even for a
    // malformed path.
    if (loader == _loaders.end()) {
        st = LoadStatus::NO_LOADER;
        // The quiet test must come first: a warning held back is then not marked as given, and a
        // later normal load still logs it.
        if (!quiet() && _reportedNoLoader.insert(type).second)
            Log::Warning(std::string("Resources: no loader for ") + type.name() + "; its resources stay empty");
        return nullptr;
    }
    TypeCache& cache = _cache[type];
    // A cached failure answers FAILED with null, without running the loader or logging again,
    // until Unload or Clear drops the entry.
    if (auto hit = cache.entries.find(path); hit != cache.entries.end()) {
        st = hit->second.object ? LoadStatus::OK : LoadStatus::FAILED;
        return hit->second.object.get();
    }
    if (!IsValidPath(path)) {
        st = LoadStatus::REFUSED;
        ReportRefused(path);
        return nullptr;
    }
    std::optional<Located> found = Locate(path, loader->second.extensions);
    // Nothing is cached for a missing file, so one that is added later is found without an Unload.
    if (!found) {
        st = LoadStatus::MISSING;
        ReportMissing(cache.reportedMissing, loader->second.typeName, path, loader->second.extensions);
        return nullptr;
    }
    cache.reportedMissing.erase(path);

    ResourceFile file(path, found->file, found->displayName);
    std::shared_ptr<void> object;
    // A standard exception becomes a problem of this file, so a throwing loader ends as a FAILED
    // load and is cached like other failures.
    try {
        object = loader->second.load(file);
    } catch (const std::exception& e) {
        file.Error("", std::string("the loader failed: ") + e.what());
    }
    // A loader may return null without a reason; this makes sure that each failed entry holds at
    // least one problem.
    if (!object && !file.failed()) file.Error("", "could not be loaded");
    if (file.failed()) object.reset();  // a loader that found problems has failed
    Entry& entry = cache.entries[path];
    entry.object = std::move(object);
    entry.problems = file.TakeProblems();
    if (!entry.object && !quiet()) LogProblems(entry.problems);
    st = entry.object ? LoadStatus::OK : LoadStatus::FAILED;
    // The pointer carries no ownership; the cache entry keeps its share until Unload, Clear or the
    // destructor removes it.
    return entry.object.get();
}

GameObject* Resources::LoadTemplate(const std::string& path, LoadStatus* status) {
    LoadStatus ignored;
    return _templates->Load(path, status ? *status : ignored);
}

std::vector<AssetProblem> Resources::CheckTemplate(const std::string& path) {
    ++_quiet;
    LoadStatus status = LoadStatus::OK;
    _templates->Load(path, status);
    --_quiet;
    switch (status) {
        case LoadStatus::OK:
            return {};
        case LoadStatus::FAILED:
            if (const auto* problems = _templates->ProblemsOf(path)) return *problems;
            return {AssetProblem{path, "", "", "did not load"}};
        case LoadStatus::REFUSED:
            return {AssetProblem{path, "", "", "not a resource path"}};
        default:
            return {AssetProblem{path, "", "", "no such template"}};
    }
}

void Resources::Unload(const std::string& path) {
    _templates->Unload(path);
    // One path may be cached under several types, and all of them are dropped. Pointers handed out
    // earlier must not be used after this unless something else shares the object.
    for (auto& [type, cache] : _cache) {
        cache.entries.erase(path);
        cache.reportedMissing.erase(path);
    }
}

void Resources::Clear() {
    // Templates go first, as in the destructor. Registered loaders stay, and so does the record of
    // missing-loader warnings, which are not repeated after a Clear.
    _templates->Clear();
    _cache.clear();
    _reportedRefused.clear();
}

size_t Resources::cachedCount() const {
    size_t n = _templates->cachedCount();
    for (const auto& [type, cache] : _cache) n += cache.entries.size();
    return n;
}

void Resources::ReportMissing(std::unordered_set<std::string>& reported, const std::string& typeName,
                              const std::string& path, const std::vector<std::string>& extensions) {
    if (quiet() || !reported.insert(path).second) return;
    const std::string where = "(looked for " + JoinList(extensions) + " in " +
                              (_roots.empty() ? std::string("no resource roots") : JoinList(_roots)) + ")";
    Log::Error("Resources: no " + typeName + " '" + path + "' " + where);
    _failures.push_back(
        AssetProblem{path + (extensions.empty() ? std::string() : extensions.front()), "", "", "missing " + where});
}

void Resources::ReportRefused(const std::string& path) {
    if (quiet() || !_reportedRefused.insert(path).second) return;
    const std::string why = "a resource path is a name inside the resource roots (not absolute, no '..', no '\\')";
    Log::Error("Resources: refused '" + path + "': " + why);
    _failures.push_back(AssetProblem{path, "", "", "refused: " + why});
}

void Resources::ReportNoInstance(const std::string& path) {
    // With no instance there is no set of reported paths to consult, so each call logs.
    Log::Error("Resources::Load('" + path + "'): no resources exist (create an Engine first)");
}

void Resources::LogProblems(const std::vector<AssetProblem>& problems) {
    for (const AssetProblem& p : problems) Log::Error(p.Message());
    _failures.insert(_failures.end(), problems.begin(), problems.end());
}

}  // namespace engine
