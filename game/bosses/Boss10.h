// Boss10: the Sovereign, the last campaign boss. After its entrance its heart (part 0,
// the body itself, which cannot be destroyed) opens fire together with the two siege
// cannons and the great eye (parts 1 to 3). The first siege cannon lost wakes the
// shoulder laser emitters (parts 4 and 5); the eye's death opens the jaw's fang
// cannons (parts 6 and 7). No phase waits.
//
// What must stay true: parts 4 and 5 come once, at the first death of parts 1 and 2;
// parts 6 and 7 only after part 3 has died. The heart has no hit points, so it never
// keeps the Sovereign alive: it falls silent when every other part has fallen.
#pragma once

#include "engine/routine/Routine.h"
#include "game/bosses/Boss.h"

namespace game {

class Boss10 : public Boss {
public:
    // The fight's timings, defined beside the routines that use them (Boss10.cpp).
    static const float ENTRANCE_TIME;

    /// Hides parts 1 to the last, holds fire, starts the entrance and hangs both phases.
    void Start() override;

private:
    engine::Routine Entrance();
    engine::Routine WakeEmitters();
    engine::Routine OpenJaw();
};

}  // namespace game
