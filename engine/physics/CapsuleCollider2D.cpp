/*
 * Builds a capsule in world space as a segment thickened by a radius, or as a circle when no
 * straight part remains.
 */
#include "engine/physics/CapsuleCollider2D.h"

#include <algorithm>
#include <cmath>

#include "engine/core/ComponentType.h"

namespace engine {

QV_COMPONENT(CapsuleCollider2D, Collider2D) {
    f.Add("size", &CapsuleCollider2D::size).Add("direction", &CapsuleCollider2D::direction);
}

void CapsuleCollider2D::BuildShape(const Affine& m, WorldShape& out) const {
    Vector2 center = ToWorld(m, offset);
    Vector2 ax{m.cx.x, m.cx.y}, ay{m.cy.x, m.cy.y};
    float w = std::fabs(size.x) * ax.magnitude();
    float h = std::fabs(size.y) * ay.magnitude();
    bool vertical = direction != CapsuleDirection2D::Horizontal;
    float along = vertical ? h : w, across = vertical ? w : h;
    Vector2 axis = (vertical ? ay : ax).normalized();
    // The round ends count towards the length: at unit scale, size (0.5, 1) standing vertically
    // gives half = 0.25 and radius 0.25, so 1 in total.
    float half = (along - across) * 0.5f;
    if (half <= 0.0f || axis == Vector2{}) {
        out.AddCircle(center, std::min(along, across) * 0.5f);
        return;
    }
    out.AddVertex(center - axis * half);
    out.AddVertex(center + axis * half);
    out.EndPiece(across * 0.5f);
}

}  // namespace engine
