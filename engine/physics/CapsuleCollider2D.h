// A capsule trigger: a box of `size` whose two ends along `direction` are half discs.
// Under a scale the size is stretched first (x by the x scale, y by the y scale) and
// the capsule built from the stretched size, so its ends stay round.
//
// When the size along `direction` is not longer than across it, there is no straight
// part: the capsule is the circle that fits inside the size.
#pragma once

#include <vector>

#include "engine/core/Fields.h"
#include "engine/physics/Collider2D.h"

namespace engine {

/// Axis along which a capsule is long.
enum class CapsuleDirection2D { Vertical = 0, Horizontal = 1 };

/// A capsule of `size` (local units) centred on the collider's offset.
class CapsuleCollider2D : public Collider2D {
public:
    /// Width and height in local units, before scale; the round ends included.
    Vector2 size{0.5f, 1.0f};
    /// The axis that carries the round ends.
    CapsuleDirection2D direction = CapsuleDirection2D::Vertical;

protected:
    void BuildShape(const Affine& m, WorldShape& out) const override;
};

namespace detail {
/// Templates name the direction "Vertical" or "Horizontal".
template <>
struct EnumNames<CapsuleDirection2D> {
    /// The names templates use, with their values.
    static std::vector<std::pair<std::string, int64_t>> Get() { return {{"Vertical", 0}, {"Horizontal", 1}}; }
};
}  // namespace detail

}  // namespace engine
