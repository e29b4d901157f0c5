/*
 * Turns a few control points into a dense polyline. Sample pads the points with Extend and then
 * calls Interpolate at even steps of t, so Interpolate expects an array that already has its
 * phantom ends. No state is kept between calls.
 */
#include "game/match/paths/PathCurve.h"

#include <algorithm>
#include <cmath>

namespace game {

// `path` and `out` must be different vectors, since `out` is cleared before `path` is read. Points
// at x 2 and 5 get phantoms at -1 and 8.
void PathCurve::Extend(const std::vector<engine::Vector3>& path, std::vector<engine::Vector3>& out) {
    const size_t n = path.size();
    out.clear();
    if (n < 2) {
        out = path;
        return;
    }
    out.reserve(n + 2);
    out.push_back(path[0] + (path[0] - path[1]));
    out.insert(out.end(), path.begin(), path.end());
    out.push_back(path[n - 1] + (path[n - 1] - path[n - 2]));
    if (path[0] == path[n - 1]) {
        // Closed: the curve passes through the joint as through any other point.
        out[0] = path[n - 2];
        out[n + 1] = path[1];
    }
}

engine::Vector3 PathCurve::Interpolate(const std::vector<engine::Vector3>& q, float t) {
    const int length = static_cast<int>(q.size());
    if (length < 4) return q.empty() ? engine::Vector3{} : q.back();
    const float u = static_cast<float>(length - 3) * t;
    // The clamp keeps s + 3 inside the array. With 6 points and t = 1, u is 3 but s stays 2, so
    // tau is 1 and the result is q[4], the last control point.
    const int s = std::clamp(static_cast<int>(std::floor(u)), 0, length - 4);
    const float tau = u - static_cast<float>(s);
    const engine::Vector3 p0 = q[static_cast<size_t>(s)];
    const engine::Vector3 p1 = q[static_cast<size_t>(s + 1)];
    const engine::Vector3 p2 = q[static_cast<size_t>(s + 2)];
    const engine::Vector3 p3 = q[static_cast<size_t>(s + 3)];
    return 0.5f * (2.0f * p1 + (p2 - p0) * tau + (2.0f * p0 - 5.0f * p1 + 4.0f * p2 - p3) * (tau * tau) +
                   (3.0f * p1 - p0 - 3.0f * p2 + p3) * (tau * tau * tau));
}

void PathCurve::Sample(const std::vector<engine::Vector3>& path, int density, std::vector<engine::Vector3>& out) {
    if (path.size() < 2) {
        out = path;
        return;
    }
    std::vector<engine::Vector3> q;
    Extend(path, q);
    const int count = static_cast<int>(q.size()) * density;
    out.clear();
    out.reserve(static_cast<size_t>(count));
    for (int i = 1; i <= count; ++i) out.push_back(Interpolate(q, static_cast<float>(i) / static_cast<float>(count)));
    // The last sample is the last control point exactly, not a rounding of it.
    out.back() = path.back();
}

}  // namespace game
