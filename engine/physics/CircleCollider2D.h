// A circular trigger: `radius` around the offset point. The radius grows with the
// larger absolute x / y scale of the transform, so a circle stays a circle under a
// non-uniform scale.
#pragma once

#include "engine/physics/Collider2D.h"

namespace engine {

/// A circle of `radius` (local units) centred on the collider's offset.
class CircleCollider2D : public Collider2D {
public:
    /// Radius in local units, before scale.
    float radius = 0.5f;

protected:
    void BuildShape(const Affine& m, WorldShape& out) const override;
};

}  // namespace engine
