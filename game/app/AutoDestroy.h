// AutoDestroy: removes its object a fixed time after the object becomes active — the
// explosions, sparks and labels that show once and go. The time runs in game time,
// so an effect freezes with the game; each activation starts the count afresh, and a
// deactivated object is never removed by an earlier count. An object that came from
// the pool is returned to it instead of destroyed.
#pragma once

#include "engine/routine/Routine.h"
#include "game/app/BaseController.h"

namespace game {

class AutoDestroy : public BaseController {
public:
    /// Seconds of game time from activation to removal.
    float DestructionTime = 2.0f;

    /// Starts the count.
    void OnEnable() override;

private:
    engine::Routine DestroyLater();
};

}  // namespace game
