// MiniBoss3, the Trident: a mini-boss that cannot be touched while it comes in. At the
// start its three guns (the centre cannon, part 1, and the prong turrets, parts 2 and
// 3) have their colliders off and it holds fire; ENTRANCE_TIME later it opens fire and
// the colliders come on. Nothing is hidden.
//
// What must stay true: projectiles pass through parts 1 to 3 during the entrance.
#pragma once

#include "engine/routine/Routine.h"
#include "game/bosses/Boss.h"

namespace game {

class MiniBoss3 : public Boss {
public:
    /// Seconds of the untouchable, silent entrance (defined in MiniBoss3.cpp).
    static const float ENTRANCE_TIME;

    /// Colliders of parts 1 to 3 off, fire held, the entrance started.
    void Start() override;

private:
    engine::Routine Entrance();
};

}  // namespace game
