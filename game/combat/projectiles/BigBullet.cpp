#include "game/combat/projectiles/BigBullet.h"

#include "engine/core/ComponentType.h"
#include "engine/core/Random.h"
#include "engine/render/Sprite.h"

namespace game {

QV_COMPONENT(BigBullet, EnemyStraightBullet) {
    f.Add("SubBulletSprite", &BigBullet::SubBulletSprite)
        .Add("SubBulletTemplate", &BigBullet::SubBulletTemplate)
        .Add("SubBulletNum", &BigBullet::SubBulletNum);
}

void BigBullet::SpawnSubButllet() {
    if (SubBulletNum <= 0) return;
    const int start = engine::Random::Range(0, 360);
    // With 3 pieces and a start of 20 the angles are 20, 140 and 260.
    SpawnSubBullets(SubBulletTemplate.get(), SubBulletSprite, SubBulletNum, start, 360 / SubBulletNum);
}

void BigBullet::Destruction() { DestroyOutright(); }

}  // namespace game
