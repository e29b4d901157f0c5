/*
 * Turns a box's size and offset into four world-space corners plus a rounding radius, and
 * registers both fields by name.
 */
#include "engine/physics/BoxCollider2D.h"

#include <cmath>

#include "engine/core/ComponentType.h"

namespace engine {

QV_COMPONENT(BoxCollider2D, Collider2D) {
    f.Add("size", &BoxCollider2D::size).Add("edgeRadius", &BoxCollider2D::edgeRadius);
}

void BoxCollider2D::BuildShape(const Affine& m, WorldShape& out) const {
    // Absolute values keep the corners below in counter-clockwise local order even for a negative
    // size.
    float hx = std::fabs(size.x) * 0.5f, hy = std::fabs(size.y) * 0.5f;
    out.AddVertex(ToWorld(m, offset + Vector2{-hx, -hy}));
    out.AddVertex(ToWorld(m, offset + Vector2{hx, -hy}));
    out.AddVertex(ToWorld(m, offset + Vector2{hx, hy}));
    out.AddVertex(ToWorld(m, offset + Vector2{-hx, hy}));
    out.EndPiece(std::fabs(edgeRadius) * MaxScale(m));
}

}  // namespace engine
