// Timed pointer and key events read from a text file, so that tests, benchmarks and
// headless runs can drive whole scenes. One event per line:
//
//   # frame  action  x     y      [finger]
//   30       down    360   400
//   31       move    370   420
//   90       up      370   420
//   # frame  key     name
//   120      key     escape
//   130      keydown left
//   140      keyup   left
//   # frame  click   path of an interface element / the label of a button
//   150      click   Main/Home/ButtonPlay
//   200      click-text PLAY
//
// Frames count from 1 (the first frame of the run); x and y are screen pixels of
// the 720 × 1280 reference screen, origin at the bottom-left. A key event is one
// press of a key the desktop build maps (Input's Key, by lower-case name: escape,
// space, enter, back, p, m, f12, up, down, left, right, tab, backtab, f3, period, 1, 2, 4, r), seen by
// the game for that one frame; keydown holds a key from that frame until its keyup. A click
// presses at the centre of the element found at that frame (the rest of the line is
// the path or the label, spaces included) and releases on the next frame; an element
// that is not there, or cannot be pressed, stops the run with an error naming it.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/Input.h"
#include "engine/math/Vector.h"

namespace engine {

/// The key of a script name ("escape", "left", ...), or nothing.
std::optional<Key> KeyNamed(std::string_view name);
/// The script name of a key ("" for Key::Count).
std::string_view KeyName(Key key);

struct ScriptedEvent {
    enum class Action { Down, Move, Up, Key, KeyDown, KeyUp, Click, ClickText };
    int frame = 0;
    Action action = Action::Down;
    Vector2 position{};
    int finger = 0;
    /// The key (Action::Key, KeyDown, KeyUp).
    Key key = Key::Escape;
    /// The element's path or label (Click, ClickText).
    std::string target;
};

class ScriptedInput {
public:
    /// Parses a script; on failure returns false and sets `error` to "file:line: reason".
    bool LoadFile(const std::string& path, std::string& error);
    bool Parse(const std::string& text, const std::string& sourceName, std::string& error);
    /// Finds where a click lands: the screen position of the element a Click or
    /// ClickText event names, or nothing with `error` saying why.
    using TargetResolver = std::function<std::optional<Vector2>(const ScriptedEvent&, std::string& error)>;
    void SetTargetResolver(TargetResolver resolver) { _resolve = std::move(resolver); }
    /// Feeds the events of `frame` to Input (call at the input phase). False when a
    /// click found no element; `error` then says which line and why.
    bool Feed(int frame, std::string* error = nullptr);
    const std::vector<ScriptedEvent>& events() const { return _events; }

private:
    std::vector<ScriptedEvent> _events;  // sorted by frame, stable
    size_t _next = 0;
    TargetResolver _resolve;
    struct Release {
        int frame;
        Vector2 position;
    };
    std::vector<Release> _releases;  // the second half of clicks
};

}  // namespace engine
