/*
 * Turns a polygon collider's path into the convex pieces of its world shape. Both the piece count
 * and the shape building go through Decompose, which keeps the last path and its split in mutable
 * members.
 */
#include "engine/physics/PolygonCollider2D.h"

#include "engine/core/ComponentType.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace engine {

QV_COMPONENT(PolygonCollider2D, Collider2D) { f.Add("points", &PolygonCollider2D::points); }

void PolygonCollider2D::Decompose() const {
    // Comparing the path each step is cheap next to splitting it again.
    if (_decomposed && points == _decomposedPoints) return;
    // The path is remembered even when it proves unusable, so its warning is logged once per
    // change and not on every step.
    _decomposedPoints = points;
    _decomposed = true;
    DecomposePolygon(points, _pieces);
    if (!_pieces.problem.empty()) {
        Log::Warning("PolygonCollider2D on '" + gameObject()->name + "': points: " + _pieces.problem);
    }
}

int PolygonCollider2D::pieceCount() const {
    Decompose();
    return static_cast<int>(_pieces.counts.size());
}

void PolygonCollider2D::BuildShape(const Affine& m, WorldShape& out) const {
    Decompose();
    size_t v = 0;
    for (uint32_t count : _pieces.counts) {
        for (uint32_t i = 0; i < count; ++i) out.AddVertex(ToWorld(m, offset + _pieces.vertices[v++]));
        out.EndPiece(0.0f);
    }
}

}  // namespace engine
