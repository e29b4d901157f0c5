// Boss9: the Reaper. The longest entrance of the roster: it scythes down silent for
// ENTRANCE_TIME, then opens its blade-tip cannons, prow emitter and shoulder pods
// (parts 1 to 5). The first blade-tip cannon lost bares the two inner blade turrets
// (parts 6 and 7); from there each wreck bares what lies behind it on its own side:
// turret 6 the left shield generator (8), turret 7 the right one (9), generator 8 the
// left lance (10), generator 9 the right lance (11). No phase waits.
//
// What must stay true: parts 6 and 7 come once, at the first death of parts 1 and 2;
// each of parts 8 to 11 only after the part in front of it has died.
#pragma once

#include "engine/routine/Routine.h"
#include "game/bosses/Boss.h"

namespace game {

class Boss9 : public Boss {
public:
    // The fight's timings, defined beside the routines that use them (Boss9.cpp).
    static const float ENTRANCE_TIME;

    /// Hides every part, holds fire, starts the entrance and hangs the blade phases.
    void Start() override;

private:
    engine::Routine Entrance();
    engine::Routine BareInnerTurrets();
    engine::Routine BareLeftShield();
    engine::Routine BareRightShield();
    engine::Routine BareLeftLance();
    engine::Routine BareRightLance();
};

}  // namespace game
