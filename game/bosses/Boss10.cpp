#include "game/bosses/Boss10.h"

#include "engine/core/ComponentType.h"

namespace game {

QV_COMPONENT(Boss10, Boss) {}

void Boss10::Start() {
    Boss::Start();
    HidePartsFrom(1);
    IsShoot = false;
    OnFirstPartDeath({1, 2}, &Boss10::WakeEmitters);
    OnPartDeath(3, &Boss10::OpenJaw);
    StartCoroutine(Entrance());
}

/// Seconds of held fire before the heart, the cannons and the eye open.
const float Boss10::ENTRANCE_TIME = 6.0f;

engine::Routine Boss10::Entrance() {
    co_await engine::WaitForSeconds(ENTRANCE_TIME);
    IsShoot = true;
    for (int id = 0; id <= 3; ++id) AppearMainPart(id);
}

engine::Routine Boss10::WakeEmitters() {
    for (int id : {4, 5}) AppearMainPart(id);
    co_return;
}

engine::Routine Boss10::OpenJaw() {
    for (int id : {6, 7}) AppearMainPart(id);
    co_return;
}

}  // namespace game
