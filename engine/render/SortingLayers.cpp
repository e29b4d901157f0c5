/*
 * Keeps one process-wide list of layer names whose positions are the draw order, so an index from
 * IndexOf holds only until the next Set.
 */
#include "engine/render/SortingLayers.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace engine {
namespace {
std::vector<std::string>& Names() {
    static std::vector<std::string> names{"Default"};
    return names;
}
}  // namespace

void SortingLayers::Set(std::vector<std::string> names) {
    // Appending puts "Default" on top: Set({"Back", "Front"}) makes it index 2, where unknown
    // names then draw too.
    if (std::find(names.begin(), names.end(), "Default") == names.end()) names.push_back("Default");
    Names() = std::move(names);
}

int SortingLayers::IndexOf(const std::string& name) {
    const auto& n = Names();
    for (size_t i = 0; i < n.size(); ++i)
        if (n[i] == name) return static_cast<int>(i);
    // Remembered across Set calls, so a name is reported once per run.
    static std::vector<std::string> warned;
    if (std::find(warned.begin(), warned.end(), name) == warned.end()) {
        warned.push_back(name);
        Log::Warning("unknown sorting layer '" + name + "'; drawing it with \"Default\"");
    }
    for (size_t i = 0; i < n.size(); ++i)
        if (n[i] == "Default") return static_cast<int>(i);
    return 0;
}

const std::vector<std::string>& SortingLayers::All() { return Names(); }

}  // namespace engine
