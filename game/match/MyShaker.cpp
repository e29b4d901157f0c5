/*
 * Adds fading random jolts to the object's local position while Update eases it back to a stored
 * rest point. Each shake is its own coroutine and offsets the current position instead of setting
 * one, so it works alongside the easing.
 */
#include "game/match/MyShaker.h"

#include "engine/core/ComponentType.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace game {

QV_COMPONENT(MyShaker, BaseController) { f.Add("ReturnToNormalSpeed", &MyShaker::ReturnToNormalSpeed); }

void MyShaker::Start() {
    BaseController::Start();
    _startPosition = transform()->localPosition();
    _started = true;
}

void MyShaker::Update() {
    engine::Transform* t = transform();
    // Each step covers a share of the distance left: a 0.02 s frame at speed 8 covers 16 % of it.
    t->SetLocalPosition(
        engine::Vector3::Lerp(t->localPosition(), _startPosition, engine::Time::deltaTime * ReturnToNormalSpeed));
}

void MyShaker::Shake(float force, float duration, float damper) {
    if (!_started) {
        // A shake before the first frame must not move the rest position.
        _startPosition = transform()->localPosition();
        _started = true;
    }
    StartCoroutine(Shaking(force, duration, damper));
}

engine::Routine MyShaker::Shaking(float force, float duration, float damper) {
    // The end is inclusive, so even a zero duration gives one jolt.
    for (float t = 0.0f; t <= duration; t += engine::Time::deltaTime) {
        engine::Transform* self = transform();
        const engine::Vector3 jolt{engine::Random::Range(-force, force), engine::Random::Range(-force, force), 0.0f};
        self->SetLocalPosition(self->localPosition() + jolt);
        force *= damper;
        co_await engine::NextFrame();
    }
}

}  // namespace game
