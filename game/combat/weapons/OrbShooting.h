// OrbShooting: fires nothing on its cadence; ActiveShoot (the power core's burst skill)
// sends RING_SHOTS shots 30° apart (a full ring) from the weapon's position.
#pragma once

#include "game/combat/weapons/CharacterShooting.h"

namespace game {

class OrbShooting : public CharacterShooting {
public:
    /// Shots of the ring.
    static constexpr int RING_SHOTS = 12;

    void ActiveShoot() override;
};

}  // namespace game
