#include "game/bosses/Boss6.h"

#include "engine/core/ComponentType.h"
#include "engine/skeleton/SkeletonAnimation.h"

namespace game {

QV_COMPONENT(Boss6, Boss) {}

void Boss6::Start() {
    Boss::Start();
    HidePartsFrom(1);
    IsShoot = false;
    OnPartsDeath({1, 2, 3, 4, 5}, &Boss6::Rage);
    StartCoroutine(Entrance());
}

/// Seconds of held fire before the rim turrets open.
const float Boss6::ENTRANCE_TIME = 3.0f;

engine::Routine Boss6::Entrance() {
    co_await engine::WaitForSeconds(ENTRANCE_TIME);
    IsShoot = true;
    for (int id = 1; id <= 5; ++id) AppearMainPart(id);
}

/// Seconds from the last rim turret's death to the rage, and from the rage to the spikes.
const float Boss6::RAGE_DELAY = 1.0f;
const float Boss6::SPIKES_DELAY = 1.0f;
/// The body's animation with the petals burst open.
const char* const Boss6::RAGE_ANIMATION = "rage";

engine::Routine Boss6::Rage() {
    co_await engine::WaitForSeconds(RAGE_DELAY);
    if (engine::SkeletonAnimation* body = SkeletonBody.get(); body && body->valid())
        body->state()->SetAnimation(0, RAGE_ANIMATION, true);
    co_await engine::WaitForSeconds(SPIKES_DELAY);
    for (int id = 6; id <= 11; ++id) AppearMainPart(id);
}

}  // namespace game
