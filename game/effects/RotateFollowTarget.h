// RotateFollowTarget: keeps an object's nose (its down axis) turned towards a target —
// by default the player's main ship — easing a share of _rotateSpeed × frame time of
// the way each frame. Without a target it looks for the ship again every
// SEARCH_INTERVAL seconds; SetTarget replaces the target.
//
// What must stay true: a target that is destroyed reads as none; nothing turns then.
#pragma once

#include "engine/core/Object.h"
#include "game/app/BaseController.h"

namespace game {

class RotateFollowTarget : public BaseController {
public:
    engine::Ref<engine::Transform> _target;
    float _rotateSpeed = 2.0f;
    /// Seconds since the last search for the ship.
    float _time = 0.0f;

    void Start() override;
    void Update() override;
    void SetTarget(engine::Transform* target) { _target = target; }
    /// The counter-clockwise angle from straight down to `to` as seen from `from`, in [0, 360).
    static float AngleTo(engine::Vector3 from, engine::Vector3 to);

    static constexpr float SEARCH_INTERVAL = 1.0f;

private:
    void FindShip();
};

}  // namespace game
