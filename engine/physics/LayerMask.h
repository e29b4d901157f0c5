// Layer masks: a bit per layer (bit i for layer i), as ray casts, overlap queries and
// the collision matrix take them. Layer names come from the core registry (Layers),
// which templates use too; this is the physics-side view of it.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

#include "engine/core/Layers.h"

namespace engine {

/// A set of layers as a bit mask; converts to and from int.
struct LayerMask {
    /// The bits, bit i for layer i.
    int value = 0;

    /// The empty mask.
    constexpr LayerMask() = default;
    /// A mask of the given bits.
    constexpr LayerMask(int bits) : value(bits) {}  // NOLINT: a mask is an int, as queries take it
    /// The bits, as queries take them.
    constexpr operator int() const { return value; }  // NOLINT

    /// Index of a named layer, -1 if no layer has that name.
    static int NameToLayer(const std::string& name) { return Layers::NameToLayer(name); }
    /// Name of a layer, "" for an unnamed or out-of-range one.
    static const std::string& LayerToName(int layer) { return Layers::LayerToName(layer); }
    /// Mask of the named layers; unknown names are reported in the log and left out.
    static int GetMask(std::initializer_list<std::string_view> layerNames);
    /// True when the mask includes `layer` (false for layers outside 0..31).
    constexpr bool Contains(int layer) const {
        return layer >= 0 && layer < Layers::COUNT && (static_cast<unsigned>(value) >> layer & 1u) != 0;
    }
};

}  // namespace engine
