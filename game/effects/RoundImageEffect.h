// RoundImageEffect: runs GoEffect round a loop of way points at a constant Speed (local
// units per second): it starts on the first point, visits the others in order, and
// starts over from the first, forever. Each leg lasts its length / Speed.
//
// What must stay true: fewer than two points, or a Speed of 0 or less, moves nothing.
#pragma once

#include <vector>

#include "engine/core/Object.h"
#include "engine/tween/Tween.h"
#include "game/app/BaseController.h"

namespace game {

class RoundImageEffect : public BaseController {
public:
    engine::Ref<engine::Transform> GoEffect;
    float Speed = 100.0f;
    std::vector<engine::Ref<engine::Transform>> ListPoints;

    void Start() override;

private:
    void Lap();
};

}  // namespace game
