/*
 * Makes a shot weave by steering it toward a point whose x changes sign on a timer. SetInfo resets
 * point and timer together, so both start in step at each launch.
 */
#include "game/combat/projectiles/SinBullet.h"

#include "engine/core/ComponentType.h"
#include "engine/core/Time.h"

namespace game {

QV_COMPONENT(SinBullet, Bullet) { f.Add("_rotateSpeed", &SinBullet::_rotateSpeed); }

void SinBullet::SetInfo(MainPart* weaponParrent) {
    Bullet::SetInfo(weaponParrent);
    _timeAlive = 0.0f;
    _target = {-8.0f, -10.0f, 0.0f};
}

void SinBullet::Update() {
    const float dt = engine::Time::deltaTime;
    if (!Step(dt)) return;
    _timeAlive += dt;
    if (_timeAlive > SWING_TIME) {
        // The time beyond SWING_TIME is dropped, so a flip falls on the first frame more than 0.5
        // s after the last.
        _timeAlive = 0.0f;
        _target.x = -_target.x;
    }
    MoveForward(BulletSpeed * dt);
    TurnToward(_target, _rotateSpeed * dt);
}

}  // namespace game
