// The desktop window: an SDL2 window with its renderer, and the event pump that
// turns window events into what the game sees — pointer and touch input (mapped
// into the game view), keys, game controllers (Gamepads), focus loss and minimise as
// application pause / resume, closing the window as quit — and the error box of a
// run that cannot go on.
//
// The window is HiDPI-aware (drawn at the output's pixel density, input mapped back
// from window coordinates); F11 and Alt+Enter switch between a window and the desktop
// fullscreen; state() is what to remember for the next launch (WindowState).
//
// What must stay true: Alt+Enter never reaches the game as Enter; a key held when
// the window loses focus is released; the size in state() is the windowed size.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/device/WindowState.h"
#include "engine/input/Gamepads.h"

struct SDL_Window;

namespace engine {

class Engine;
class SdlRenderBackend;

class Window {
public:
    /// Opens a resizable window with a renderer; null (logged) when there is no display.
    static std::unique_ptr<Window> Open(const std::string& title, int width = WindowState::DEFAULT_WIDTH,
                                        int height = WindowState::DEFAULT_HEIGHT);
    /// Opens the window as `state` says (size, position, fullscreen).
    static std::unique_ptr<Window> Open(const std::string& title, const WindowState& state);
    /// Shows `text` in a message box of its own, with no game window (a refusal to start);
    /// false when there is no display to show it on.
    static bool ShowMessage(const std::string& title, const std::string& text);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    SDL_Window* sdl() const { return _window; }
    /// Hands the window's renderer to the engine (call once).
    void AttachTo(Engine& engine);
    /// Starts reading game controllers, with extra mappings from `mappingFiles`.
    void StartGamepads(const std::vector<std::string>& mappingFiles) { _gamepads.Start(mappingFiles); }
    Gamepads& gamepads() { return _gamepads; }
    /// Switches between the window and the desktop fullscreen.
    void SetFullscreen(bool on);
    bool fullscreen() const { return _state.fullscreen; }
    /// The state to remember: the windowed size and position, and fullscreen.
    WindowState state() const;
    /// Processes pending events; call at the input phase of each frame.
    void PollEvents(Engine& engine);
    /// Shows `message` in a modal error box over the window and waits until it is
    /// dismissed. False when no box could be shown; on a video driver that shows
    /// nothing (dummy, offscreen) none is tried, so such runs never block on one.
    bool ShowError(const std::string& message);

private:
    Window() = default;
    void KeyEvent(const SDL_Event& e);
    SDL_Window* _window = nullptr;
    WindowState _state;
    Gamepads _gamepads;
    SdlRenderBackend* _backend = nullptr;  // owned by the engine's render system
};

}  // namespace engine
