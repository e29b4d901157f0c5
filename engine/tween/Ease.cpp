#include "engine/tween/Ease.h"

#include <cmath>

namespace engine {

namespace {

constexpr float PI = 3.14159265358979323846f;
// clang-format off
constexpr float BACK = 1.70158f;            // the classic 10% overshoot
constexpr float BACK_IN_OUT = BACK * 1.525f;
constexpr float ELASTIC = 2.0f * PI / 3.0f;  // period 0.3
constexpr float ELASTIC_IN_OUT = 2.0f * PI / 4.5f;  // period 0.45
// clang-format on

float OutBounce(float t) {
    constexpr float n = 7.5625f;
    constexpr float d = 2.75f;
    if (t < 1.0f / d) return n * t * t;
    if (t < 2.0f / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

// In / InOut of the power curves, from the exponent.
float InPow(float t, int p) {
    float r = t;
    for (int i = 1; i < p; ++i) r *= t;
    return r;
}
float OutPow(float t, int p) { return 1.0f - InPow(1.0f - t, p); }
// For p = 2, t = 0.25 gives 0.5 * 0.5 * 0.5 = 0.125 and t = 0.75 gives 1 - 0.125 = 0.875.
float InOutPow(float t, int p) {
    return t < 0.5f ? InPow(2.0f * t, p) * 0.5f : 1.0f - InPow(2.0f - 2.0f * t, p) * 0.5f;
}

}  // namespace

// A NaN progress also yields 0, because the negated comparison below is true for it.
float Evaluate(Ease ease, float t) {
    // The end points are exact for every curve, whatever rounding the formulas have.
    if (!(t > 0.0f)) return 0.0f;
    if (t >= 1.0f) return 1.0f;
    switch (ease) {
        // clang-format off
        case Ease::Linear: return t;
        case Ease::InSine: return 1.0f - std::cos(t * PI * 0.5f);
        case Ease::OutSine: return std::sin(t * PI * 0.5f);
        case Ease::InOutSine: return -(std::cos(PI * t) - 1.0f) * 0.5f;
        case Ease::InQuad: return InPow(t, 2);
        case Ease::OutQuad: return OutPow(t, 2);
        case Ease::InOutQuad: return InOutPow(t, 2);
        case Ease::InCubic: return InPow(t, 3);
        case Ease::OutCubic: return OutPow(t, 3);
        case Ease::InOutCubic: return InOutPow(t, 3);
        case Ease::InQuart: return InPow(t, 4);
        case Ease::OutQuart: return OutPow(t, 4);
        case Ease::InOutQuart: return InOutPow(t, 4);
        case Ease::InQuint: return InPow(t, 5);
        case Ease::OutQuint: return OutPow(t, 5);
        case Ease::InOutQuint: return InOutPow(t, 5);
        // At t = 0 this formula gives 2^-10, about 0.001, so the early return is what makes the
        // start exact.
        case Ease::InExpo: return std::exp2(10.0f * t - 10.0f);
        case Ease::OutExpo: return 1.0f - std::exp2(-10.0f * t);
        case Ease::InOutExpo:
            return t < 0.5f ? std::exp2(20.0f * t - 10.0f) * 0.5f : (2.0f - std::exp2(-20.0f * t + 10.0f)) * 0.5f;
        case Ease::InCirc: return 1.0f - std::sqrt(1.0f - t * t);
        case Ease::OutCirc: return std::sqrt(1.0f - (t - 1.0f) * (t - 1.0f));
        case Ease::InOutCirc:
            return t < 0.5f ? (1.0f - std::sqrt(1.0f - 4.0f * t * t)) * 0.5f
                            : (std::sqrt(1.0f - (2.0f - 2.0f * t) * (2.0f - 2.0f * t)) + 1.0f) * 0.5f;
        // The 10.75 puts the sine at -1 when t = 1 (-0.75 * 2 * PI / 3 = -PI / 2), so the curve
        // lands on 1.
        case Ease::InElastic: return -std::exp2(10.0f * t - 10.0f) * std::sin((10.0f * t - 10.75f) * ELASTIC);
        case Ease::OutElastic: return std::exp2(-10.0f * t) * std::sin((10.0f * t - 0.75f) * ELASTIC) + 1.0f;
        case Ease::InOutElastic:
            return t < 0.5f ? -(std::exp2(20.0f * t - 10.0f) * std::sin((20.0f * t - 11.125f) * ELASTIC_IN_OUT)) * 0.5f
                            : std::exp2(-20.0f * t + 10.0f) * std::sin((20.0f * t - 11.125f) * ELASTIC_IN_OUT) * 0.5f + 1.0f;
        // Dips to about -0.1 near t = 0.42 before it climbs.
        case Ease::InBack: return (BACK + 1.0f) * t * t * t - BACK * t * t;
        case Ease::OutBack: {
            float u = t - 1.0f;
            return 1.0f + (BACK + 1.0f) * u * u * u + BACK * u * u;
        }
        case Ease::InOutBack: {
            if (t < 0.5f) {
                float u = 2.0f * t;
                return u * u * ((BACK_IN_OUT + 1.0f) * u - BACK_IN_OUT) * 0.5f;
            }
            float u = 2.0f * t - 2.0f;
            return (u * u * ((BACK_IN_OUT + 1.0f) * u + BACK_IN_OUT) + 2.0f) * 0.5f;
        }
        case Ease::InBounce: return 1.0f - OutBounce(1.0f - t);
        case Ease::OutBounce: return OutBounce(t);
        case Ease::InOutBounce:
            return t < 0.5f ? (1.0f - OutBounce(1.0f - 2.0f * t)) * 0.5f : (1.0f + OutBounce(2.0f * t - 1.0f)) * 0.5f;
            // clang-format on
    }
    // Reached only by a value outside the enum, which then acts as Linear.
    return t;
}

const char* EaseName(Ease ease) {
    static constexpr const char* NAMES[] = {
        "Linear",       "InSine",     "OutSine",   "InOutSine", "InQuad",     "OutQuad",   "InOutQuad",   "InCubic",
        "OutCubic",     "InOutCubic", "InQuart",   "OutQuart",  "InOutQuart", "InQuint",   "OutQuint",    "InOutQuint",
        "InExpo",       "OutExpo",    "InOutExpo", "InCirc",    "OutCirc",    "InOutCirc", "InElastic",   "OutElastic",
        "InOutElastic", "InBack",     "OutBack",   "InOutBack", "InBounce",   "OutBounce", "InOutBounce",
    };
    auto i = static_cast<size_t>(ease);
    return i < sizeof(NAMES) / sizeof(NAMES[0]) ? NAMES[i] : "?";
}

}  // namespace engine
