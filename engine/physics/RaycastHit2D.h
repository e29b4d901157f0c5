// The result of a 2D ray cast: which collider the ray met, where, and how far along.
// Pointers are for the current call only; hold a Ref to keep one across frames.
#pragma once

#include "engine/math/Vector.h"

namespace engine {

class Collider2D;
class Transform;

/// One hit of a ray; an empty hit (no collider) converts to false.
struct RaycastHit2D {
    /// The collider hit; null for an empty hit.
    Collider2D* collider = nullptr;
    /// World point where the ray meets the shape (the origin for a ray starting inside).
    Vector2 point;
    /// Surface normal at `point`, facing the ray (the reversed ray direction when starting inside).
    Vector2 normal;
    /// Distance from the origin along the ray.
    float distance = 0.0f;
    /// distance divided by the ray's length; 0 for a ray of unlimited length.
    float fraction = 0.0f;
    /// The hit collider's transform.
    Transform* transform = nullptr;

    /// True when something was hit.
    explicit operator bool() const { return collider != nullptr; }
};

}  // namespace engine
