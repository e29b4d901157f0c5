#include "game/bosses/Boss8.h"

#include "engine/core/ComponentType.h"

namespace game {

QV_COMPONENT(Boss8, Boss) {}

void Boss8::Start() {
    Boss::Start();
    HidePartsFrom(1);
    IsShoot = false;
    OnPartDeath(7, &Boss8::OpenChamber8);
    OnPartDeath(8, &Boss8::OpenChamber9);
    OnPartDeath(9, &Boss8::OpenChamber10);
    OnPartDeath(10, &Boss8::OpenCrown);
    StartCoroutine(Entrance());
}

/// Seconds of held fire before the arms open, and from the arms to the first chamber.
const float Boss8::ENTRANCE_TIME = 5.0f;
const float Boss8::FIRST_CHAMBER_DELAY = 1.0f;

engine::Routine Boss8::Entrance() {
    co_await engine::WaitForSeconds(ENTRANCE_TIME);
    IsShoot = true;
    for (int id = 1; id <= 6; ++id) AppearMainPart(id);
    co_await engine::WaitForSeconds(FIRST_CHAMBER_DELAY);
    AppearMainPart(7);
}

engine::Routine Boss8::OpenChamber8() {
    AppearMainPart(8);
    co_return;
}

engine::Routine Boss8::OpenChamber9() {
    AppearMainPart(9);
    co_return;
}

engine::Routine Boss8::OpenChamber10() {
    AppearMainPart(10);
    co_return;
}

engine::Routine Boss8::OpenCrown() {
    for (int id : {11, 12, 13}) AppearMainPart(id);
    co_return;
}

}  // namespace game
