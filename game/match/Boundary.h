// Boundary: the full-screen touch area of the match. A finger that goes down on it
// (not over the interface, with the ship alive and the match PLAYING) runs the match at
// full speed and starts steering; lifting it stops steering and, while PLAYING, drops
// the match back to slow motion (PlayController::TIME_SCALE_SLOW). A direction held on
// the keys or a game controller (engine::Input::SteerAxis) is a touch too: it begins
// while the match is PLAYING and the ship alive, steers by PlayerMoving::IsKeySteer, and
// letting go slows the match exactly as lifting the finger does. A direction still held
// when a pause ends begins again, at full speed.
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
    /// True while a held direction steers the ship.
    bool keySteering() const { return _keySteering; }

private:
    void UpdateKeySteering();
    bool _pressed = false;  // a press began on the area and has not been released
    bool _keySteering = false;
};

}  // namespace game
