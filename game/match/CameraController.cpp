#include "game/match/CameraController.h"

#include "engine/core/ComponentType.h"
#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/render/Camera.h"

namespace game {

QV_COMPONENT(CameraController, BaseController) {
    f.Add("MyShaker", &CameraController::MyShaker).Add("ShakerParameters", &CameraController::ShakerParameters);
}

void CameraController::Start() {
    BaseController::Start();
    _camera = GetComponent<engine::Camera>();
    if (!_camera) _camera = engine::Camera::main();
    if (!MyShaker) MyShaker = _camera ? _camera->GetComponent<game::MyShaker>() : GetComponent<game::MyShaker>();
    RescaleCamera();
    const engine::Camera* cam = _camera.get();
    Height = 2.0f * (cam ? cam->orthographicSize : 6.4f);
    // The view is letterboxed to ASPECT exactly; the window's pixel rounding stays out of play.
    Width = ASPECT * Height;
}

engine::Camera* CameraController::camera() const { return _camera.get(); }

void CameraController::LateUpdate() { RescaleCamera(); }

engine::Rect CameraController::ViewRect(int width, int height) {
    // A screen without area would lead to a division by zero, so it gets the full view.
    if (width <= 0 || height <= 0) return {0, 0, 1, 1};
    // r compares the screen's shape with the field's. A 1080 × 2400 screen gives 0.45 / 0.5625 =
    // 0.8, so the view takes 0.8 of the height and starts at 0.1.
    const float r = (static_cast<float>(width) / static_cast<float>(height)) / ASPECT;
    if (r < 1.0f) return {0.0f, (1.0f - r) / 2.0f, 1.0f, r};  // bars above and below
    return {(1.0f - 1.0f / r) / 2.0f, 0.0f, 1.0f / r, 1.0f};  // bars left and right
}

void CameraController::RescaleCamera() {
    if (engine::Screen::width == ScreenSizeX && engine::Screen::height == ScreenSizeY) return;
    if (engine::Camera* cam = _camera.get()) cam->rect = ViewRect(engine::Screen::width, engine::Screen::height);
    ScreenSizeX = engine::Screen::width;
    ScreenSizeY = engine::Screen::height;
}

void CameraController::Shake(float force) {
    ShakerParameters.Force = force;
    if (game::MyShaker* shaker = MyShaker.get()) shaker->Shake(ShakerParameters);
}

}  // namespace game
