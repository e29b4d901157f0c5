// RocketShooting: a homing shots per muzzle, DeltaDelayBullet apart with a little
// random jitter, leaving from around the muzzle in a ±30° spread. An enemy's rockets
// (MainFighterTarget) home on the player's ship; the player's home on the weakest
// enemy and start turned back (−180°), curling round onto it. The first sub ship from
// level 10 fires its advanced rockets (RocketBulletAdvance) instead.
#pragma once

#include "engine/core/Object.h"
#include "engine/routine/Routine.h"
#include "game/combat/weapons/CharacterShooting.h"

namespace game {

class RocketShooting : public CharacterShooting {
public:
    /// The rocket and the advanced rocket (homing projectile templates).
    engine::Ref<engine::GameObject> RocketBullet;
    engine::Ref<engine::GameObject> RocketBulletAdvance;
    /// The rockets home on the player's ship (an enemy's rockets).
    bool MainFighterTarget = false;
    bool BeginReverse = true;
    float DeltaDelayBullet = 0.1f;
    float RandomDelayBullet = 0.03f;
    float DelayGun = 0.0f;

    void MakeAShot(engine::Transform* gun, int indexGun) override;

    /// The launch rotation for a spread draw `k` (−30 to 29).
    float LaunchRotation(int k) const;
    /// The template the part fires now.
    const engine::GameObject* RocketTemplate() const;

private:
    engine::Routine Shot(engine::Ref<engine::Transform> gun, float delay, bool sound);
};

}  // namespace game
