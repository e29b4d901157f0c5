#include "engine/input/Input.h"

#include <algorithm>

namespace engine {

// The pointer is good only until s_touches next grows or shrinks.
Touch* Input::Find(int finger) {
    for (Touch& t : s_touches)
        if (t.fingerId == finger) return &t;
    return nullptr;
}

void Input::BeginFrame() {
    s_touches.erase(
        std::remove_if(s_touches.begin(), s_touches.end(),
                       [](const Touch& t) { return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled; }),
        s_touches.end());
    for (Touch& t : s_touches) {
        t.phase = TouchPhase::Stationary;
        t.deltaPosition = {};
    }
    s_pressedThisFrame = false;
    s_releasedThisFrame = false;
    for (bool& k : s_keysDown) k = false;
    s_gamepadLost = false;
}

Vector2 Input::SteerAxis() {
    Vector2 v = s_stick;
    v.x += (GetKey(Key::Right) ? 1.0f : 0.0f) - (GetKey(Key::Left) ? 1.0f : 0.0f);
    v.y += (GetKey(Key::Up) ? 1.0f : 0.0f) - (GetKey(Key::Down) ? 1.0f : 0.0f);
    const float length = v.magnitude();
    return length > 1.0f ? v * (1.0f / length) : v;
}

namespace {
// The event after the tap: nothing when it was dropped.
bool Tapped(const Input::EventTap& tap, InputEvent& e) { return !tap || tap(e); }
}  // namespace

void Input::KeyDown(Key k) {
    InputEvent e{InputEvent::Kind::KEY_DOWN, 0, {}, k};
    if (!Tapped(s_tap, e)) return;
    s_keysDown[static_cast<size_t>(e.key)] = true;
    s_keysHeld[static_cast<size_t>(e.key)] = true;
}

void Input::KeyUp(Key k) {
    InputEvent e{InputEvent::Kind::KEY_UP, 0, {}, k};
    if (!Tapped(s_tap, e)) return;
    s_keysHeld[static_cast<size_t>(e.key)] = false;
}

void Input::SetStick(Vector2 stick) {
    InputEvent e{InputEvent::Kind::STICK, 0, stick, {}};
    if (!Tapped(s_tap, e)) return;
    s_stick = e.position;
}

void Input::GamepadLost() {
    InputEvent e{InputEvent::Kind::GAMEPAD_LOST, 0, {}, {}};
    if (!Tapped(s_tap, e)) return;
    s_gamepadLost = true;
}

bool Input::AdmitApplicationPause(bool paused) {
    InputEvent e{paused ? InputEvent::Kind::APP_PAUSE : InputEvent::Kind::APP_RESUME, 0, {}, {}};
    return Tapped(s_tap, e);
}

void Input::PointerDown(int finger, Vector2 position) {
    InputEvent e{InputEvent::Kind::POINTER_DOWN, finger, position, {}};
    if (!Tapped(s_tap, e)) return;
    finger = e.finger;
    position = e.position;
    if (Touch* t = Find(finger)) {
        t->position = position;
        t->phase = TouchPhase::Began;
    } else {
        s_touches.push_back(Touch{finger, position, {}, TouchPhase::Began});
    }
    if (finger == 0) {
        s_pointer = position;
        s_down = true;
        s_pressedThisFrame = true;
    }
}

void Input::PointerMove(int finger, Vector2 position) {
    InputEvent e{InputEvent::Kind::POINTER_MOVE, finger, position, {}};
    if (!Tapped(s_tap, e)) return;
    finger = e.finger;
    position = e.position;
    if (Touch* t = Find(finger)) {
        t->deltaPosition += position - t->position;
        t->position = position;
        if (t->phase != TouchPhase::Began) t->phase = TouchPhase::Moved;
    }
    if (finger == 0) s_pointer = position;
}

void Input::PointerUp(int finger, Vector2 position) {
    InputEvent e{InputEvent::Kind::POINTER_UP, finger, position, {}};
    if (!Tapped(s_tap, e)) return;
    finger = e.finger;
    position = e.position;
    if (Touch* t = Find(finger)) {
        t->deltaPosition += position - t->position;
        t->position = position;
        t->phase = TouchPhase::Ended;
    }
    if (finger == 0) {
        s_pointer = position;
        s_down = false;
        s_releasedThisFrame = true;
    }
}

void Input::ReleaseAll() {
    s_touches.clear();
    s_down = s_pressedThisFrame = s_releasedThisFrame = false;
    for (bool& k : s_keysDown) k = false;
    for (bool& k : s_keysHeld) k = false;
    s_stick = {};
}

void Input::Reset() {
    s_touches.clear();
    s_pointer = {};
    s_down = s_pressedThisFrame = s_releasedThisFrame = false;
    for (bool& k : s_keysDown) k = false;
    for (bool& k : s_keysHeld) k = false;
    s_stick = {};
    s_gamepadLost = false;
    s_overUI = nullptr;
    s_tap = nullptr;
}

}  // namespace engine
