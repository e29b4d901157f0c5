// An edge trigger: an open polyline of `points` (local units, around the offset),
// optionally thickened by `edgeRadius`. It encloses no area: something touches it by
// crossing or reaching one of its segments. Game code moves the points at run time
// (SetPoint / SetPoints write into the existing list, so moving them allocates nothing).
//
// Fewer than two points give no shape; that is reported once in the log.
#pragma once

#include <initializer_list>
#include <vector>

#include "engine/physics/Collider2D.h"

namespace engine {

/// An open polyline of `points` placed at the collider's offset.
class EdgeCollider2D : public Collider2D {
public:
    /// The polyline, in local units around the offset.
    std::vector<Vector2> points{{-0.5f, 0.0f}, {0.5f, 0.0f}};
    /// Thickness around every segment; scales like a circle's radius.
    float edgeRadius = 0.0f;

    /// Replaces the polyline.
    void SetPoints(const std::vector<Vector2>& path) {
        if (&path != &points) points.assign(path.begin(), path.end());
    }
    /// Replaces the polyline from a list written in place, e.g. SetPoints({a, b}).
    void SetPoints(std::initializer_list<Vector2> path) { points.assign(path.begin(), path.end()); }
    /// Moves one point; out-of-range indices are reported and ignored.
    void SetPoint(int index, Vector2 point);
    /// Number of points of the polyline.
    int pointCount() const { return static_cast<int>(points.size()); }
    /// Number of segments of the polyline.
    int edgeCount() const { return points.size() < 2 ? 0 : static_cast<int>(points.size()) - 1; }

protected:
    void BuildShape(const Affine& m, WorldShape& out) const override;

private:
    mutable bool _reportedShort = false;
};

}  // namespace engine
