/*
 * Turns the polyline into one two-vertex piece per segment, in world space. The points are read
 * again on every shape rebuild, so a point moved with SetPoint counts from the next step or query
 * without any notification.
 */
#include "engine/physics/EdgeCollider2D.h"

#include <cmath>
#include <string>

#include "engine/core/ComponentType.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace engine {

QV_COMPONENT(EdgeCollider2D, Collider2D) {
    f.Add("points", &EdgeCollider2D::points).Add("edgeRadius", &EdgeCollider2D::edgeRadius);
}

void EdgeCollider2D::SetPoint(int index, Vector2 point) {
    if (index < 0 || index >= static_cast<int>(points.size())) {
        Log::Error("EdgeCollider2D on '" + gameObject()->name + "': SetPoint: index " + std::to_string(index) +
                   " is outside 0.." + std::to_string(static_cast<int>(points.size()) - 1));
        return;
    }
    points[static_cast<size_t>(index)] = point;
}

void EdgeCollider2D::BuildShape(const Affine& m, WorldShape& out) const {
    if (points.size() < 2) {
        // Shapes are rebuilt on every step and query, so the flag keeps one short spell from
        // flooding the log. Reaching two points rearms it.
        if (!_reportedShort) {
            _reportedShort = true;
            Log::Warning("EdgeCollider2D on '" + gameObject()->name + "': points: needs at least 2 points, has " +
                         std::to_string(points.size()) + "; it touches nothing");
        }
        return;
    }
    _reportedShort = false;
    // A negative radius counts by its size: -0.1 under scales 2 and 3 gives 0.3.
    float r = std::fabs(edgeRadius) * MaxScale(m);
    Vector2 a = ToWorld(m, offset + points[0]);
    for (size_t i = 1; i < points.size(); ++i) {
        Vector2 b = ToWorld(m, offset + points[i]);
        out.AddVertex(a);
        out.AddVertex(b);
        out.EndPiece(r);
        a = b;
    }
}

}  // namespace engine
