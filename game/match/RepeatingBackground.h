// RepeatingBackground: one tile of an endlessly scrolling background. Once the tile has
// moved a full tile height below the centre it jumps up by two tile heights, so two
// equal tiles stacked one above the other and moving down scroll forever.
//
// What must stay true: the jump is exactly 2 × verticalSize and sets z to 0.
#pragma once

#include "game/app/BaseController.h"

namespace game {

class RepeatingBackground : public BaseController {
public:
    /// Height of one tile, world units.
    float verticalSize = 12.8f;

    void Update() override;
};

}  // namespace game
