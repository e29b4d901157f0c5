/*
 * Homes only within a window of the shot's age, using the same IsTrackable test as
 * FollowTargetBullet. The forward move happens in each frame that Step lets through; age and
 * target decide only about the turn.
 */
#include "game/combat/projectiles/FollowTargetBullet2.h"

#include "engine/core/ComponentType.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "game/combat/IngameObject.h"
#include "game/combat/projectiles/FollowTargetBullet.h"

namespace game {

QV_COMPONENT(FollowTargetBullet2, Bullet) {
    f.Add("_rotateSpeed", &FollowTargetBullet2::_rotateSpeed).Add("TimeFollow", &FollowTargetBullet2::TimeFollow);
}

void FollowTargetBullet2::SetInfo(MainPart* weaponParrent) {
    Bullet::SetInfo(weaponParrent);
    Target.Reset();
    _timeTracking = engine::Random::Range(0.15f, 0.3f);
}

void FollowTargetBullet2::Update() {
    const float dt = engine::Time::deltaTime;
    if (!Step(dt)) return;
    MoveForward(BulletSpeed * dt);
    const IngameObject* target = Target.get();
    // The window includes its start but not its end: with a delay of 0.2 and TimeFollow at 1.4,
    // age 0.2 steers and age 1.4 no longer does.
    if (TimeLife >= _timeTracking && TimeLife < TimeFollow && FollowTargetBullet::IsTrackable(target)) {
        _dir = target->transform()->position();
        TurnToward(_dir, _rotateSpeed * dt);
    }
}

}  // namespace game
