// AutoExploBullet: a player shot that bursts into SubBulletNum pieces (360 div n)°
// apart from a random start angle whenever it is removed — by a hit or by its age.
// It is destroyed, never pooled.
#pragma once

#include "engine/core/Object.h"
#include "game/combat/projectiles/StraightBullet.h"

namespace engine {
class GameObject;
struct Sprite;
}  // namespace engine

namespace game {

class AutoExploBullet : public StraightBullet {
public:
    const engine::Sprite* SubBulletSprite = nullptr;
    engine::Ref<engine::GameObject> SubBulletTemplate;
    int32_t SubBulletNum = 6;

    /// Bursts (once), then is destroyed outright.
    void Destruction() override;
};

}  // namespace game
