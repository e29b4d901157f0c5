#include "game/bosses/MiniBoss3.h"

#include "engine/core/ComponentType.h"

namespace game {

QV_COMPONENT(MiniBoss3, Boss) {}

void MiniBoss3::Start() {
    Boss::Start();
    for (int id : {1, 2, 3}) SetPartCollider(id, false);
    IsShoot = false;
    StartCoroutine(Entrance());
}

const float MiniBoss3::ENTRANCE_TIME = 2.0f;

engine::Routine MiniBoss3::Entrance() {
    co_await engine::WaitForSeconds(ENTRANCE_TIME);
    IsShoot = true;
    for (int id : {2, 3, 1}) SetPartCollider(id, true);
}

}  // namespace game
