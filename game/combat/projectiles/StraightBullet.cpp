/*
 * Moves the shot ahead by speed times frame time, once Step has let the frame go on.
 */
#include "game/combat/projectiles/StraightBullet.h"

#include "engine/core/ComponentType.h"
#include "engine/core/Time.h"

namespace game {

QV_COMPONENT(StraightBullet, Bullet) {}

void StraightBullet::Update() {
    const float dt = engine::Time::deltaTime;
    if (!Step(dt)) return;
    MoveForward(BulletSpeed * dt);
}

}  // namespace game
