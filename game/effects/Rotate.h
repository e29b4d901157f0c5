// Rotate: spins about the vertical axis (a coin seen edge-on turning), SPEED degrees
// per second of game time, from the Euler angles it had when it started.
#pragma once

#include "engine/math/Vector.h"
#include "game/app/BaseController.h"

namespace game {

class Rotate : public BaseController {
public:
    /// The Euler angles the object takes; y grows every frame.
    engine::Vector3 angle{0, 0, 0};

    void Start() override;
    void Update() override;

    static constexpr float SPEED = 100.0f;
};

}  // namespace game
