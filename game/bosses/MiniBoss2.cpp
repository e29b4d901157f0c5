#include "game/bosses/MiniBoss2.h"

#include "engine/core/ComponentType.h"

namespace game {

QV_COMPONENT(MiniBoss2, Boss) {}

void MiniBoss2::Start() {
    Boss::Start();
    for (int id = 1; id < static_cast<int>(MainParts.size()); ++id) HidePart(id);
    OnPartsDeath({3, 4}, &MiniBoss2::SecondStage);
    StartCoroutine(Entrance());
}

/// Seconds from the start to the front turrets, and from them to the wingtip emitters.
const float MiniBoss2::ENTRANCE_TIME = 2.0f;
const float MiniBoss2::PAIR_DELAY = 0.5f;

engine::Routine MiniBoss2::Entrance() {
    co_await engine::WaitForSeconds(ENTRANCE_TIME);
    for (int id : {3, 4}) AppearMainPart(id);
    co_await engine::WaitForSeconds(PAIR_DELAY);
    for (int id : {1, 2}) AppearMainPart(id);
}

/// Seconds from the second front turret's death to the hatch batteries.
const float MiniBoss2::SECOND_STAGE_DELAY = 1.0f;

engine::Routine MiniBoss2::SecondStage() {
    co_await engine::WaitForSeconds(SECOND_STAGE_DELAY);
    for (int id : {5, 6}) AppearMainPart(id);
}

}  // namespace game
