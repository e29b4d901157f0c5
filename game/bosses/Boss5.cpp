#include "game/bosses/Boss5.h"

#include "engine/core/ComponentType.h"

namespace game {

QV_COMPONENT(Boss5, Boss) {}

void Boss5::Start() {
    Boss::Start();
    for (int id = 1; id < static_cast<int>(MainParts.size()); ++id) HidePart(id);
    IsShoot = false;
    OnPartDeath(1, &Boss5::Lance);
    OnPartDeath(3, &Boss5::LeftPod);
    OnPartDeath(4, &Boss5::RightPod);
    StartCoroutine(Entrance());
}

/// Seconds of held fire from the start.
const float Boss5::ENTRANCE_TIME = 3.0f;

engine::Routine Boss5::Entrance() {
    co_await engine::WaitForSeconds(ENTRANCE_TIME);
    IsShoot = true;
    for (int id : {1, 3, 4}) AppearMainPart(id);
}

engine::Routine Boss5::Lance() { return Expose(2); }
engine::Routine Boss5::LeftPod() { return Expose(5); }
engine::Routine Boss5::RightPod() { return Expose(6); }

/// Seconds from a front part's death to what it covered.
const float Boss5::EXPOSE_DELAY = 1.0f;

engine::Routine Boss5::Expose(int id) {
    co_await engine::WaitForSeconds(EXPOSE_DELAY);
    AppearMainPart(id);
}

}  // namespace game
