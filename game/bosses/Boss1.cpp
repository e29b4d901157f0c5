#include "game/bosses/Boss1.h"

#include "engine/core/ComponentType.h"

namespace game {

QV_COMPONENT(Boss1, Boss) {}

void Boss1::Start() {
    Boss::Start();
    HidePart(5);
    HidePart(6);
    SetPartCollider(4, false);
    OnPartDeath(4, &Boss1::SecondStage);
    StartCoroutine(Entrance());
}

/// Seconds from the start to the end of the entrance.
const float Boss1::ENTRANCE_TIME = 4.0f;

engine::Routine Boss1::Entrance() {
    co_await engine::WaitForSeconds(ENTRANCE_TIME);
    ResetPartGun(2);
    ResetPartGun(3);
    SetPartCollider(4, true);
}

/// Seconds from the core's death to the launchers.
const float Boss1::SECOND_STAGE_DELAY = 1.0f;

engine::Routine Boss1::SecondStage() {
    co_await engine::WaitForSeconds(SECOND_STAGE_DELAY);
    for (int id : {5, 6}) AppearMainPart(id);
}

}  // namespace game
