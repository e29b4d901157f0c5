/*
 * Builds layer masks from names through the core layer registry.
 */
#include "engine/physics/LayerMask.h"

#include "engine/core/Log.h"

namespace engine {

int LayerMask::GetMask(std::initializer_list<std::string_view> layerNames) {
    unsigned mask = 0;
    for (std::string_view name : layerNames) {
        int layer = Layers::NameToLayer(std::string(name));
        if (layer < 0) {
            Log::Warning("LayerMask::GetMask: no layer is named '" + std::string(name) + "'");
            continue;
        }
        // The shift is unsigned so that layer 31 can take the top bit; layers 0 and 3 give 1 | 8 =
        // 9.
        mask |= 1u << layer;
    }
    return static_cast<int>(mask);
}

}  // namespace engine
