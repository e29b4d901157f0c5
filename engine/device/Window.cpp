#include "engine/device/Window.h"

#include <SDL2/SDL.h>

#include <cstdlib>
#include <cstring>

#include "engine/Engine.h"
#include "engine/core/Log.h"
#include "engine/device/Application.h"
#include "engine/input/Input.h"
#include "engine/render/SdlRenderBackend.h"

namespace engine {
namespace {

// Pointers are numbered from 0 in the order they went down; the first one down (a
// finger or the mouse) is the primary pointer, finger 0.
constexpr int MAX_FINGERS = 10;
// Puts the mouse in the same table as the touches, so it takes whatever slot is free: if a finger
// already holds slot 0, a mouse press becomes finger 1.
constexpr SDL_FingerID MOUSE_ID = -1;
// An id here counts only while g_fingerUsed is true at the same index; releasing a slot leaves the
// old id behind.
SDL_FingerID g_fingers[MAX_FINGERS] = {};
bool g_fingerUsed[MAX_FINGERS] = {};

// Looks for a held slot first, so a repeated press with the same id keeps its number, and only
// then claims the lowest free one. With A in slot 0 and B in slot 1, lifting A and pressing C
// gives C slot 0 while B stays 1. Returns -1 when the id is not held and `claim` is false, or when
// all ten slots are taken.
int FingerSlot(SDL_FingerID id, bool claim) {
    for (int i = 0; i < MAX_FINGERS; ++i)
        if (g_fingerUsed[i] && g_fingers[i] == id) return i;
    if (!claim) return -1;
    for (int i = 0; i < MAX_FINGERS; ++i) {
        if (!g_fingerUsed[i]) {
            g_fingerUsed[i] = true;
            g_fingers[i] = id;
            return i;
        }
    }
    return -1;
}

void ReleaseFinger(int slot) {
    if (slot >= 0 && slot < MAX_FINGERS) g_fingerUsed[slot] = false;
}

}  // namespace

std::unique_ptr<Window> Window::Open(const std::string& title, int width, int height) {
    WindowState state;
    state.width = width;
    state.height = height;
    return Open(title, state);
}

std::unique_ptr<Window> Window::Open(const std::string& title, const WindowState& state) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        Log::Error(std::string("no display: ") + SDL_GetError());
        return nullptr;
    }
    // Without a display SDL may fall back to a driver that shows nothing; unless that
    // was asked for explicitly (tests), treat it as "no display".
    const char* driver = SDL_GetCurrentVideoDriver();
    const char* asked = std::getenv("SDL_VIDEODRIVER");
    if (driver && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0) &&
        !(asked && std::strcmp(asked, driver) == 0)) {
        Log::Warning(std::string("no display (video driver '") + driver + "')");
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    const int x = state.x ? *state.x : static_cast<int>(SDL_WINDOWPOS_CENTERED);
    const int y = state.y ? *state.y : static_cast<int>(SDL_WINDOWPOS_CENTERED);
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (state.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    SDL_Window* w = SDL_CreateWindow(title.c_str(), x, y, state.width, state.height, flags);
    if (!w) {
        Log::Error(std::string("cannot open a window: ") + SDL_GetError());
        return nullptr;
    }
    std::unique_ptr<Window> window(new Window());
    window->_window = w;
    window->_state = state;
    return window;
}

bool Window::ShowMessage(const std::string& title, const std::string& text) {
    return SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, title.c_str(), text.c_str(), nullptr) == 0;
}

Window::~Window() {
    _gamepads.Stop();
    if (_window) SDL_DestroyWindow(_window);
}

void Window::SetFullscreen(bool on) {
    if (on == _state.fullscreen) return;
    if (on) _state = state();  // the windowed size and place, to come back to and remember
    if (!on || SDL_SetWindowFullscreen(_window, SDL_WINDOW_FULLSCREEN_DESKTOP) == 0) {
        if (!on) SDL_SetWindowFullscreen(_window, 0);
        _state.fullscreen = on;
    } else {
        Log::Warning(std::string("cannot go fullscreen: ") + SDL_GetError());
    }
    if (_backend) _backend->Resize();
}

WindowState Window::state() const {
    WindowState s = _state;
    // While fullscreen the window reports the screen's size; the one kept is the last
    // windowed one, tracked by the events.
    if (!_state.fullscreen && _window) {
        SDL_GetWindowSize(_window, &s.width, &s.height);
        int x = 0, y = 0;
        SDL_GetWindowPosition(_window, &x, &y);
        s.x = x;
        s.y = y;
    }
    return s;
}

namespace {

// The keyboard's keys as the game's keys: arrows and WASD are the directions.
Key GameKey(const SDL_Keysym& k) {
    switch (k.sym) {
        case SDLK_ESCAPE:
            return Key::Escape;
        case SDLK_AC_BACK:
            return Key::Back;
        case SDLK_SPACE:
            return Key::Space;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return Key::Enter;
        case SDLK_p:
            return Key::P;
        case SDLK_m:
            return Key::M;
        case SDLK_F12:
            return Key::F12;
        case SDLK_F3:
            return Key::F3;
        case SDLK_PERIOD:
        case SDLK_KP_PERIOD:
            return Key::Period;
        case SDLK_1:
        case SDLK_KP_1:
            return Key::Digit1;
        case SDLK_2:
        case SDLK_KP_2:
            return Key::Digit2;
        case SDLK_4:
        case SDLK_KP_4:
            return Key::Digit4;
        case SDLK_r:
            return Key::R;
        case SDLK_UP:
        case SDLK_w:
            return Key::Up;
        case SDLK_DOWN:
        case SDLK_s:
            return Key::Down;
        case SDLK_LEFT:
        case SDLK_a:
            return Key::Left;
        case SDLK_RIGHT:
        case SDLK_d:
            return Key::Right;
        case SDLK_TAB:
            return (k.mod & KMOD_SHIFT) ? Key::BackTab : Key::Tab;
        default:
            return Key::Count;
    }
}

}  // namespace

void Window::KeyEvent(const SDL_Event& e) {
    const SDL_Keysym& k = e.key.keysym;
    if (e.type == SDL_KEYDOWN && !e.key.repeat) {
        const bool altEnter = (k.sym == SDLK_RETURN || k.sym == SDLK_KP_ENTER) && (k.mod & KMOD_ALT);
        if (k.sym == SDLK_F11 || altEnter) {
            SetFullscreen(!_state.fullscreen);
            return;
        }
    }
    const Key key = GameKey(k);
    if (key == Key::Count) return;
    if (e.type == SDL_KEYUP) {
        Input::KeyUp(key);
        // Tab and Shift+Tab are one key: whichever it was read as is let go.
        if (key == Key::Tab || key == Key::BackTab) Input::KeyUp(key == Key::Tab ? Key::BackTab : Key::Tab);
    } else if (!e.key.repeat) {
        if ((k.sym == SDLK_RETURN || k.sym == SDLK_KP_ENTER) && (k.mod & KMOD_ALT)) return;
        Input::KeyDown(key);
    }
}

void Window::AttachTo(Engine& engine) {
    auto backend = std::make_unique<SdlRenderBackend>(_window);
    // Take the raw pointer before the move below, which leaves `backend` null. It stays valid only
    // while the render system keeps this backend.
    _backend = backend.get();
    engine.render().SetBackend(std::move(backend));
}

bool Window::ShowError(const std::string& message) {
    const char* driver = SDL_GetCurrentVideoDriver();
    if (!driver || std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0) return false;
    const char* title = _window ? SDL_GetWindowTitle(_window) : "";
    return SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, title, message.c_str(), _window) == 0;
}

void Window::PollEvents(Engine& engine) {
    RenderSystem& render = engine.render();
    // Window coordinates → output pixels (high-DPI) → screen positions in the game view.
    int ww = 1, wh = 1;
    SDL_GetWindowSize(_window, &ww, &wh);
    float sx = static_cast<float>(render.backend().width()) / static_cast<float>(ww);
    float sy = static_cast<float>(render.backend().height()) / static_cast<float>(wh);
    auto toScreen = [&](float x, float y) { return render.OutputToScreen(x * sx, y * sy); };
    auto fingerToScreen = [&](float nx, float ny) {
        return render.OutputToScreen(nx * render.backend().width(), ny * render.backend().height());
    };

    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            case SDL_QUIT:
                Application::Quit();
                break;
            case SDL_WINDOWEVENT:
                switch (e.window.event) {
                    case SDL_WINDOWEVENT_FOCUS_LOST:
                    case SDL_WINDOWEVENT_MINIMIZED:
                        Input::ReleaseKeys();  // their key-up events go to another window
                        engine.SetPaused(true);
                        break;
                    case SDL_WINDOWEVENT_FOCUS_GAINED:
                    case SDL_WINDOWEVENT_RESTORED:
                        engine.SetPaused(false);
                        break;
                    case SDL_WINDOWEVENT_SIZE_CHANGED:
                        if (_backend) _backend->Resize();
                        break;
                    default:
                        break;
                }
                break;
            case SDL_APP_WILLENTERBACKGROUND:
                engine.SetPaused(true);
                break;
            case SDL_APP_DIDENTERFOREGROUND:
                engine.SetPaused(false);
                break;
            case SDL_APP_TERMINATING:
                Application::Quit();
                break;
            case SDL_MOUSEBUTTONDOWN: {
                if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
                int slot = FingerSlot(MOUSE_ID, true);
                if (slot >= 0)
                    Input::PointerDown(slot, toScreen(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
                break;
            }
            case SDL_MOUSEMOTION: {
                if (e.motion.which == SDL_TOUCH_MOUSEID) break;
                // A hovering mouse still moves the pointer position of finger 0.
                int slot = FingerSlot(MOUSE_ID, false);
                Input::PointerMove(slot >= 0 ? slot : 0,
                                   toScreen(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)));
                break;
            }
            case SDL_MOUSEBUTTONUP: {
                if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
                int slot = FingerSlot(MOUSE_ID, false);
                if (slot < 0) break;
                Input::PointerUp(slot, toScreen(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
                ReleaseFinger(slot);
                break;
            }
            case SDL_FINGERDOWN: {
                int slot = FingerSlot(e.tfinger.fingerId, true);
                if (slot >= 0) Input::PointerDown(slot, fingerToScreen(e.tfinger.x, e.tfinger.y));
                break;
            }
            case SDL_FINGERMOTION: {
                int slot = FingerSlot(e.tfinger.fingerId, false);
                if (slot >= 0) Input::PointerMove(slot, fingerToScreen(e.tfinger.x, e.tfinger.y));
                break;
            }
            case SDL_FINGERUP: {
                int slot = FingerSlot(e.tfinger.fingerId, false);
                if (slot >= 0) {
                    Input::PointerUp(slot, fingerToScreen(e.tfinger.x, e.tfinger.y));
                    ReleaseFinger(slot);
                }
                break;
            }
            case SDL_KEYDOWN:
            case SDL_KEYUP:
                KeyEvent(e);
                break;
            default:
                _gamepads.HandleEvent(e);
                break;
        }
    }
    _gamepads.Update();
}

}  // namespace engine
