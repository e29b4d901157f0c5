// FollowTargetBulletAdvance: the homing rocket of the first sub ship from level 10.
// When it is removed it splashes: every enemy within SPLASH_RADIUS (bosses excepted) takes
// its weapon's damage with the OtherHit effect, the enemy it struck included.
#pragma once

#include "engine/core/Object.h"
#include "game/combat/projectiles/FollowTargetBullet.h"

namespace engine {
class GameObject;
}

namespace game {

class FollowTargetBulletAdvance : public FollowTargetBullet {
public:
    /// Effect spawned on each enemy the splash hits.
    engine::Ref<engine::GameObject> OtherHit;

    /// Splash (once, while its weapon exists), then back to the pool.
    void Destruction() override;

    /// Reach of the splash, in world units.
    static constexpr float SPLASH_RADIUS = 1.3f;
};

}  // namespace game
