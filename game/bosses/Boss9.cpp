#include "game/bosses/Boss9.h"

#include "engine/core/ComponentType.h"

namespace game {

QV_COMPONENT(Boss9, Boss) {}

void Boss9::Start() {
    Boss::Start();
    HidePartsFrom(1);
    IsShoot = false;
    OnFirstPartDeath({1, 2}, &Boss9::BareInnerTurrets);
    OnPartDeath(6, &Boss9::BareLeftShield);
    OnPartDeath(7, &Boss9::BareRightShield);
    OnPartDeath(8, &Boss9::BareLeftLance);
    OnPartDeath(9, &Boss9::BareRightLance);
    StartCoroutine(Entrance());
}

/// Seconds of held fire before the first parts open.
const float Boss9::ENTRANCE_TIME = 8.0f;

engine::Routine Boss9::Entrance() {
    co_await engine::WaitForSeconds(ENTRANCE_TIME);
    IsShoot = true;
    for (int id = 1; id <= 5; ++id) AppearMainPart(id);
}

engine::Routine Boss9::BareInnerTurrets() {
    for (int id : {6, 7}) AppearMainPart(id);
    co_return;
}

engine::Routine Boss9::BareLeftShield() {
    AppearMainPart(8);
    co_return;
}

engine::Routine Boss9::BareRightShield() {
    AppearMainPart(9);
    co_return;
}

engine::Routine Boss9::BareLeftLance() {
    AppearMainPart(10);
    co_return;
}

engine::Routine Boss9::BareRightLance() {
    AppearMainPart(11);
    co_return;
}

}  // namespace game
