#include "engine/render/Camera.h"

#include <algorithm>
#include <cmath>

#include "engine/core/ComponentType.h"
#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/core/World.h"

namespace engine {

QV_COMPONENT(Camera, Behaviour) {
    f.Add("orthographicSize", &Camera::orthographicSize)
        .Add("rect", &Camera::rect)
        .Add("backgroundColor", &Camera::backgroundColor)
        .Add("clearFlags", &Camera::clearFlags)
        .Add("depth", &Camera::depth)
        .Add("cullingMask", &Camera::cullingMask);
}

void Camera::OnEnable() { s_live.push_back(this); }

// The list holds plain pointers, so a camera has to leave it here before it goes away.
void Camera::OnDisable() { s_live.erase(std::remove(s_live.begin(), s_live.end(), this), s_live.end()); }

// Prefers the tagged camera enabled earliest, then the earliest of the others; null when the list
// is empty.
Camera* Camera::main() {
    for (Camera* c : s_live)
        if (c->gameObject()->CompareTag("MainCamera")) return c;
    return s_live.empty() ? nullptr : s_live.front();
}

Rect Camera::pixelRect() const {
    float sw = static_cast<float>(Screen::width), sh = static_cast<float>(Screen::height);
    return {rect.x * sw, rect.y * sh, rect.width * sw, rect.height * sh};
}

float Camera::aspect() const {
    Rect r = pixelRect();
    return r.height > 0 ? r.width / r.height : 1.0f;
}

// orthographicSize is half the visible height. With size 5 and aspect 2 the half width is 10, so a
// point 5 units right of the camera lands at 0.5 + 5 / 20 = 0.75.
Vector3 Camera::WorldToViewportPoint(Vector3 world) const {
    Vector3 p = transform()->position();
    float halfH = orthographicSize, halfW = orthographicSize * aspect();
    return {0.5f + (world.x - p.x) / (2 * halfW), 0.5f + (world.y - p.y) / (2 * halfH), world.z - p.z};
}

Vector3 Camera::ViewportToWorldPoint(Vector3 v) const {
    Vector3 p = transform()->position();
    float halfH = orthographicSize, halfW = orthographicSize * aspect();
    return {p.x + (v.x - 0.5f) * 2 * halfW, p.y + (v.y - 0.5f) * 2 * halfH, p.z + v.z};
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
    Vector3 v = WorldToViewportPoint(world);
    Rect r = pixelRect();
    return {r.x + v.x * r.width, r.y + v.y * r.height, v.z};
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const {
    Rect r = pixelRect();
    Vector3 v{r.width > 0 ? (screen.x - r.x) / r.width : 0.5f, r.height > 0 ? (screen.y - r.y) / r.height : 0.5f,
              screen.z};
    return ViewportToWorldPoint(v);
}

WorldToScreen Camera::MakeView(int outputWidth, int outputHeight, int offsetX, int offsetY) const {
    // Output pixels have their origin top-left; the normalised rect is bottom-left.
    float vx = rect.x * outputWidth, vw = rect.width * outputWidth;
    float vh = rect.height * outputHeight;
    // For the lower half of a 1080 pixel output (y 0, height 0.5) the top edge is at 540.
    float vyTop = (1.0f - rect.y - rect.height) * outputHeight;
    WorldToScreen v;
    Vector3 p = transform()->position();
    v.camX = p.x;
    v.camY = p.y;
    v.pixelsPerUnit = orthographicSize > 0 ? vh / (2 * orthographicSize) : 1.0f;
    v.centerX = offsetX + vx + vw * 0.5f;
    v.centerY = offsetY + vyTop + vh * 0.5f;
    // Only the viewport is rounded to whole pixels; the centre keeps its fraction.
    v.viewport = IntRect{offsetX + static_cast<int>(std::lround(vx)), offsetY + static_cast<int>(std::lround(vyTop)),
                         static_cast<int>(std::lround(vw)), static_cast<int>(std::lround(vh))};
    return v;
}

}  // namespace engine
