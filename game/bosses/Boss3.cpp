#include "game/bosses/Boss3.h"

#include "engine/core/ComponentType.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/TransformTweens.h"
#include "game/combat/MainPart.h"

namespace game {

QV_COMPONENT(Boss3, Boss) {}

void Boss3::Start() {
    Boss::Start();
    for (int id = 1; id < static_cast<int>(MainParts.size()); ++id) HidePart(id);
    IsShoot = false;
    OnPartDeath(1, &Boss3::Claws);
    OnPartsDeath({4, 5}, &Boss3::Emitters);
    StartCoroutine(Entrance());
}

/// Seconds of held fire from the start.
const float Boss3::ENTRANCE_TIME = 3.0f;

engine::Routine Boss3::Entrance() {
    co_await engine::WaitForSeconds(ENTRANCE_TIME);
    IsShoot = true;
    for (int id : {1, 4, 5}) AppearMainPart(id);
}

/// Seconds from the head's death to the claws.
const float Boss3::CLAWS_DELAY = 1.0f;

engine::Routine Boss3::Claws() {
    co_await engine::WaitForSeconds(CLAWS_DELAY);
    for (int id : {6, 7}) AppearMainPart(id);
    StartCoroutine(Swing(6, -SWING_ANGLE));
    StartCoroutine(Swing(7, SWING_ANGLE));
}

/// Seconds from the second shoulder turret's death to the emitters.
const float Boss3::EMITTERS_DELAY = 1.0f;

engine::Routine Boss3::Emitters() {
    co_await engine::WaitForSeconds(EMITTERS_DELAY);
    for (int id : {2, 3}) AppearMainPart(id);
}

/// Degrees of a claw's swing, and the seconds of its three beats.
const float Boss3::SWING_ANGLE = 30.0f;
const float Boss3::SWING_OUT_TIME = 0.5f;
const float Boss3::SWING_BACK_TIME = 0.5f;
const float Boss3::SWING_REST_TIME = 0.5f;

engine::Routine Boss3::Swing(int id, float angle) {
    // The living body is looked up once: it lives as long as its part and is hidden with it.
    const MainPart* part = Part(id);
    const engine::Ref<engine::GameObject> body = part ? part->AliveBody : nullptr;
    for (;;) {
        if (engine::GameObject* b = body.get()) engine::DOLocalRotate(b->transform(), {0, 0, angle}, SWING_OUT_TIME);
        co_await engine::WaitForSeconds(SWING_OUT_TIME);
        if (engine::GameObject* b = body.get())
            engine::DOLocalRotate(b->transform(), {0, 0, 0}, SWING_BACK_TIME).SetEase(engine::Ease::OutBack);
        co_await engine::WaitForSeconds(SWING_BACK_TIME + SWING_REST_TIME);
    }
}

}  // namespace game
