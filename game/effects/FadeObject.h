// FadeObject: pulses its own sprite (or, without one, its image) between its alpha and
// FadeTo, Speed seconds each way, for as long as it lives.
#pragma once

#include "game/app/BaseController.h"

namespace game {

class FadeObject : public BaseController {
public:
    float Speed = 1.0f;
    float FadeTo = 0.0f;

    void Start() override;
};

}  // namespace game
