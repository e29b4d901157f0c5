// Timed pointer and key events read from a text file, so that tests, benchmarks and
// headless runs can drive whole scenes. One event per line:
//
//   # frame  action  x     y      [finger]
//   30       down    360   400
//   31       move    370   420
//   90       up      370   420
//   # frame  key     name
//   120      key     escape
//   150      keydown left
//   180      keyup   left
//
// Frames count from 1 (the first frame of the run); x and y are screen pixels of
// the 720 × 1280 reference screen, origin at the bottom-left. A key event is one
// press of a key the desktop build maps (Input's Key, by lower-case name: escape,
// space, enter, back, p, m, f12, up, down, left, right, tab, backtab, f3), seen by
// the game for that one frame; keydown holds a key from that frame until its keyup.
#pragma once

#include <string>
#include <vector>

#include "engine/input/Input.h"
#include "engine/math/Vector.h"

namespace engine {

struct ScriptedEvent {
    enum class Action { Down, Move, Up, Key, KeyDown, KeyUp };
    int frame = 0;
    Action action = Action::Down;
    Vector2 position{};
    int finger = 0;
    /// The key (Action::Key, KeyDown, KeyUp).
    Key key = Key::Escape;
};

class ScriptedInput {
public:
    /// Parses a script; on failure returns false and sets `error` to "file:line: reason".
    bool LoadFile(const std::string& path, std::string& error);
    bool Parse(const std::string& text, const std::string& sourceName, std::string& error);
    /// Feeds the events of `frame` to Input (call at the input phase).
    void Feed(int frame);
    const std::vector<ScriptedEvent>& events() const { return _events; }

private:
    std::vector<ScriptedEvent> _events;  // sorted by frame, stable
    size_t _next = 0;
};

}  // namespace engine
