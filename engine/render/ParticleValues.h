// The authored values of particle effects that vary: a number or colour drawn per
// particle between two bounds, and simple curves over a particle's life (a few
// keys, linear between them). Each declares its fields once, so effect templates
// write them by name: {"min": 0.2, "max": 0.4}, {"keys": [{"time": 0, "value": 1}]}.
//
// Keys are expected in increasing time; Sort() puts them so (the particle system
// does it when it starts playing), and evaluation never allocates.
#pragma once

#include <algorithm>
#include <initializer_list>
#include <vector>

#include "engine/core/Fields.h"
#include "engine/math/Color.h"
#include "engine/math/Mathf.h"

namespace engine {

/// A number drawn per particle: the constant `min` when both bounds are equal,
/// else uniform between them.
struct ParticleRange {
    float min = 0.0f;
    float max = 0.0f;

    constexpr ParticleRange() = default;
    constexpr ParticleRange(float value) : min(value), max(value) {}  // NOLINT: a constant reads as a number
    constexpr ParticleRange(float lo, float hi) : min(lo), max(hi) {}
    /// The value at `t` in [0, 1] between the bounds (t is the particle's random draw).
    constexpr float Evaluate(float t) const { return min + (max - min) * t; }
    constexpr bool IsConstant() const { return min == max; }

    static void Describe(Fields<ParticleRange>& f) {
        f.Add("min", &ParticleRange::min).Add("max", &ParticleRange::max);
    }
};

/// A colour drawn per particle between two colours (componentwise interpolation).
struct ParticleColorRange {
    Color min = Color::white;
    Color max = Color::white;

    constexpr ParticleColorRange() = default;
    constexpr ParticleColorRange(Color c) : min(c), max(c) {}  // NOLINT: a constant reads as a colour
    constexpr ParticleColorRange(Color lo, Color hi) : min(lo), max(hi) {}
    Color Evaluate(float t) const { return Color::Lerp(min, max, t); }

    static void Describe(Fields<ParticleColorRange>& f) {
        f.Add("min", &ParticleColorRange::min).Add("max", &ParticleColorRange::max);
    }
};

/// One key of a curve over normalised life (0 birth, 1 death).
struct CurveKey {
    float time = 0.0f;
    float value = 1.0f;
    static void Describe(Fields<CurveKey>& f) { f.Add("time", &CurveKey::time).Add("value", &CurveKey::value); }
};

/// A multiplier over a particle's life; no keys means 1 throughout.
struct ParticleCurve {
    std::vector<CurveKey> keys;

    ParticleCurve() = default;
    ParticleCurve(std::initializer_list<CurveKey> k) : keys(k) {}
    /// Linear between keys, held flat before the first and after the last.
    float Evaluate(float t) const {
        if (keys.empty()) return 1.0f;
        if (t <= keys.front().time) return keys.front().value;
        for (size_t i = 1; i < keys.size(); ++i) {
            const CurveKey& b = keys[i];
            if (t <= b.time) {
                const CurveKey& a = keys[i - 1];
                float span = b.time - a.time;
                return span > 0.0f ? a.value + (b.value - a.value) * (t - a.time) / span : b.value;
            }
        }
        return keys.back().value;
    }
    void Sort() {
        std::stable_sort(keys.begin(), keys.end(),
                         [](const CurveKey& a, const CurveKey& b) { return a.time < b.time; });
    }

    static void Describe(Fields<ParticleCurve>& f) { f.Add("keys", &ParticleCurve::keys); }
};

/// A colour key of a gradient (its alpha is ignored; alpha has keys of its own).
struct GradientColorKey {
    float time = 0.0f;
    Color color = Color::white;
    static void Describe(Fields<GradientColorKey>& f) {
        f.Add("time", &GradientColorKey::time).Add("color", &GradientColorKey::color);
    }
};

struct GradientAlphaKey {
    float time = 0.0f;
    float alpha = 1.0f;
    static void Describe(Fields<GradientAlphaKey>& f) {
        f.Add("time", &GradientAlphaKey::time).Add("alpha", &GradientAlphaKey::alpha);
    }
};

/// Colour and alpha over a particle's life, each with its own keys; without keys
/// the colour is white and the alpha 1. Multiplies the particle's start colour.
struct ParticleGradient {
    std::vector<GradientColorKey> colorKeys;
    std::vector<GradientAlphaKey> alphaKeys;

    bool IsIdentity() const { return colorKeys.empty() && alphaKeys.empty(); }
    Color Evaluate(float t) const {
        Color c = Color::white;
        if (!colorKeys.empty()) {
            c = colorKeys.back().color;
            if (t <= colorKeys.front().time) {
                c = colorKeys.front().color;
            } else {
                for (size_t i = 1; i < colorKeys.size(); ++i) {
                    if (t <= colorKeys[i].time) {
                        const GradientColorKey& a = colorKeys[i - 1];
                        const GradientColorKey& b = colorKeys[i];
                        float span = b.time - a.time;
                        c = Color::Lerp(a.color, b.color, span > 0.0f ? (t - a.time) / span : 1.0f);
                        break;
                    }
                }
            }
        }
        c.a = 1.0f;
        if (!alphaKeys.empty()) {
            c.a = alphaKeys.back().alpha;
            if (t <= alphaKeys.front().time) {
                c.a = alphaKeys.front().alpha;
            } else {
                for (size_t i = 1; i < alphaKeys.size(); ++i) {
                    if (t <= alphaKeys[i].time) {
                        const GradientAlphaKey& a = alphaKeys[i - 1];
                        const GradientAlphaKey& b = alphaKeys[i];
                        float span = b.time - a.time;
                        c.a = span > 0.0f ? a.alpha + (b.alpha - a.alpha) * (t - a.time) / span : b.alpha;
                        break;
                    }
                }
            }
        }
        return c;
    }
    void Sort() {
        std::stable_sort(colorKeys.begin(), colorKeys.end(),
                         [](const GradientColorKey& a, const GradientColorKey& b) { return a.time < b.time; });
        std::stable_sort(alphaKeys.begin(), alphaKeys.end(),
                         [](const GradientAlphaKey& a, const GradientAlphaKey& b) { return a.time < b.time; });
    }

    static void Describe(Fields<ParticleGradient>& f) {
        f.Add("colorKeys", &ParticleGradient::colorKeys).Add("alphaKeys", &ParticleGradient::alphaKeys);
    }
};

}  // namespace engine
