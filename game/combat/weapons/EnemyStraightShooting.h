// EnemyStraightShooting: a stream of shots straight away from the shooter (its
// rotation + 180 + the muzzle's own turn), TimeDelay apart, from where the muzzle was
// when the stream began (IsStraight) or following it; RandomAngle scatters each shot
// by up to MaxAngle ÷ 2 either way.
#pragma once

#include "engine/core/Object.h"
#include "engine/routine/Routine.h"
#include "game/combat/weapons/CharacterShooting.h"

namespace game {

class EnemyStraightShooting : public CharacterShooting {
public:
    float TimeDelay = 0.1f;
    bool RandomAngle = false;
    int32_t MaxAngle = 30;
    bool IsStraight = true;

    void MakeAShot(engine::Transform* gun, int indexGun) override;

    /// The rotation of a shot through `gun`: the weapon's rotation + 180 + the muzzle's local turn.
    float StreamRotation(const engine::Transform* gun) const;
    /// A scatter offset: a whole number from −(MaxAngle div 2) to MaxAngle div 2 − 1.
    int Scatter() const;

private:
    engine::Routine Shot(engine::Ref<engine::Transform> gun, float delay, float r, bool sound);
};

}  // namespace game
