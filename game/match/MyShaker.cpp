#include "game/match/MyShaker.h"

#include "engine/core/ComponentType.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "game/app/ComfortSettings.h"
#include "game/match/CameraController.h"
#include "game/replay/ReplayGrid.h"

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
    // Through the replay grid and the exact 9:16 shape, not the window's pixels: a touch
    // lands on the same world point in any window and headless, so a match replays.
    const engine::Rect r = camera.pixelRect();
    const float vx = ReplayGrid::SnapViewport(r.width > 0 ? (screen.x - r.x) / r.width : 0.5f);
    const float vy = ReplayGrid::SnapViewport(r.height > 0 ? (screen.y - r.y) / r.height : 0.5f);
    const engine::Vector3 at = camera.transform()->position();
    const float halfH = camera.orthographicSize, halfW = halfH * CameraController::ASPECT;
    engine::Vector3 p =
        engine::Vector3{at.x + (vx - 0.5f) * 2 * halfW, at.y + (vy - 0.5f) * 2 * halfH, 0.0f} - ShakeOffset(camera);
    p.z = 0.0f;
    return p;
}

engine::Vector3 MyShaker::WorldToScreenAtRest(const engine::Camera& camera, engine::Vector3 world) {
    return camera.WorldToScreenPoint(world + ShakeOffset(camera));
}

}  // namespace game
