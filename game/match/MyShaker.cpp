#include "game/match/MyShaker.h"

#include "engine/core/ComponentType.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "game/app/ComfortSettings.h"

namespace game {

QV_COMPONENT(MyShaker, BaseController) { f.Add("ReturnToNormalSpeed", &MyShaker::ReturnToNormalSpeed); }

void MyShaker::Start() {
    BaseController::Start();
    _startPosition = transform()->localPosition();
    _started = true;
}

void MyShaker::Update() {
    engine::Transform* t = transform();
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
    for (float t = 0.0f; t <= duration; t += engine::Time::deltaTime) {
        engine::Transform* self = transform();
        // Drawn whatever the setting: the generator is the match's too.
        const float x = engine::Random::Range(-force, force);
        const float y = engine::Random::Range(-force, force);
        const float share = ComfortSettings::Current().ShakeFactor();
        if (share > 0.0f) self->SetLocalPosition(self->localPosition() + engine::Vector3{x * share, y * share, 0.0f});
        force *= damper;
        co_await engine::NextFrame();
    }
}

engine::Vector3 MyShaker::Offset() const {
    if (!_started) return {};
    return transform()->localPosition() - _startPosition;
}

namespace {

engine::Vector3 ShakeOffset(const engine::Camera& camera) {
    const MyShaker* shaker = camera.gameObject()->GetComponent<MyShaker>();
    return shaker ? shaker->Offset() : engine::Vector3{};
}

}  // namespace

engine::Vector3 MyShaker::ScreenToWorldAtRest(const engine::Camera& camera, engine::Vector3 screen) {
    engine::Vector3 p = camera.ScreenToWorldPoint(screen) - ShakeOffset(camera);
    p.z = 0.0f;
    return p;
}

engine::Vector3 MyShaker::WorldToScreenAtRest(const engine::Camera& camera, engine::Vector3 world) {
    return camera.WorldToScreenPoint(world + ShakeOffset(camera));
}

}  // namespace game
