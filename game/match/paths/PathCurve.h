// PathCurve: the curve every flight path is made of — a uniform Catmull-Rom spline
// (tension one half) through the control points, with a phantom point added before
// the first and after the last so the curve starts and ends on them. Both the path an
// enemy follows (FollowThePath, FOLLOW_DENSITY samples per point) and the preview of an
// authored path (WaveLine, PREVIEW_DENSITY samples per point) sample it here; only the
// density differs.
//
// What must stay true:
// - The phantom ends mirror the neighbour through the end point; a closed path (first
//   control point exactly equal to the last) uses the second-to-last and the second
//   control points instead, so the tangent is continuous through the joint.
// - Samples are Interpolate(Q, i / N) for i = 1..N with N = (n + 2) × density: the start
//   point itself is not a sample, the last sample is exactly the last control point.
// - Fewer than two control points are returned unchanged.
#pragma once

#include <vector>

#include "engine/math/Vector.h"

namespace game {

struct PathCurve {
    /// Samples per point of the extended array: the follower's and the preview's.
    static constexpr int FOLLOW_DENSITY = 10;
    static constexpr int PREVIEW_DENSITY = 5;

    /// The control points with their two phantom ends (n + 2 points); `path` needs n ≥ 2.
    static void Extend(const std::vector<engine::Vector3>& path, std::vector<engine::Vector3>& out);
    /// The point at `t` (0..1) of the spline through the extended array `q` (at least 4 points).
    static engine::Vector3 Interpolate(const std::vector<engine::Vector3>& q, float t);
    /// The sampled curve through `path` at `density` samples per extended point, into `out`
    /// (cleared first); fewer than two points are copied unchanged.
    static void Sample(const std::vector<engine::Vector3>& path, int density, std::vector<engine::Vector3>& out);
};

}  // namespace game
