/*
 * Places a circle at the transformed offset, using the absolute radius so a negative one acts like
 * its positive.
 */
#include "engine/physics/CircleCollider2D.h"

#include <cmath>

#include "engine/core/ComponentType.h"

namespace engine {

QV_COMPONENT(CircleCollider2D, Collider2D) { f.Add("radius", &CircleCollider2D::radius); }

void CircleCollider2D::BuildShape(const Affine& m, WorldShape& out) const {
    out.AddCircle(ToWorld(m, offset), std::fabs(radius) * MaxScale(m));
}

}  // namespace engine
