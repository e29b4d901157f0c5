/*
 * Finds the .json files below a folder of each root on disk, turns them into resource paths
 * without root or extension, and collects what Resources::CheckTemplate reports for each path, in
 * path order.
 */
#include "engine/assets/AssetCheck.h"

#include <filesystem>
#include <set>

#include "engine/assets/Resources.h"

namespace engine {

std::vector<std::string> ListTemplates(const Resources& resources, const std::string& folder) {
    namespace fs = std::filesystem;
    // The same path in two roots collapses into one entry here.
    std::set<std::string> paths;
    if (!Resources::IsValidPath(folder)) return {};
    for (const std::string& root : resources.roots()) {
        fs::path base = fs::path(root.empty() ? "." : root);
        std::error_code ec;
        fs::recursive_directory_iterator it(base / folder, ec), end;
        // The error_code forms report failure without throwing, so a root that lacks the folder
        // simply adds nothing.
        for (; !ec && it != end; it.increment(ec)) {
            if (!it->is_regular_file(ec) || it->path().extension() != ".json") continue;
            fs::path relative = it->path().lexically_relative(base);
            relative.replace_extension();
            paths.insert(relative.generic_string());
        }
    }
    return {paths.begin(), paths.end()};
}

std::vector<AssetProblem> CheckTemplates(Resources& resources, const std::string& folder) {
    std::vector<AssetProblem> all;
    for (const std::string& path : ListTemplates(resources, folder)) {
        std::vector<AssetProblem> problems = resources.CheckTemplate(path);
        all.insert(all.end(), problems.begin(), problems.end());
    }
    return all;
}

}  // namespace engine
