#include "engine/skeleton/Curve.h"

#include <cmath>

namespace engine {
namespace {

// One coordinate of the cubic bezier with end points 0 and 1.
float BezierAt(float s, float c1, float c2) {
    float u = 1.0f - s;
    return 3.0f * u * u * s * c1 + 3.0f * u * s * s * c2 + s * s * s;
}

float BezierSlope(float s, float c1, float c2) {
    float u = 1.0f - s;
    return 3.0f * u * u * c1 + 6.0f * u * s * (c2 - c1) + 3.0f * s * s * (1.0f - c2);
}

}  // namespace

float Curve::Evaluate(float t) const {
    if (type == Type::STEPPED || t <= 0.0f) return 0.0f;
    if (t >= 1.0f) return 1.0f;
    if (type == Type::LINEAR) return t;
    // Find the curve parameter s whose x is t: Newton steps, kept inside a bisection
    // bracket so a flat stretch of x (control x at 0 or 1) cannot throw the solve off.
    float lo = 0.0f, hi = 1.0f, s = t;
    for (int i = 0; i < 12; ++i) {
        float x = BezierAt(s, x1, x2) - t;
        if (std::fabs(x) < 1e-6f) break;
        if (x < 0.0f)
            lo = s;
        else
            hi = s;
        float slope = BezierSlope(s, x1, x2);
        float next = slope > 1e-6f ? s - x / slope : -1.0f;
        s = (next > lo && next < hi) ? next : 0.5f * (lo + hi);
    }
    return BezierAt(s, y1, y2);
}

}  // namespace engine
