// Boss6: the Furnace. It comes down with its five rim turrets (parts 1 to 5) sealed
// and silent; once its entrance is over they open and fire. When the last of them is
// wrecked the furnace goes into a rage: the body bursts its petals open, and a second
// later the two bellows spikes and the four petal spikes (parts 6 to 11) come out.
//
// What must stay true: the rage comes once, only after all of parts 1 to 5 are dead,
// whatever their order; parts 6 to 11 are never shown before it.
#pragma once

#include "engine/routine/Routine.h"
#include "game/bosses/Boss.h"

namespace game {

class Boss6 : public Boss {
public:
    // The fight's timings and the rage animation, defined beside the routines that use
    // them (Boss6.cpp).
    static const float ENTRANCE_TIME;
    static const float RAGE_DELAY;
    static const float SPIKES_DELAY;
    static const char* const RAGE_ANIMATION;

    /// Hides every part, holds fire, starts the entrance and hangs the rage on parts 1 to 5.
    void Start() override;

private:
    engine::Routine Entrance();
    engine::Routine Rage();
};

}  // namespace game
