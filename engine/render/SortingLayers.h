// Sorting layers: named bands drawn in list order; within a band renderers sort
// by their order in layer, then by hierarchy order. "Default" always exists.
#pragma once

#include <string>
#include <vector>

namespace engine {

class SortingLayers {
public:
    /// Replaces the list (bottom first); "Default" is kept, appended if missing.
    static void Set(std::vector<std::string> names);
    /// Position of a layer in draw order; an unknown name warns once and draws as "Default".
    static int IndexOf(const std::string& name);
    static const std::vector<std::string>& All();
};

}  // namespace engine
