// The desktop window: an SDL2 window with its renderer, and the event pump that
// turns window events into what the game sees — pointer and touch input (mapped
// into the game view), focus loss and minimise as application pause / resume,
// closing the window as quit — and the error box of a run that cannot go on.
#pragma once

#include <memory>
#include <string>

struct SDL_Window;

namespace engine {

class Engine;
class SdlRenderBackend;

class Window {
public:
    /// Opens a resizable window with a renderer; null (logged) when there is no display.
    static std::unique_ptr<Window> Open(const std::string& title, int width = 450, int height = 800);
    /// Shows `text` in a message box of its own, with no game window (a refusal to start);
    /// false when there is no display to show it on.
    static bool ShowMessage(const std::string& title, const std::string& text);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    SDL_Window* sdl() const { return _window; }
    /// Hands the window's renderer to the engine (call once).
    void AttachTo(Engine& engine);
    /// Processes pending events; call at the input phase of each frame.
    void PollEvents(Engine& engine);
    /// Shows `message` in a modal error box over the window and waits until it is
    /// dismissed. False when no box could be shown; on a video driver that shows
    /// nothing (dummy, offscreen) none is tried, so such runs never block on one.
    bool ShowError(const std::string& message);

private:
    Window() = default;
    SDL_Window* _window = nullptr;
    SdlRenderBackend* _backend = nullptr;  // owned by the engine's render system
};

}  // namespace engine
