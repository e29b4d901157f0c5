// SubConeShooting: a fan whose shots follow a running angle that climbs by Angle for
// the first half of the shots and falls back for the second (with a = 4: Angle,
// 2 × Angle, Angle, 0), so a volley sweeps out and back. Flipped muzzles fire the
// mirrored plain fan of the cone; the 180 − r rule and auto-tracking are the cone's.
#pragma once

#include <vector>

#include "engine/core/Object.h"
#include "engine/routine/Routine.h"
#include "game/combat/weapons/CharacterShooting.h"

namespace game {

class SubConeShooting : public CharacterShooting {
public:
    /// Authored for symmetry with the cone; not read.
    bool IsDelay = true;
    float Angle = 12.0f;
    bool IsEnemyShooting = true;
    int32_t NumWave = 1;
    float DelayWave = 0.1f;
    float DelayBullet = 0.04f;
    bool Flip = false;

    void MakeAShot(engine::Transform* gun, int indexGun) override;

    /// The running angles R of one muzzle's volley of `a` shots, in launch order
    /// (shot-major, then wave), into `out`.
    void RunningAngles(int a, std::vector<float>& out) const;

private:
    engine::Routine Shot(engine::Ref<engine::Transform> gun, float delay, float r);
};

}  // namespace game
