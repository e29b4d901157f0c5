// ExploBullet: a player shot that, fired by the second sub ship (sub ship Id 1) at
// level 10 or more, bursts into SubBulletNum shards at (360 div n) × i + 45° when it
// shows its hit effect. Otherwise an ordinary straight shot, pooled as usual.
#pragma once

#include "engine/core/Object.h"
#include "game/combat/projectiles/StraightBullet.h"

namespace engine {
class GameObject;
struct Sprite;
}  // namespace engine

namespace game {

class ExploBullet : public StraightBullet {
public:
    const engine::Sprite* SubBulletSprite = nullptr;
    engine::Ref<engine::GameObject> SubBulletTemplate;
    int32_t SubBulletNum = 4;

    void EplosionEff(engine::Transform* target) override;
    void EplosionEff(engine::Vector3 pos) override;

    /// True when the weapon that fired it bursts its shots (sub ship Id 1 at level 10 or more).
    bool IsBursting() const;

private:
    void Burst();
};

}  // namespace game
