#include "game/combat/projectiles/AutoExploBullet.h"

#include "engine/core/ComponentType.h"
#include "engine/core/Random.h"
#include "engine/render/Sprite.h"

namespace game {

QV_COMPONENT(AutoExploBullet, StraightBullet) {
    f.Add("SubBulletSprite", &AutoExploBullet::SubBulletSprite)
        .Add("SubBulletTemplate", &AutoExploBullet::SubBulletTemplate)
        .Add("SubBulletNum", &AutoExploBullet::SubBulletNum);
}

void AutoExploBullet::Destruction() {
    if (IsDestroy) return;
    if (SubBulletNum > 0) {
        const int start = engine::Random::Range(0, 360);
        // Whole-degree steps: 6 pieces stand 60° apart, while 7 stand 51° apart with a last gap of
        // 54°.
        SpawnSubBullets(SubBulletTemplate.get(), SubBulletSprite, SubBulletNum, start, 360 / SubBulletNum);
    }
    DestroyOutright();
}

}  // namespace game
