// BigBullet: a large enemy shot that a player projectile splits into SubBulletNum
// pieces flying (360 div n)° apart from a random start angle, each with an n-th of the
// weapon's damage. It is destroyed, never pooled, and does not split when it merely
// times out or is cleared.
#pragma once

#include "engine/core/Object.h"
#include "game/combat/projectiles/EnemyStraightBullet.h"

namespace engine {
class GameObject;
struct Sprite;
}  // namespace engine

namespace game {

class BigBullet : public EnemyStraightBullet {
public:
    /// Picture of the pieces (optional) and their template.
    const engine::Sprite* SubBulletSprite = nullptr;
    engine::Ref<engine::GameObject> SubBulletTemplate;
    int32_t SubBulletNum = 3;

    /// Splits into SubBulletNum pieces (nothing once removed).
    void SpawnSubButllet();
    /// Destroyed outright; no split.
    void Destruction() override;
};

}  // namespace game
