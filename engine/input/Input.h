// Touches and the pointer, as the game reads them each frame. Backends (the SDL
// window, a scripted-input file, a test) feed pointer events before the frame's
// Update; a mouse is finger 0. Positions are screen pixels, origin bottom-left.
#pragma once

#include <functional>
#include <vector>

#include "engine/math/Vector.h"

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    Vector2 position{};
    Vector2 deltaPosition{};
    TouchPhase phase = TouchPhase::Began;
};

/// Keys the desktop build maps to game actions.
enum class Key { Escape, Space, Enter, Back, P, M, F12, Count };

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
    static bool GetKeyDown(Key k) { return s_keysDown[static_cast<size_t>(k)]; }

    /// Is the pointer over an interface element? Answered by the UI's event system.
    static bool IsPointerOverUI() { return s_overUI && s_overUI(s_pointer); }
    static void SetPointerOverUIQuery(std::function<bool(Vector2)> q) { s_overUI = std::move(q); }

    // -- Backend side. --------------------------------------------------------
    /// Starts a frame: ended touches are dropped, moved ones become stationary.
    static void BeginFrame();
    static void PointerDown(int finger, Vector2 position);
    static void PointerMove(int finger, Vector2 position);
    static void PointerUp(int finger, Vector2 position);
    static void KeyDown(Key k) { s_keysDown[static_cast<size_t>(k)] = true; }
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
    static inline std::function<bool(Vector2)> s_overUI;
};

}  // namespace engine
