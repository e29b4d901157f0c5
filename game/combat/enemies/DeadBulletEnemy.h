// DeadBulletEnemy: an enemy that takes revenge when it goes — its destruction fires a
// ring of BulletNum bullets from where it was, evenly spaced from a random start angle,
// each with the damage of its first part. The ring goes out however the enemy leaves:
// shot down, or at the end of its path.
//
// What must stay true: the ring is fired once, before the ordinary destruction; an enemy
// without parts or without a bullet template fires nothing.
#pragma once

#include <cstdint>

#include "engine/core/Object.h"
#include "engine/math/Vector.h"
#include "game/combat/enemies/Enemy.h"

namespace engine {
struct Sprite;
}

namespace game {

class DeadBulletEnemy : public Enemy {
public:
    /// Picture given to the ring's bullets (optional).
    const engine::Sprite* BulletSprite = nullptr;
    /// The bullet template.
    engine::Ref<engine::GameObject> BulletTemplate;
    /// Bullets in the ring.
    int32_t BulletNum = 10;

    /// The ring, then the ordinary destruction.
    void Destruction() override;
    /// Fires the ring from the enemy's position.
    void SpawnButllet();
    /// One bullet at `pos`, turned `rot` degrees about the screen normal.
    void CreateBullet(engine::Vector3 pos, float rot);
};

}  // namespace game
