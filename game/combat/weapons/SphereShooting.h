// SphereShooting: shots outward from the shooter's centre through each muzzle — a
// staggered stream (TimeDelay apart, each turned DeltaDegree more), a burst at one
// random downward angle (RandomAngle), or an orb ring: a shots around the full circle,
// each repeated NumBulletOrb times (IsOrb). Shots leave from where the muzzle was when
// they were scheduled (IsStraight) or from where it is at launch.
#pragma once

#include "engine/core/Object.h"
#include "engine/math/Vector.h"
#include "engine/routine/Routine.h"
#include "game/combat/weapons/CharacterShooting.h"

namespace game {

class SphereShooting : public CharacterShooting {
public:
    bool RandomAngle = false;
    float TimeDelay = 0.1f;
    /// TimeDelay becomes a tenth of the fire interval.
    bool DelayFolowFirerate = false;
    bool IsStraight = true;
    float DeltaDegree = 0.0f;
    bool IsOrb = false;
    int32_t NumBulletOrb = 2;
    float DelayGun = 0.0f;

    void MakeAShot(engine::Transform* gun, int indexGun) override;

private:
    engine::Routine Shot(engine::Ref<engine::Transform> gun, float delay, float r, bool sound);
};

}  // namespace game
