// Colours as four floats in [0, 1]; tint, fades and sprite colour all use this.
#pragma once

#include <cstdint>

#include "engine/math/Mathf.h"

namespace engine {

// Results of the arithmetic are not clamped, so sums can exceed 1 and differences can fall below
// 0.
struct Color {
    float r = 1.0f;
    float g = 1.0f;
    float b = 1.0f;
    float a = 1.0f;

    // Opaque white, which leaves a colour unchanged when multiplied with it as a tint.
    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1.0f) : r(r_), g(g_), b(b_), a(a_) {}
    // Exact float comparison; a computed colour may differ from a constant by rounding.
    constexpr bool operator==(const Color&) const = default;

    constexpr Color operator*(const Color& o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
    // Scales alpha too: white * 0.5 is half transparent as well as grey. WithAlpha changes the
    // alpha alone.
    constexpr Color operator*(float s) const { return {r * s, g * s, b * s, a * s}; }
    constexpr Color operator+(const Color& o) const { return {r + o.r, g + o.g, b + o.b, a + o.a}; }
    constexpr Color operator-(const Color& o) const { return {r - o.r, g - o.g, b - o.b, a - o.a}; }

    static Color Lerp(const Color& x, const Color& y, float t) {
        // Example: r from 0.2 to 0.6 at t = 0.25 gives 0.3.
        t = Mathf::Clamp01(t);
        return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t, x.a + (y.a - x.a) * t};
    }
    /// From 0xRRGGBB and an alpha.
    static constexpr Color FromHex(uint32_t rgb, float alpha = 1.0f) {
        // 0xFF8000 gives r = 1, g = 128/255 (about 0.502) and b = 0; bits above the lowest 24 are
        // ignored.
        return {((rgb >> 16) & 0xFF) / 255.0f, ((rgb >> 8) & 0xFF) / 255.0f, (rgb & 0xFF) / 255.0f, alpha};
    }
    constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }

    // Only declared here, because Color is still incomplete inside its own definition; the values
    // follow the struct.
    static const Color white, black, red, green, blue, yellow, cyan, magenta, clear, gray;
};

// `inline` lets several source files include these definitions without clashing at link time.
inline constexpr Color Color::white{1, 1, 1, 1};
inline constexpr Color Color::black{0, 0, 0, 1};
inline constexpr Color Color::red{1, 0, 0, 1};
inline constexpr Color Color::green{0, 1, 0, 1};
inline constexpr Color Color::blue{0, 0, 1, 1};
inline constexpr Color Color::yellow{1, 0.92f, 0.016f, 1};
inline constexpr Color Color::cyan{0, 1, 1, 1};
inline constexpr Color Color::magenta{1, 0, 1, 1};
// Its colour channels are 0 too, so a Lerp from white to clear darkens as it fades;
// white.WithAlpha(0) as the target keeps the colour.
inline constexpr Color Color::clear{0, 0, 0, 0};
inline constexpr Color Color::gray{0.5f, 0.5f, 0.5f, 1};

}  // namespace engine
