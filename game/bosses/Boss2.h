// Boss2: a manta-shaped warlord that fights in two moods. It glides in with its jaws shut
// and only its snout cannon (part 1) showing, holding fire; when the entrance ends the
// snout opens up. Breaking the snout enrages it: a second later the wings spread and the
// jaws open ("anim2") to bare the maw (part 2), and a second after that the wing pods
// (parts 3 and 4) come out.
//
// What must stay true: the maw and the pods come once, only after the snout has died, in
// that order; fire is held for the whole entrance, while the weapons' schedules run on.
#pragma once

#include "engine/routine/Routine.h"
#include "game/bosses/Boss.h"

namespace game {

class Boss2 : public Boss {
public:
    // The fight's timings, defined beside the routines that use them (Boss2.cpp).
    static const float ENTRANCE_TIME;
    static const float MAW_DELAY;
    static const float PODS_DELAY;
    /// The body's animation once the snout is gone.
    static const char* const RAGE_ANIMATION;

    /// Hides parts 2 to the last, holds fire, starts the entrance and hangs the rage on part 1.
    void Start() override;

private:
    engine::Routine Entrance();
    engine::Routine Rage();
};

}  // namespace game
