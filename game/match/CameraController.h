// CameraController: fits the portrait play field (of shape ASPECT) into any screen with
// black bars, measures the visible world size that spawners use (Width, Height), and
// shakes the view on explosions through the shaker on the camera.
//
// What must stay true: the camera's view rectangle always keeps the ASPECT shape inside
// the screen, centred, with bars above and below (narrower screens) or left and right
// (wider ones); Width and Height are those of the fitted view. Fitting again for the
// same screen size changes nothing.
#pragma once

#include <cstdint>

#include "engine/core/Object.h"
#include "engine/math/Rect.h"
#include "game/app/BaseController.h"
#include "game/match/MyShaker.h"

namespace engine {
class Camera;
}

namespace game {

class CameraController : public BaseController {
public:
    /// The play field's shape: width over height.
    static constexpr float ASPECT = 9.0f / 16.0f;

    /// Visible world width and height, computed when the camera first starts.
    float Width = 0.0f;
    float Height = 0.0f;
    /// The shaker on the camera.
    engine::Ref<game::MyShaker> MyShaker;
    /// The settings every Shake uses (Force replaced by the caller's).
    game::ShakerParameters ShakerParameters;
    /// The screen size last fitted, pixels (0 before the first fit).
    int32_t ScreenSizeX = 0;
    int32_t ScreenSizeY = 0;

    /// Finds the camera and the shaker; fits the view and measures Width and Height.
    void Start() override;
    /// Fits again when the screen changed size (a window resize).
    void LateUpdate() override;

    /// Fits the camera's view rectangle to the screen (see ViewRect).
    void RescaleCamera();
    /// Shakes the camera with ShakerParameters and force `force`.
    void Shake(float force);

    /// The normalised view rectangle of the field on a screen of `width` × `height` pixels.
    static engine::Rect ViewRect(int width, int height);
    /// The camera it fits, or null.
    engine::Camera* camera() const;

private:
    engine::Ref<engine::Camera> _camera;
};

}  // namespace game
