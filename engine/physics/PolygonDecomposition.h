// Splitting one closed path (convex or concave) into convex pieces, for the polygon
// collider. Runs only when the path changes, never per step.
//
// What must stay true:
// - The pieces cover exactly the area of a simple polygon: triangulation by ear
//   clipping, then triangles merged across shared diagonals while the merge stays
//   convex (so a convex path comes back as one piece).
// - Input the method cannot honour (fewer than three distinct points, no area, a path
//   that crosses itself) never fails silently: the result says why, and for a crossing
//   path it holds the convex hull so the collider still has a sensible shape.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/math/Vector.h"

namespace engine {

/// Convex pieces of a polygon, their vertices concatenated.
struct ConvexDecomposition {
    /// Vertices of every piece, piece after piece, counter-clockwise.
    std::vector<Vector2> vertices;
    /// Number of vertices of each piece, in order.
    std::vector<uint32_t> counts;
    /// Empty when the path was used as given; otherwise why it was not.
    std::string problem;
};

/// Largest vertex count of one piece (the distance routine indexes vertices by a byte).
inline constexpr uint32_t MAX_PIECE_VERTICES = 64;

/// Decomposes the closed path `points` into convex pieces (see the header comment).
void DecomposePolygon(const std::vector<Vector2>& points, ConvexDecomposition& out);

}  // namespace engine
