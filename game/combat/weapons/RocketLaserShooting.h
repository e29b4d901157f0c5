// RocketLaserShooting: the rocket tower's aimed burst. A volley lights the aiming beam;
// AIM_TIME later a shots leave the muzzle DelayBullet apart toward where the barrel
// points (±2°), the barrel kicking up RECOIL and back (RECOIL_TIME each way) with each;
// the last shot puts the beam out.
#pragma once

#include "engine/core/Object.h"
#include "engine/math/Vector.h"
#include "engine/routine/Routine.h"
#include "game/combat/weapons/CharacterShooting.h"

namespace game {

class RocketLaserShooting : public CharacterShooting {
public:
    /// The recoiling barrel and the aiming beam.
    engine::Ref<engine::Transform> Gun;
    engine::Ref<engine::GameObject> Laser;
    float DelayBullet = 0.1f;
    /// The barrel's local position, recorded at setup.
    engine::Vector3 OrigilGunPos{};

    /// Records the barrel's rest position and hides the beam.
    void Setup(game::MainPart* weaponParent, game::Character* characterParent) override;
    void MakeAShot(engine::Transform* gun, int indexGun) override;

    /// Seconds the beam aims before the first shot.
    static constexpr float AIM_TIME = 1.0f;
    /// How far the barrel kicks, and how long each way takes.
    static constexpr float RECOIL = 0.15f;
    static constexpr float RECOIL_TIME = 0.05f;

private:
    engine::Routine Shot(engine::Ref<engine::Transform> gun, int index, bool last);
};

}  // namespace game
