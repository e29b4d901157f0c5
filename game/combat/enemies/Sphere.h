// Sphere: an enemy whose part 0 spins (the saucer's ring) at SpeedRotate degrees per
// second about the screen normal, whatever the enemy itself does.
//
// What must stay true: only part 0 turns, and only while it exists.
#pragma once

#include "game/combat/enemies/Enemy.h"

namespace game {

class Sphere : public Enemy {
public:
    /// Degrees per second part 0 turns.
    float SpeedRotate = 10;

    /// Turns part 0 by SpeedRotate × Δt.
    void Update() override;
};

}  // namespace game
