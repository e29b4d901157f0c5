// An orthographic camera looking down the z axis at the 2D world. Its size is half
// the visible height in world units (6.4 shows the 12.8 units of the reference
// canvas); `rect` is the normalised part of the game view it draws into, which the
// game narrows to keep a 9:16 frame with black bars on other shapes.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector.h"
#include "engine/render/Renderer.h"

namespace engine {

enum class CameraClearFlags { SolidColor, Nothing };

class Camera : public Behaviour {
public:
    float orthographicSize = 6.4f;
    /// Normalised viewport inside the game view (origin bottom-left).
    Rect rect{0, 0, 1, 1};
    Color backgroundColor = Color::black;
    CameraClearFlags clearFlags = CameraClearFlags::SolidColor;
    /// Cameras draw in increasing depth.
    float depth = 0;
    /// Bit mask of object layers this camera draws.
    int cullingMask = -1;

    /// The camera tagged "MainCamera", else the first live camera; null if none.
    static Camera* main();
    /// Live cameras, in the order they became live.
    static const std::vector<Camera*>& allLive() { return s_live; }

    void OnEnable() override;
    void OnDisable() override;

    /// Width over height of the camera's pixel rectangle.
    float aspect() const;
    /// The camera's rectangle in screen pixels (origin bottom-left).
    Rect pixelRect() const;
    Vector3 WorldToScreenPoint(Vector3 world) const;
    Vector3 ScreenToWorldPoint(Vector3 screen) const;
    Vector3 WorldToViewportPoint(Vector3 world) const;
    Vector3 ViewportToWorldPoint(Vector3 viewport) const;
    /// The mapping the renderers use, for an output of the given size.
    WorldToScreen MakeView(int outputWidth, int outputHeight, int offsetX = 0, int offsetY = 0) const;

private:
    static inline std::vector<Camera*> s_live;
};

namespace detail {
template <>
struct EnumNames<CameraClearFlags> {
    static std::vector<std::pair<std::string, int64_t>> Get() { return {{"SolidColor", 0}, {"Nothing", 1}}; }
};
}  // namespace detail

}  // namespace engine
