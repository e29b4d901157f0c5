// How a timeline moves from one key to the next: straight (linear), holding the
// key's value until the next key (stepped), or along a cubic bezier whose two
// inner control points are authored, the outer ones being (0, 0) and (1, 1).
//
// What must stay true: Evaluate(0) is 0 and Evaluate(1) is 1 for linear and bezier
// (stepped gives 0 until the next key takes over); bezier x control values lie in
// [0, 1] (the loader refuses others), so x grows monotonically and the solve is exact.
#pragma once

namespace engine {

/// The easing of one key segment of a timeline.
struct Curve {
    enum class Type { LINEAR, STEPPED, BEZIER };

    /// How the segment eases.
    Type type = Type::LINEAR;
    /// Inner control points of a bezier curve (x = time fraction, y = value fraction).
    float x1 = 0, y1 = 0, x2 = 1, y2 = 1;

    static Curve Linear() { return {}; }
    static Curve Stepped() { return {Type::STEPPED}; }
    static Curve Bezier(float cx1, float cy1, float cx2, float cy2) { return {Type::BEZIER, cx1, cy1, cx2, cy2}; }

    /// The value fraction at time fraction `t` in [0, 1] of the segment.
    float Evaluate(float t) const;
};

}  // namespace engine
