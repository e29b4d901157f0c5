// Flamethrower: a flame jet hanging below an enemy part. It stays hidden until the
// weapon of its part opens fire; then the part blinks white as a warning, the flame
// shows WARNING_TIME later and burns for BURN_TIME. While the player's ship is inside
// the flame it is burnt for the part's damage at most once every COOL_DOWN seconds.
//
// What must stay true: the flame reacts to each volley of its part's weapon (it owns
// that weapon's shoot callback); it never hurts more often than its cool-down allows.
#pragma once

#include "engine/core/Object.h"
#include "game/app/BaseController.h"

namespace engine {
class Collider2D;
}

namespace game {

class MainPart;

class Flamethrower : public BaseController {
public:
    /// The part that carries the flame; its weapon's volleys light it, its damage burns.
    engine::Ref<game::MainPart> MainPart;
    /// The contact cool-down, seconds.
    float _time = 0.0f;

    /// Registers Appear with the part's weapon (the part above it when none is authored)
    /// and hides the flame.
    void Start() override;
    void Update() override;
    void OnTriggerEnter2D(engine::Collider2D* other) override;
    void OnTriggerStay2D(engine::Collider2D* other) override;

    /// The warning blink, then WARNING_TIME later the flame for BURN_TIME.
    void Appear();

    /// Seconds between two burns of the ship.
    static constexpr float COOL_DOWN = 0.5f;
    /// Seconds from the volley to the flame, and how long it burns.
    static constexpr float WARNING_TIME = 1.0f;
    static constexpr float BURN_TIME = 3.0f;

private:
    void Burn(engine::Collider2D* other);
};

}  // namespace game
