// MiniBoss2, the Warden Ray: a mini-boss in two stages. At the start every part is
// hidden and fire is not held. ENTRANCE_TIME later the front turrets (parts 3 and 4)
// are revealed, and PAIR_DELAY after them the wingtip emitters (parts 1 and 2). When
// the second of the front turrets falls, in either order, the hatch batteries (parts 5
// and 6) rise SECOND_STAGE_DELAY later.
//
// What must stay true: parts 5 and 6 come once, only after both parts 3 and 4 died.
#pragma once

#include "engine/routine/Routine.h"
#include "game/bosses/Boss.h"

namespace game {

class MiniBoss2 : public Boss {
public:
    // The fight's timings, defined beside the routines that use them (MiniBoss2.cpp).
    static const float ENTRANCE_TIME;
    static const float PAIR_DELAY;
    static const float SECOND_STAGE_DELAY;

    /// Hides every part, hangs the second stage on parts 3 and 4, starts the entrance.
    void Start() override;

private:
    engine::Routine Entrance();
    engine::Routine SecondStage();
};

}  // namespace game
