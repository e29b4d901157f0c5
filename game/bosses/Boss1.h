// Boss1: the first campaign boss. Its central core (part 4) is sealed during the
// entrance while the chin turret (part 1) already fires; when the entrance ends the
// wing cannons (parts 2 and 3) restart and the core opens to fire. Destroying the core
// bursts open the two launchers (parts 5 and 6) hidden under the shoulder hatches.
//
// What must stay true: parts 5 and 6 come once, only after part 4 has died; fire is
// never held, so part 1 shoots from the start.
#pragma once

#include "engine/routine/Routine.h"
#include "game/bosses/Boss.h"

namespace game {

class Boss1 : public Boss {
public:
    // The fight's timings, defined beside the routines that use them (Boss1.cpp).
    static const float ENTRANCE_TIME;
    static const float SECOND_STAGE_DELAY;

    /// Hides parts 5 and 6, seals part 4, starts the entrance and hangs the second stage on part 4.
    void Start() override;

private:
    engine::Routine Entrance();
    engine::Routine SecondStage();
};

}  // namespace game
