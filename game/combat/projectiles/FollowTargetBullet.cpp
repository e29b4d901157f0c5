/*
 * Flies a homing shot frame by frame: the base Step decides whether the frame goes on, then the
 * shot moves ahead and turns toward a point taken from its target or from the fallback. SetInfo
 * clears the target at launch, so SetTarget has to come after it.
 */
#include "game/combat/projectiles/FollowTargetBullet.h"

#include "engine/core/ComponentType.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider2D.h"
#include "game/combat/IngameObject.h"

namespace game {

QV_COMPONENT(FollowTargetBullet, Bullet) {
    f.Add("_rotateSpeed", &FollowTargetBullet::_rotateSpeed).Add("IsDirection", &FollowTargetBullet::IsDirection);
}

bool FollowTargetBullet::IsTrackable(const IngameObject* target) {
    if (!target || target->IsDestroying()) return false;
    const engine::Collider2D* collider = target->OwnCollider.get();
    return collider && collider->enabled();
}

void FollowTargetBullet::SetInfo(MainPart* weaponParrent) {
    Bullet::SetInfo(weaponParrent);
    Target.Reset();
    _timeTracking = engine::Random::Range(0.0f, 0.15f);
}

void FollowTargetBullet::Update() {
    const float dt = engine::Time::deltaTime;
    if (!Step(dt)) return;
    const float step = BulletSpeed * dt;
    // During the delay the shot moves without turning, even when it has a target: with a delay of
    // 0.1, age 0.05 only moves and age 0.1 steers.
    if (TimeLife < _timeTracking) {
        MoveForward(step);
        return;
    }
    const IngameObject* target = Target.get();
    if (IsTrackable(target)) {
        _dir = target->transform()->position();
    } else if (IsDirection) {
        MoveForward(step);
        return;
    } else {
        _dir = FALLBACK_POINT;
    }
    // The move comes before the turn, so a new heading takes effect in the next frame's step.
    MoveForward(step);
    TurnToward(_dir, _rotateSpeed * dt);
}

}  // namespace game
