// InputEvent: one event on its way into Input, as a backend (the window, a controller,
// a script, a built-in pilot, a replay) hands it over. An event tap installed on Input
// sees each one first and may rewrite it (a replay recorder snaps positions to its
// grid) or drop it (a replay viewer keeps the window's keys out of the match it shows).
//
// What must stay true: with no tap installed Input behaves as if the tap let every
// event through unchanged.
#pragma once

#include "engine/math/Vector.h"

namespace engine {

enum class Key;

struct InputEvent {
    enum class Kind {
        POINTER_DOWN,
        POINTER_MOVE,
        POINTER_UP,
        KEY_DOWN,
        KEY_UP,
        STICK,
        GAMEPAD_LOST,
        APP_PAUSE,
        APP_RESUME
    };
    Kind kind = Kind::POINTER_DOWN;
    int finger = 0;
    /// Screen pixels (pointer events) or the stick's two axes (STICK).
    Vector2 position{};
    /// KEY_DOWN, KEY_UP.
    Key key{};
};

}  // namespace engine
