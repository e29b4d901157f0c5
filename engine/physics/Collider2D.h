// Base of the 2D colliders. Every collider is a trigger: nothing is simulated; the
// collider's shape follows its transform (world position, rotation about z, scale)
// and the physics world reports which colliders touch.
//
// What must stay true:
// - A collider takes part in contacts and queries exactly while it is live (enabled,
//   object active in the hierarchy): it registers with the physics world in OnEnable
//   and leaves it in OnDisable. Every registration is a fresh identity, so a collider
//   disabled and enabled again starts its contacts anew.
// - Authored fields are public and read whenever the shape is rebuilt, so a template,
//   Instantiate or game code writing them directly is always honoured.
#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/math/Affine.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector.h"
#include "engine/physics/ShapeGeometry.h"

namespace engine {

class PhysicsWorld;

/// A trigger shape attached to a GameObject; see the shape kinds for the shapes.
class Collider2D : public Behaviour {
public:
    ~Collider2D() override;

    /// Shift of the shape from the object's origin, in the object's local space.
    Vector2 offset{};
    /// Always treated as true: the world knows only triggers. Kept for templates that name it.
    bool isTrigger = true;

    /// World-space bounding box of the shape as the transform is now.
    Rect bounds() const;
    /// True when the world point lies inside the shape (or on its edge) as the transform is now.
    bool OverlapPoint(Vector2 point) const;

    /// Joins the current physics world (a fresh registration each time).
    void OnEnable() final;
    /// Leaves the physics world; its contacts end at the next step.
    void OnDisable() final;

protected:
    Collider2D() = default;
    /// Writes the shape in world space for the object's local-to-world matrix `m`.
    virtual void BuildShape(const Affine& m, WorldShape& out) const = 0;

    /// The larger absolute scale of the matrix's x and y axes, as seen on screen.
    static float MaxScale(const Affine& m);
    /// The image of a local 2D point under `m`, projected on the screen plane.
    static Vector2 ToWorld(const Affine& m, Vector2 local) {
        return {m.cx.x * local.x + m.cy.x * local.y + m.t.x, m.cx.y * local.x + m.cy.y * local.y + m.t.y};
    }

private:
    friend class PhysicsWorld;
    /// Rebuilds the cached world shape from the transform.
    void Sync() const;

    mutable WorldShape _shape;
    PhysicsWorld* _world = nullptr;  // the world this collider is registered with, if any
    int32_t _slot = -1;              // index in the world's collider list while registered
    uint32_t _serial = 0;            // identity of the current registration
};

}  // namespace engine
