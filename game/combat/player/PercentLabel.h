// PercentLabel: the texts "0%" to "100%" the shields show, made once, so that a
// running shield's countdown never builds a string in a frame.
#pragma once

#include <array>
#include <string>

namespace game {

/// "<percent>%" for `percent` clamped to 0..100.
inline const std::string& PercentLabel(int percent) {
    static const std::array<std::string, 101> labels = [] {
        std::array<std::string, 101> all;
        for (int i = 0; i <= 100; ++i) all[static_cast<size_t>(i)] = std::to_string(i) + "%";
        return all;
    }();
    return labels[static_cast<size_t>(percent < 0 ? 0 : (percent > 100 ? 100 : percent))];
}

}  // namespace game
