/*
 * Moves the shot by the speed Step has just updated, unless Step reports it removed.
 */
#include "game/combat/projectiles/EnemyStraightBullet.h"

#include "engine/core/ComponentType.h"
#include "engine/core/Time.h"

namespace game {

QV_COMPONENT(EnemyStraightBullet, Bullet) {}

void EnemyStraightBullet::Update() {
    const float dt = engine::Time::deltaTime;
    if (!Step(dt)) return;
    MoveForward(BulletSpeed * dt);
}

}  // namespace game
