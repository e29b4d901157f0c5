// A rectangular trigger: `size` centred on the offset point, turned and scaled with
// the transform (a non-uniform scale stretches it), its corners optionally rounded by
// `edgeRadius`, which grows the box outward like a margin.
#pragma once

#include "engine/physics/Collider2D.h"

namespace engine {

/// A box of `size` (local units) centred on the collider's offset.
class BoxCollider2D : public Collider2D {
public:
    /// Width and height in local units, before scale.
    Vector2 size{1.0f, 1.0f};
    /// Rounding added around the box; scales like a circle's radius.
    float edgeRadius = 0.0f;

protected:
    void BuildShape(const Affine& m, WorldShape& out) const override;
};

}  // namespace engine
