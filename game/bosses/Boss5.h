// Boss5: a bulwark that is peeled like armour. It comes in holding fire with every part
// hidden; when the entrance ends its bow cannon (part 1) and its two side turrets (parts
// 3 and 4) open up. Each of them, broken, exposes what was behind it a second later: the
// bow cannon the lance (part 2), the left turret the left pod (part 5), the right turret
// the right pod (part 6).
//
// What must stay true: each hidden part comes once, only after the part in front of it has
// died, whatever the order of the deaths.
#pragma once

#include "engine/routine/Routine.h"
#include "game/bosses/Boss.h"

namespace game {

class Boss5 : public Boss {
public:
    // The fight's timings, defined beside the routines that use them (Boss5.cpp).
    static const float ENTRANCE_TIME;
    static const float EXPOSE_DELAY;

    /// Hides every part, holds fire, starts the entrance and hangs each hidden part on the
    /// one in front of it.
    void Start() override;

private:
    engine::Routine Entrance();
    engine::Routine Lance();
    engine::Routine LeftPod();
    engine::Routine RightPod();
    /// After EXPOSE_DELAY, reveals part `id`.
    engine::Routine Expose(int id);
};

}  // namespace game
