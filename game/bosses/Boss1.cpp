/*
 * Runs the fight as two timed coroutines, one begun at the start and one by the core's death
 * callback; both address their parts by index after waiting, since a part may have died meanwhile.
 */
#include "game/bosses/Boss1.h"

#include "engine/core/ComponentType.h"
#include "game/combat/MainPart.h"

namespace game {

QV_COMPONENT(Boss1, Boss) {}

void Boss1::Start() {
    Boss::Start();
    HidePart(5);
    HidePart(6);
    SetPartCollider(4, false);
    if (MainPart* core = Part(4)) {
        engine::Ref<Boss1> self(this);
        // The core's last damage reaches the boss before this callback runs, so the boss may
        // already be dead here.
        core->DeadCallBack = [self] {
            if (Boss1* boss = self.get(); boss && !boss->IsDead) boss->StartCoroutine(boss->SecondStage());
        };
    }
    StartCoroutine(Entrance());
}

engine::Routine Boss1::Entrance() {
    co_await engine::WaitForSeconds(ENTRANCE_TIME);
    ResetPartGun(2);
    ResetPartGun(3);
    SetPartCollider(4, true);
}

engine::Routine Boss1::SecondStage() {
    co_await engine::WaitForSeconds(SECOND_STAGE_DELAY);
    for (int id : {5, 6}) {
        MainPart* part = Part(id);
        if (!part) continue;
        ScaleMainPart(part->transform());
        ResetPartGun(id);
        part->gameObject()->SetActive(true);
    }
}

}  // namespace game
