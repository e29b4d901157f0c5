// Boss3: a mantis that fights with its forelimbs. It comes in holding fire with every part
// hidden; when the entrance ends its head cannon (part 1) and shoulder turrets (parts 4
// and 5) open up. Breaking the head unfolds the claws (parts 6 and 7), which swing for
// ever, each to its own side and back, so what they throw sweeps across the screen.
// Only when both shoulder turrets are broken do the back emitters (parts 2 and 3) rise.
//
// The swing: a claw's living body turns SWING_ANGLE outward over SWING_OUT_TIME, comes
// back over SWING_BACK_TIME with an overshoot (out-back), rests SWING_REST_TIME, again.
//
// What must stay true: parts 2 and 3 come once, only after both 4 and 5 have died,
// whichever dies last and whatever else has died; the claws come once, after part 1.
#pragma once

#include "engine/routine/Routine.h"
#include "game/bosses/Boss.h"

namespace game {

class Boss3 : public Boss {
public:
    // The fight's timings, defined beside the routines that use them (Boss3.cpp).
    static const float ENTRANCE_TIME;
    static const float CLAWS_DELAY;
    static const float EMITTERS_DELAY;
    static const float SWING_ANGLE;
    static const float SWING_OUT_TIME;
    static const float SWING_BACK_TIME;
    static const float SWING_REST_TIME;

    /// Hides every part, holds fire, starts the entrance and hangs the claws on part 1 and
    /// the emitters on parts 4 and 5.
    void Start() override;

private:
    engine::Routine Entrance();
    engine::Routine Claws();
    engine::Routine Emitters();
    /// Swings part `id`'s living body to `angle` degrees and back, for ever.
    engine::Routine Swing(int id, float angle);
};

}  // namespace game
