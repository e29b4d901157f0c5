// Names of the COUNT object layers. Physics filters contacts and ray casts by layer;
// templates name layers by these names. Layer 0 is "Default"; the game names the
// others it uses ("Enemy", "Player", ...) at start-up.
#pragma once

#include <string>

namespace engine {

class Layers {
public:
    static constexpr int COUNT = 32;
    /// Index of a named layer, -1 if no layer has that name.
    static int NameToLayer(const std::string& name);
    /// Name of a layer, "" for an unnamed one.
    static const std::string& LayerToName(int layer);
    /// Names (or renames) a layer; out-of-range indices are ignored.
    static void SetName(int layer, std::string name);
};

}  // namespace engine
