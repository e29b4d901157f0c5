#include "game/bosses/Boss2.h"

#include "engine/core/ComponentType.h"
#include "engine/skeleton/SkeletonAnimation.h"

namespace game {

QV_COMPONENT(Boss2, Boss) {}

void Boss2::Start() {
    Boss::Start();
    for (int id = 2; id < static_cast<int>(MainParts.size()); ++id) HidePart(id);
    IsShoot = false;
    OnPartDeath(1, &Boss2::Rage);
    StartCoroutine(Entrance());
}

/// Seconds of held fire from the start.
const float Boss2::ENTRANCE_TIME = 3.0f;

engine::Routine Boss2::Entrance() {
    co_await engine::WaitForSeconds(ENTRANCE_TIME);
    IsShoot = true;
    AppearMainPart(1);
}

/// Seconds from the snout's death to the open jaws, and from them to the pods.
const float Boss2::MAW_DELAY = 1.0f;
const float Boss2::PODS_DELAY = 1.0f;
const char* const Boss2::RAGE_ANIMATION = "anim2";

engine::Routine Boss2::Rage() {
    co_await engine::WaitForSeconds(MAW_DELAY);
    if (engine::SkeletonAnimation* body = SkeletonBody.get(); body && body->state())
        body->state()->SetAnimation(0, RAGE_ANIMATION, true);
    AppearMainPart(2);
    co_await engine::WaitForSeconds(PODS_DELAY);
    for (int id : {3, 4}) AppearMainPart(id);
}

}  // namespace game
