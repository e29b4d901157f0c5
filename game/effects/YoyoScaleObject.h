// YoyoScaleObject: breathes — scales to ScaleTo in x and y and back, TimeScale
// seconds each way, for as long as it lives. Depth keeps scale 1: a flat scale would
// leave the object's transform without an inverse, and the pointer tests need one.
#pragma once

#include "game/app/BaseController.h"

namespace game {

class YoyoScaleObject : public BaseController {
public:
    float TimeScale = 1.0f;
    float ScaleTo = 1.1f;

    void Start() override;
};

}  // namespace game
