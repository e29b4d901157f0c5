// DirectMoving: moves its object steadily along its own up axis (negative speed moves
// it down), in game time. Background tiles scroll with it.
#pragma once

#include "game/app/BaseController.h"

namespace game {

class DirectMoving : public BaseController {
public:
    /// Units per second along the object's up axis.
    float speed = -1.0f;

    void Update() override;
};

}  // namespace game
