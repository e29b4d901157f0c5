/*
 * Runs in the late pass so its object settles on where the target ended up this frame.
 */
#include "game/match/paths/FollowTheObject.h"

#include "engine/core/ComponentType.h"
#include "engine/core/Transform.h"

namespace game {

QV_COMPONENT(FollowTheObject, BaseController) {
    f.Add("Smooth", &FollowTheObject::Smooth).Add("Target", &FollowTheObject::Target);
}

void FollowTheObject::LateUpdate() { Follow(); }

void FollowTheObject::Follow() {
    engine::Transform* target = Target.get();
    if (!target) return;
    engine::Vector3 goal = target->position();
    if (Smooth < 0.0f) {
        transform()->SetPosition(goal);
        return;
    }
    // Holding the position as a Vector2 drops z; with Smooth 0.5, x 0 and a goal of 8 give 4, then
    // 6.
    engine::Vector2 here = transform()->position();
    transform()->SetPosition(engine::Vector3(engine::Vector2::Lerp(here, goal, Smooth)));
}

}  // namespace game
