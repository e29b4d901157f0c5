// RandomRotate: sways at random. After TimeDelay it turns to a z angle drawn from
// [From, To] over Speed seconds, and as soon as a turn ends it starts the next one.
#pragma once

#include "game/app/BaseController.h"

namespace game {

class RandomRotate : public BaseController {
public:
    /// Seconds per turn.
    float Speed = 0.5f;
    /// The range of angles, degrees.
    float From = -10.0f;
    float To = 10.0f;
    /// Seconds before the first turn.
    float TimeDelay = 0.0f;

    void Start() override;

private:
    void Turn(float delay);
};

}  // namespace game
