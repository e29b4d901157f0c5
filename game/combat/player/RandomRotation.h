// RandomRotation: a restless turn about the screen normal — the object keeps turning
// towards a random angle within ±MaxAngle, covering the share Speed of the remaining
// turn each frame, and picks a new angle once it is close. The fourth sub ship sprays
// its fire with it from level 10; at Speed 0 it stands still.
//
// What must stay true: with Speed 0 the rotation is never touched; draws go through
// the game's one random generator.
#pragma once

#include "engine/core/Component.h"

namespace game {

class RandomRotation : public engine::Behaviour {
public:
    /// Share of the remaining turn covered per frame (0 stands still).
    float Speed = 0.0f;
    /// Largest angle either way, degrees.
    float MaxAngle = 25.0f;

    void Update() override;

private:
    float _targetAngle = 0.0f;
};

}  // namespace game
