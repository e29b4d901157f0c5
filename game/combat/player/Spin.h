// Spin: turns its object about the screen normal at a steady rate — the super-mode aura,
// the cores' glow and shields, the drone's spraying ring. Game time, so it stands still
// while the match is frozen.
#pragma once

#include "engine/core/Component.h"

namespace game {

class Spin : public engine::Behaviour {
public:
    /// Degrees per second, counter-clockwise (negative turns clockwise).
    float Speed = 90.0f;

    void Update() override;
};

}  // namespace game
