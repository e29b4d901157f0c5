// FollowTargetBullet2: a homing shot that only steers for a while. After a tracking
// delay drawn at launch (0.15 to 0.3 s) it turns toward its Target until it is
// TimeFollow (1.4 s) old; before, after, and whenever the target is gone or its
// collider is disabled, it flies straight on.
#pragma once

#include "engine/core/Object.h"
#include "engine/math/Vector.h"
#include "game/combat/projectiles/Bullet.h"

namespace game {

class IngameObject;

class FollowTargetBullet2 : public Bullet {
public:
    engine::Ref<game::IngameObject> Target;
    engine::Vector3 _dir{};
    float _rotateSpeed = 20.0f;
    /// Age at which it stops steering.
    float TimeFollow = 1.4f;
    float _timeTracking = 0.0f;

    /// Launch: no target yet, a fresh tracking delay.
    void SetInfo(game::MainPart* weaponParrent) override;
    void Update() override;
    void SetTarget(game::IngameObject* target) override { Target = target; }
};

}  // namespace game
