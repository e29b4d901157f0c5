// How a colour looks to a player with a colour vision deficiency, and how far apart two
// colours look: the measures the palette tests use on screenshots.
//
// Simulation: the matrices of Machado, Oliveira and Fernandes, "A Physiologically-based
// Model for Simulation of Color Vision Deficiency" (IEEE TVCG 15(6), 2009), at severity 1.0
// (protanopia, deuteranopia, tritanopia), applied to linear sRGB. Difference: CIEDE2000 on
// CIELAB (D65). Contrast: the relative-luminance ratio (L1 + 0.05) / (L2 + 0.05) of WCAG 2.
#pragma once

#include <algorithm>
#include <array>
#include <cmath>

namespace test_support {

enum class Vision { NORMAL, PROTANOPIA, DEUTERANOPIA, TRITANOPIA };

inline const char* VisionName(Vision v) {
    constexpr const char* NAMES[] = {"normal", "protanopia", "deuteranopia", "tritanopia"};
    return NAMES[static_cast<int>(v)];
}

/// Linear sRGB, each channel 0..1.
struct Linear {
    double r = 0, g = 0, b = 0;
};
struct Lab {
    double L = 0, a = 0, b = 0;
};

inline double ToLinear(int c) {
    const double v = c / 255.0;
    return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
}

/// The colour (0..255 sRGB channels) as a viewer with `vision` sees it, in linear sRGB.
inline Linear Simulate(int r8, int g8, int b8, Vision vision) {
    using M = std::array<std::array<double, 3>, 3>;
    static constexpr M MATRICES[] = {
        M{{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}},
        M{{{0.152286, 1.052583, -0.204868}, {0.114503, 0.786281, 0.099216}, {-0.003882, -0.048116, 1.051998}}},
        M{{{0.367322, 0.860646, -0.227968}, {0.280085, 0.672501, 0.047413}, {-0.011820, 0.042940, 0.968881}}},
        M{{{1.255528, -0.076749, -0.178779}, {-0.078411, 0.930809, 0.147602}, {0.004733, 0.691367, 0.303900}}},
    };
    const M& m = MATRICES[static_cast<int>(vision)];
    const double in[3] = {ToLinear(r8), ToLinear(g8), ToLinear(b8)};
    double out[3];
    for (int i = 0; i < 3; ++i) out[i] = std::clamp(m[i][0] * in[0] + m[i][1] * in[1] + m[i][2] * in[2], 0.0, 1.0);
    return {out[0], out[1], out[2]};
}

inline double Luminance(const Linear& c) { return 0.2126 * c.r + 0.7152 * c.g + 0.0722 * c.b; }
inline double ContrastRatio(double a, double b) { return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05); }

inline Lab ToLab(const Linear& c) {
    const double x = (0.4124 * c.r + 0.3576 * c.g + 0.1805 * c.b) / 0.95047;
    const double y = 0.2126 * c.r + 0.7152 * c.g + 0.0722 * c.b;
    const double z = (0.0193 * c.r + 0.1192 * c.g + 0.9505 * c.b) / 1.08883;
    auto f = [](double t) { return t > 0.008856 ? std::cbrt(t) : 7.787 * t + 16.0 / 116.0; };
    return {116.0 * f(y) - 16.0, 500.0 * (f(x) - f(y)), 200.0 * (f(y) - f(z))};
}

/// CIEDE2000 colour difference.
inline double DeltaE2000(const Lab& p, const Lab& q) {
    constexpr double PI = 3.14159265358979323846;
    auto rad = [](double d) { return d * PI / 180.0; };
    auto deg = [](double r) { return r * 180.0 / PI; };
    const double c1 = std::hypot(p.a, p.b), c2 = std::hypot(q.a, q.b), cm = (c1 + c2) / 2.0;
    const double g = 0.5 * (1.0 - std::sqrt(std::pow(cm, 7) / (std::pow(cm, 7) + std::pow(25.0, 7))));
    const double a1 = (1.0 + g) * p.a, a2 = (1.0 + g) * q.a;
    const double c1p = std::hypot(a1, p.b), c2p = std::hypot(a2, q.b);
    auto hue = [&](double b, double a) {
        const double h = deg(std::atan2(b, a));
        return h < 0 ? h + 360.0 : h;
    };
    const double h1 = hue(p.b, a1), h2 = hue(q.b, a2);
    const double dL = q.L - p.L, dC = c2p - c1p;
    double dh = 0.0;
    if (c1p * c2p != 0.0) {
        dh = h2 - h1;
        if (dh > 180.0) dh -= 360.0;
        if (dh < -180.0) dh += 360.0;
    }
    const double dH = 2.0 * std::sqrt(c1p * c2p) * std::sin(rad(dh / 2.0));
    const double lm = (p.L + q.L) / 2.0, cmp = (c1p + c2p) / 2.0;
    double hm = h1 + h2;
    if (c1p * c2p != 0.0)
        hm = std::fabs(h1 - h2) <= 180.0 ? (h1 + h2) / 2.0
                                         : (h1 + h2 < 360.0 ? (h1 + h2 + 360.0) / 2.0 : (h1 + h2 - 360.0) / 2.0);
    const double t = 1.0 - 0.17 * std::cos(rad(hm - 30.0)) + 0.24 * std::cos(rad(2.0 * hm)) +
                     0.32 * std::cos(rad(3.0 * hm + 6.0)) - 0.20 * std::cos(rad(4.0 * hm - 63.0));
    const double dTheta = 30.0 * std::exp(-std::pow((hm - 275.0) / 25.0, 2));
    const double rc = 2.0 * std::sqrt(std::pow(cmp, 7) / (std::pow(cmp, 7) + std::pow(25.0, 7)));
    const double sl = 1.0 + 0.015 * std::pow(lm - 50.0, 2) / std::sqrt(20.0 + std::pow(lm - 50.0, 2));
    const double sc = 1.0 + 0.045 * cmp, sh = 1.0 + 0.015 * cmp * t;
    const double rt = -std::sin(rad(2.0 * dTheta)) * rc;
    return std::sqrt(std::pow(dL / sl, 2) + std::pow(dC / sc, 2) + std::pow(dH / sh, 2) + rt * (dC / sc) * (dH / sh));
}

}  // namespace test_support
