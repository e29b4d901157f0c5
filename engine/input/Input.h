// Touches, the pointer, keys and the steering stick, as the game reads them each
// frame. Backends (the SDL window, game controllers, a scripted-input file, a test)
// feed events before the frame's Update; a mouse is finger 0. Positions are screen
// pixels, origin bottom-left.
//
// Keys are actions rather than keyboard keys: arrows and WASD are Up / Down / Left /
// Right, a game controller's d-pad is too, its A is Enter, B is Back and Start is
// Escape. A key pressed this frame reads GetKeyDown for that frame only; GetKey holds
// while it is down. SteerAxis joins the held direction keys and the controller's
// stick into one vector of length at most 1.
//
// What must stay true: a key that went down and up within one frame still reads as
// pressed that frame; BeginFrame never forgets a key that is still held.
#pragma once

#include <functional>
#include <vector>

#include "engine/input/InputEvent.h"
#include "engine/math/Vector.h"

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    Vector2 position{};
    Vector2 deltaPosition{};
    TouchPhase phase = TouchPhase::Began;
};

/// Keys the desktop build maps to game actions (see the header comment).
/// Period and the digits 1, 2 and 4 are the replay viewer's step and speeds; R is a
/// practice's rewind.
enum class Key {
    Escape,
    Space,
    Enter,
    Back,
    P,
    M,
    F12,
    Up,
    Down,
    Left,
    Right,
    Tab,
    BackTab,
    F3,
    Period,
    Digit1,
    Digit2,
    Digit4,
    R,
    Count
};

class Input {
public:
    /// Touches down this frame, including ones that ended this frame.
    static int touchCount() { return static_cast<int>(s_touches.size()); }
    static const Touch& GetTouch(int index) { return s_touches[static_cast<size_t>(index)]; }
    /// The primary pointer (finger 0 / left mouse button).
    static bool GetMouseButton(int button) { return button == 0 && s_down; }
    static bool GetMouseButtonDown(int button) { return button == 0 && s_pressedThisFrame; }
    static bool GetMouseButtonUp(int button) { return button == 0 && s_releasedThisFrame; }
    static Vector3 mousePosition() { return {s_pointer.x, s_pointer.y, 0.0f}; }
    /// True on the frame the key went down.
    static bool GetKeyDown(Key k) { return s_keysDown[static_cast<size_t>(k)]; }
    /// True while the key is held (and on the frame of a press that ended at once).
    static bool GetKey(Key k) { return s_keysHeld[static_cast<size_t>(k)] || s_keysDown[static_cast<size_t>(k)]; }
    /// The steering direction: held direction keys plus the controller's stick, each
    /// axis from -1 to 1 (x right, y up), length at most 1.
    static Vector2 SteerAxis();
    /// True on the frame a game controller in use was unplugged.
    static bool gamepadLost() { return s_gamepadLost; }

    /// Is the pointer over an interface element? Answered by the UI's event system.
    static bool IsPointerOverUI() { return s_overUI && s_overUI(s_pointer); }
    static void SetPointerOverUIQuery(std::function<bool(Vector2)> q) { s_overUI = std::move(q); }

    // -- Backend side. --------------------------------------------------------
    /// Starts a frame: ended touches are dropped, moved ones become stationary.
    static void BeginFrame();
    static void PointerDown(int finger, Vector2 position);
    static void PointerMove(int finger, Vector2 position);
    static void PointerUp(int finger, Vector2 position);
    /// A key went down: pressed this frame and held until KeyUp.
    static void KeyDown(Key k);
    /// A key went up.
    static void KeyUp(Key k);
    /// Every held key goes up (the window lost focus: its key releases go elsewhere).
    static void ReleaseKeys() {
        for (bool& k : s_keysHeld) k = false;
    }
    /// Every finger lifts, every key goes up and the stick centres, without events (a
    /// replay restarting its match starts it with nothing held, as a launch does).
    static void ReleaseAll();
    /// The controllers' stick, each axis from -1 to 1 (x right, y up), dead zone applied.
    static void SetStick(Vector2 stick);
    /// A controller in use was unplugged this frame.
    static void GamepadLost();
    /// The application is paused or back (the engine's SetPaused asks): true when the
    /// tap lets it through.
    static bool AdmitApplicationPause(bool paused);

    /// Sees every event above before Input does (see InputEvent.h); returns false to drop it.
    using EventTap = std::function<bool(InputEvent&)>;
    static void SetEventTap(EventTap tap) { s_tap = std::move(tap); }
    /// Back to no touches (tests, a new engine).
    static void Reset();

private:
    static Touch* Find(int finger);
    static inline std::vector<Touch> s_touches;
    static inline Vector2 s_pointer{};
    static inline bool s_down = false;
    static inline bool s_pressedThisFrame = false;
    static inline bool s_releasedThisFrame = false;
    static inline bool s_keysDown[static_cast<size_t>(Key::Count)] = {};
    static inline bool s_keysHeld[static_cast<size_t>(Key::Count)] = {};
    static inline Vector2 s_stick{};
    static inline bool s_gamepadLost = false;
    static inline std::function<bool(Vector2)> s_overUI;
    static inline EventTap s_tap;
};

}  // namespace engine
