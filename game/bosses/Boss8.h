// Boss8: the Hive Citadel. Its six arm turrets (parts 1 to 6) open after a long
// entrance, and a second later the top brood chamber of its spine (part 7). The spine
// is a chain: each chamber wrecked opens the one below it (7, 8, 9, 10), and the last
// one opens the three crown emitters (parts 11 to 13) together, all without a wait.
//
// What must stay true: the chain reveals one chamber at a time, in order, and the crown
// only after part 10; a chamber is never shown before the one above it has died.
#pragma once

#include "engine/routine/Routine.h"
#include "game/bosses/Boss.h"

namespace game {

class Boss8 : public Boss {
public:
    // The fight's timings, defined beside the routines that use them (Boss8.cpp).
    static const float ENTRANCE_TIME;
    static const float FIRST_CHAMBER_DELAY;

    /// Hides every part, holds fire, starts the entrance and hangs the chain on parts 7 to 10.
    void Start() override;

private:
    engine::Routine Entrance();
    engine::Routine OpenChamber8();
    engine::Routine OpenChamber9();
    engine::Routine OpenChamber10();
    engine::Routine OpenCrown();
};

}  // namespace game
