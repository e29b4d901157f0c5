#include "engine/input/Input.h"

#include <algorithm>

namespace engine {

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

void Input::PointerDown(int finger, Vector2 position) {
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
    if (Touch* t = Find(finger)) {
        t->deltaPosition += position - t->position;
        t->position = position;
        if (t->phase != TouchPhase::Began) t->phase = TouchPhase::Moved;
    }
    if (finger == 0) s_pointer = position;
}

void Input::PointerUp(int finger, Vector2 position) {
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

void Input::Reset() {
    s_touches.clear();
    s_pointer = {};
    s_down = s_pressedThisFrame = s_releasedThisFrame = false;
    for (bool& k : s_keysDown) k = false;
    for (bool& k : s_keysHeld) k = false;
    s_stick = {};
    s_gamepadLost = false;
    s_overUI = nullptr;
}

}  // namespace engine
