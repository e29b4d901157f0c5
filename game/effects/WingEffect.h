// WingEffect: flaps four wings about the screen normal, each to its own angle and back
// over FLAP_TIME, for as long as it lives: the inner pair to ±INNER_ANGLE, the outer
// pair to ±OUTER_ANGLE (left wings positive, right wings negative).
#pragma once

#include "engine/core/Object.h"
#include "game/app/BaseController.h"

namespace game {

class WingEffect : public BaseController {
public:
    engine::Ref<engine::Transform> WingL1, WingL2, WingR1, WingR2;

    void Start() override;

    static constexpr float INNER_ANGLE = 5.0f;
    static constexpr float OUTER_ANGLE = 15.0f;
    static constexpr float FLAP_TIME = 1.0f;
};

}  // namespace game
