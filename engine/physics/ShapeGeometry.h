// World-space shapes of colliders and the exact tests on them.
//
// A shape is a list of convex pieces; each piece is a set of vertices inflated by a
// radius (a circle is one vertex, a capsule or a segment two, a box four, a part of a
// decomposed polygon a few). That is the form the distance routine of Box2D takes, so
// one overlap test serves every pair of shape kinds.
//
// What must stay true:
// - Shapes are rebuilt in place every step: Clear() keeps the buffers' capacity, so a
//   steady step allocates nothing.
// - Touching counts as overlapping, for contacts and for queries alike.
#pragma once

#include <box2d/b2_math.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/math/Vector.h"

namespace engine {

/// Axis-aligned box in world units; edges are inclusive.
struct Aabb {
    float minX = 0.0f;  ///< left edge
    float minY = 0.0f;  ///< bottom edge
    float maxX = 0.0f;  ///< right edge
    float maxY = 0.0f;  ///< top edge

    /// True when the boxes share at least one point.
    bool Overlaps(const Aabb& o) const { return minX <= o.maxX && o.minX <= maxX && minY <= o.maxY && o.minY <= maxY; }
    /// True when `p` lies inside or on the edge.
    bool Contains(Vector2 p) const { return p.x >= minX && p.x <= maxX && p.y >= minY && p.y <= maxY; }
    /// True when all four coordinates are finite numbers.
    bool IsFinite() const {
        return std::isfinite(minX) && std::isfinite(minY) && std::isfinite(maxX) && std::isfinite(maxY);
    }
};

/// One convex piece of a shape: `count` vertices from `first` on, inflated by `radius`.
struct ConvexPiece {
    uint32_t first = 0;   ///< index of the first vertex in the shape
    uint32_t count = 0;   ///< number of vertices, at least 1
    float radius = 0.0f;  ///< inflation, never negative
    Aabb box;             ///< bounds, radius included
};

/// Result of a ray cast against one shape.
struct ShapeRayHit {
    float distance = 0.0f;  ///< from the origin along the ray
    Vector2 point;          ///< where the ray enters the shape
    Vector2 normal;         ///< surface normal there, facing the ray
};

/// A collider's shape in world space.
class WorldShape {
public:
    /// Room for a box, a capsule or a circle from the start (copies too), so the first
    /// step of a pooled collider that was made ready and never stepped allocates nothing.
    WorldShape() { ReserveCommon(); }
    WorldShape(const WorldShape& other)
        : _vertices(other._vertices), _pieces(other._pieces), _pieceStart(other._pieceStart), _bounds(other._bounds) {
        ReserveCommon();
    }
    WorldShape& operator=(const WorldShape&) = default;
    /// Forgets every piece, keeping the buffers.
    void Clear();
    /// Appends a vertex to the piece being built.
    void AddVertex(Vector2 v) { _vertices.push_back(b2Vec2(v.x, v.y)); }
    /// Closes the piece made of the vertices added since the previous one.
    void EndPiece(float radius);
    /// Shorthand for a one-vertex piece.
    void AddCircle(Vector2 center, float radius) {
        AddVertex(center);
        EndPiece(radius);
    }

    /// True for a shape with no piece (it touches nothing).
    bool empty() const { return _pieces.empty(); }
    /// Bounds of every piece together.
    const Aabb& bounds() const { return _bounds; }
    /// The convex pieces, in the order they were built.
    const std::vector<ConvexPiece>& pieces() const { return _pieces; }
    /// The first vertex of a piece of this shape.
    const b2Vec2* vertices(const ConvexPiece& p) const { return _vertices.data() + p.first; }
    /// True for a shape that is a single circle (the fast path of most pairs).
    bool IsCircle() const { return _pieces.size() == 1 && _pieces[0].count == 1; }

private:
    void ReserveCommon() {
        _vertices.reserve(4);
        _pieces.reserve(1);
    }
    std::vector<b2Vec2> _vertices;
    std::vector<ConvexPiece> _pieces;
    uint32_t _pieceStart = 0;
    Aabb _bounds;
};

/// True when the two shapes share at least one point.
bool ShapesOverlap(const WorldShape& a, const WorldShape& b);
/// True when `p` lies inside the shape or on its edge.
bool ShapeContainsPoint(const WorldShape& s, Vector2 p);
/// True when the circle (`center`, `radius`) and the shape share at least one point.
bool ShapeOverlapsCircle(const WorldShape& s, Vector2 center, float radius);
/// Casts a ray from `origin` along the unit vector `dir` up to `maxDistance` (may be
/// infinite). A ray starting inside the shape hits it at distance 0 with the normal
/// facing back along the ray. Returns false when nothing is hit.
bool RayCastShape(const WorldShape& s, Vector2 origin, Vector2 dir, float maxDistance, ShapeRayHit& hit);
/// Entry distance of a ray into a box, or false when it misses within `maxDistance`.
bool RayHitsAabb(const Aabb& box, Vector2 origin, Vector2 dir, float maxDistance);

}  // namespace engine
