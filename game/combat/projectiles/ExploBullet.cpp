/*
 * Ties the burst to the two hit-effect overloads, which Bullet's contact code calls before
 * removing the shot, so running out of age does not burst it. A shot that survives its hits can
 * burst at each one.
 */
#include "game/combat/projectiles/ExploBullet.h"

#include "engine/core/ComponentType.h"
#include "engine/render/Sprite.h"
#include "game/combat/MainPart.h"

namespace game {

QV_COMPONENT(ExploBullet, StraightBullet) {
    f.Add("SubBulletSprite", &ExploBullet::SubBulletSprite)
        .Add("SubBulletTemplate", &ExploBullet::SubBulletTemplate)
        .Add("SubBulletNum", &ExploBullet::SubBulletNum);
}

bool ExploBullet::IsBursting() const {
    const MainPart* weapon = WeaponParrent.get();
    return weapon && weapon->PartInfo.PartType == PartType::SUB && weapon->PartInfo.Id == 1 && weapon->PartLevel >= 10;
}

void ExploBullet::Burst() {
    if (SubBulletNum <= 0 || !IsBursting()) return;
    // Four shards fly at 45, 135, 225 and 315 degrees.
    SpawnSubBullets(SubBulletTemplate.get(), SubBulletSprite, SubBulletNum, 45, 360 / SubBulletNum);
}

void ExploBullet::EplosionEff(engine::Transform* target) {
    // Runs before the base's check for BulletExplo, so shards appear even with no effect template.
    Burst();
    StraightBullet::EplosionEff(target);
}

void ExploBullet::EplosionEff(engine::Vector3 pos) {
    Burst();
    StraightBullet::EplosionEff(pos);
}

}  // namespace game
