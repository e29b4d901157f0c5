// FollowTheObject: keeps one object on another — the sub ships, the power core and the
// magnet field ride on the main ship this way. Each frame the object moves a fixed
// share (Smooth) of the remaining way to its target in the screen plane; a negative
// Smooth sticks it to the target exactly.
//
// What must stay true: the step is per frame, not per second (Smooth 0.5 halves the
// remaining distance every frame, whatever the frame time); the z coordinate becomes 0
// while smoothing; without a target nothing moves.
#pragma once

#include "engine/core/Object.h"
#include "game/app/BaseController.h"

namespace engine {
class Transform;
}

namespace game {

class FollowTheObject : public BaseController {
public:
    /// Share of the remaining distance covered each frame (clamped to 0..1); below 0: exact copy.
    float Smooth = 0.5f;
    /// The node to follow.
    engine::Ref<engine::Transform> Target;

    /// One step towards the target, after the target's own update.
    void LateUpdate() override;
    /// The same step, callable directly (the frame's LateUpdate runs it).
    void Follow();
};

}  // namespace game
