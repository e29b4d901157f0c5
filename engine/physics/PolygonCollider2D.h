// A polygon trigger: one closed path of `points` (local units, around the offset),
// convex or concave. The path is split into convex pieces when it first takes shape
// and again whenever it changes; each step only moves the pieces with the transform
// (a non-uniform scale stretches them).
//
// A path that cannot be used as given is reported in the log with the object's name:
// fewer than three distinct points or no area gives no shape (no contacts), a path
// that crosses itself is replaced by its convex hull.
#pragma once

#include <vector>

#include "engine/physics/Collider2D.h"
#include "engine/physics/PolygonDecomposition.h"

namespace engine {

/// A closed polygon of `points` placed at the collider's offset.
class PolygonCollider2D : public Collider2D {
public:
    /// The closed path; the last point joins the first. Defaults to a unit square.
    std::vector<Vector2> points{{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}};

    /// Replaces the path.
    void SetPoints(const std::vector<Vector2>& path) { points = path; }
    /// Number of points of the path.
    int GetTotalPointCount() const { return static_cast<int>(points.size()); }
    /// Number of convex pieces the path splits into (at least 1 for a usable path).
    int pieceCount() const;

protected:
    void BuildShape(const Affine& m, WorldShape& out) const override;

private:
    void Decompose() const;

    mutable std::vector<Vector2> _decomposedPoints;  // the path the pieces were made from
    mutable ConvexDecomposition _pieces;
    mutable bool _decomposed = false;
};

}  // namespace engine
