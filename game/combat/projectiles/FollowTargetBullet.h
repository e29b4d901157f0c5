// FollowTargetBullet: a homing shot (the player's rockets and seekers). After a short
// tracking delay drawn at launch (0 to 0.15 s) it turns toward its Target each frame.
// When the target is gone or its collider is disabled it falls back: straight on when
// IsDirection is set, else toward the top middle of the world, (0, 10).
#pragma once

#include "engine/core/Object.h"
#include "engine/math/Vector.h"
#include "game/combat/projectiles/Bullet.h"

namespace game {

class IngameObject;

class FollowTargetBullet : public Bullet {
public:
    /// What it homes on; set by the weapon after launch.
    engine::Ref<game::IngameObject> Target;
    /// The point it last steered toward.
    engine::Vector3 _dir{};
    float _rotateSpeed = 20.0f;
    /// Age before it starts to turn.
    float _timeTracking = 0.0f;
    /// Without a target: fly straight on instead of toward (0, 10).
    bool IsDirection = false;

    /// Launch: no target yet, a fresh tracking delay.
    void SetInfo(game::MainPart* weaponParrent) override;
    void Update() override;
    void SetTarget(game::IngameObject* target) override { Target = target; }

    /// The fallback point of a homing shot without target.
    static constexpr engine::Vector3 FALLBACK_POINT{0.0f, 10.0f, 0.0f};
    /// True when `target` can still be homed on: it exists and its collider exists and is enabled.
    static bool IsTrackable(const game::IngameObject* target);
};

}  // namespace game
