// Boundary: the full-screen touch area of the match. A finger that goes down on it
// (not over the interface, with the ship alive and the match PLAYING) runs the match at
// full speed and starts steering; lifting it stops steering and, while PLAYING, drops
// the match back to slow motion (PlayController::TIME_SCALE_SLOW).
//
// What must stay true: touching the HUD's buttons never changes the time scale; a touch
// during a pause, a hint or the revive offer does nothing; the area is 1.5 × the
// visible area, centred on the screen.
#pragma once

#include "engine/core/Object.h"
#include "engine/math/Vector.h"
#include "game/app/BaseController.h"

namespace engine {
class BoxCollider2D;
}

namespace game {

class Boundary : public BaseController {
public:
    /// Its rectangular trigger.
    engine::Ref<engine::BoxCollider2D> boundareCollider;

    /// Finds the trigger and sizes it.
    void Start() override;
    /// Turns the pointer's presses and releases into touch begins and ends.
    void Update() override;

    /// Sizes the touch area to 1.5 × the visible area.
    void ResizeCollider();
    /// A finger went down at world point `worldPoint`; `overUI` when over an interface element.
    void OnTouchBegan(engine::Vector2 worldPoint, bool overUI);
    /// The finger went up; `overUI` when over an interface element.
    void OnTouchEnded(bool overUI);

private:
    bool _pressed = false;  // a press began on the area and has not been released
};

}  // namespace game
