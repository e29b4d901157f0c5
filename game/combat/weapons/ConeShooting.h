// ConeShooting: a fan of shots from each muzzle, Angle degrees apart around the
// muzzle's rotation (pointing down for enemies, IsEnemyShooting), repeated NumWave
// times DelayWave apart; shots may be staggered (IsDelay, IsRandomDelay) or fired as
// an arrow whose middle leads (IsArrow). A flipped muzzle (Flip, or x scale −1) fires
// the mirrored fan; a muzzle with negative y scale turns each shot to 180 − r. The fan
// narrows to MaxAngle ÷ a when more shots would not fit, and never widens again.
#pragma once

#include "engine/core/Object.h"
#include "engine/routine/Routine.h"
#include "game/combat/weapons/CharacterShooting.h"

namespace game {

class ConeShooting : public CharacterShooting {
public:
    bool IsDelay = true;
    bool IsRandomDelay = true;
    float Angle = 12.0f;
    float MaxAngle = 180.0f;
    /// The part swings to 20° and back at each volley.
    bool IsRotateParent = true;
    bool IsEnemyShooting = true;
    int32_t NumWave = 1;
    float DelayWave = 0.1f;
    float DelayBullet = 0.04f;
    bool Flip = false;
    bool IsArrow = false;

    void OnStartShoot() override;
    void MakeAShot(engine::Transform* gun, int indexGun) override;

    /// Rotation of shot `i` of `a` (before the 180 − r rule), for the current Angle.
    float RotationOf(int a, int i, float muzzleRotation, bool flipped) const;
    /// Delay of shot `i` of `a` in wave `j`; `jitter` is the random part (0 to 0.15 s).
    float DelayOf(int a, int i, int j, float jitter) const;
    /// True for a muzzle that fires the mirrored fan.
    bool IsFlipped(const engine::Transform* gun) const;

    /// Delays from which every shot plays its own firing sound.
    static constexpr float SOUND_PER_SHOT_DELAY = 0.12f;

private:
    engine::Routine Shot(engine::Ref<engine::Transform> gun, float delay, float r, bool sound);
};

}  // namespace game
