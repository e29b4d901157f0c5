/*
 * Sends a shot out and back by changing the sign of its step, without turning it.
 */
#include "game/combat/projectiles/ReturnBullet.h"

#include "engine/core/ComponentType.h"
#include "engine/core/Time.h"

namespace game {

QV_COMPONENT(ReturnBullet, Bullet) {}

void ReturnBullet::Update() {
    const float dt = engine::Time::deltaTime;
    if (!Step(dt)) return;
    const float step = BulletSpeed * dt;
    // With TimeAlive at 4, the shot moves out while TimeLife is below 1 and backward from 1 on.
    MoveForward(TimeLife < TimeAlive * 0.25f ? step : -step);
}

}  // namespace game
