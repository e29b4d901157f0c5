// Boss4: a rail fortress. Its gun pod (part 6) runs to and fro along the rail across its
// front (the patrol points SubLine), while the eye (part 1) and the pod are sealed for the
// entrance and every gun holds fire. When the entrance ends the eye and the pod open, and
// the eye, the deck turrets (parts 2 and 3) and the pod restart their guns. Breaking the
// pod runs out the tower cannons (parts 4 and 5) a second later.
//
// The patrol: the pod goes to SubLine[1], [2], [1], [0] and round again, each run taking
// _timeMove seconds and each followed by a halt of _timeMove; once the pod is gone the
// patrol keeps its beat and moves nothing.
//
// What must stay true: the tower cannons come once, only after part 6 has died; the pod
// patrols from the start, sealed or not; part 6 rides no skeleton slot (its patrol places it).
#pragma once

#include <vector>

#include "engine/core/Object.h"
#include "engine/routine/Routine.h"
#include "game/bosses/Boss.h"

namespace engine {
class Transform;
}

namespace game {

class Boss4 : public Boss {
public:
    // The fight's timings and the patrol's order, defined beside the routines that use them (Boss4.cpp).
    static const float ENTRANCE_TIME;
    static const float CANNONS_DELAY;
    static const int PATROL_ORDER[4];
    /// The part that patrols.
    static const int PATROL_PART;

    /// Patrol points of part 6, in the boss's own space (its local positions are read).
    std::vector<engine::Ref<engine::Transform>> SubLine;
    /// Seconds of each run between two patrol points, and of the halt after it.
    float _timeMove = 1.5f;

    /// Hides parts 4 and 5, seals parts 1 and 6, holds fire, starts the patrol and the
    /// entrance and hangs the tower cannons on part 6.
    void Start() override;

private:
    engine::Routine Entrance();
    engine::Routine Cannons();
    engine::Routine Patrol();
};

}  // namespace game
