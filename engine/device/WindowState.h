// Where and how the game's window was last shown — its windowed size and position and
// whether it was fullscreen — kept in the settings folder (window.json) so the next
// launch opens it the same way. The command line (--window, --fullscreen) overrides
// what was remembered for that launch, and what the player then does is remembered.
//
// What must stay true: a missing, unreadable or nonsensical file gives the defaults
// (logged, never fatal); sizes stay within MIN_SIZE and MAX_SIZE; the size kept is
// always the windowed one, also while fullscreen.
#pragma once

#include <optional>
#include <string>

namespace engine {

struct WindowState {
    /// The smallest window side the game opens with.
    static constexpr int MIN_SIZE = 90;
    /// The largest window side the game opens with.
    static constexpr int MAX_SIZE = 16384;
    /// The default window: about half a 1080p screen's height, at 9:16.
    static constexpr int DEFAULT_WIDTH = 450;
    static constexpr int DEFAULT_HEIGHT = 800;

    int width = DEFAULT_WIDTH;
    int height = DEFAULT_HEIGHT;
    /// Top-left corner on the desktop; unset lets the system centre it.
    std::optional<int> x, y;
    bool fullscreen = false;

    bool operator==(const WindowState&) const = default;

    /// The state in `path`; the defaults (and `error` set) when it cannot be used.
    static WindowState Load(const std::string& path, std::string* error = nullptr);
    /// Writes the state to `path` (its folder is made); false and `error` on failure.
    bool Save(const std::string& path, std::string* error = nullptr) const;
    /// Parses "WxH" ("540x960"); nothing when it is not a size within the limits.
    static std::optional<WindowState> ParseSize(const std::string& text);
};

}  // namespace engine
