// The window's event pump, on SDL's dummy video driver: mouse and touch become one
// set of touches in game-view screen positions, focus loss and minimise pause the
// application, closing the window quits.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/Engine.h"
#include "engine/device/Window.h"

using namespace engine;

namespace {

// Tests push SDL events into the queue, and nothing reaches the engine until Step calls the input
// source, which polls the window. Each check therefore follows a Step.
class WindowInput : public ::testing::Test {
protected:
    void SetUp() override {
        // Has to come before the window is opened, because SDL picks its video driver when video
        // is initialised.
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        window = Window::Open("test", 450, 800);
        // GTEST_SKIP returns from SetUp, so the null window is not used below and the test body
        // does not run.
        if (!window) GTEST_SKIP() << "the dummy video driver is not available";
        window->AttachTo(engine);
        engine.SetInputSource([this] { window->PollEvents(engine); });
    }
    void Push(SDL_Event e) {
        e.common.timestamp = SDL_GetTicks();
        SDL_PushEvent(&e);
    }
    void Mouse(Uint32 type, int x, int y) {
        SDL_Event e{};
        e.type = type;
        // SDL_Event is a union, so only the member that matches the event type may be filled in.
        if (type == SDL_MOUSEMOTION) {
            e.motion.x = x;
            e.motion.y = y;
            e.motion.which = 0;
        } else {
            e.button.x = x;
            e.button.y = y;
            e.button.button = SDL_BUTTON_LEFT;
            e.button.which = 0;
        }
        Push(e);
    }
    // SDL gives finger positions as fractions of the window from 0 to 1, unlike the pixel
    // positions of the mouse.
    void Finger(Uint32 type, SDL_FingerID id, float nx, float ny) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.fingerId = id;
        e.tfinger.x = nx;
        e.tfinger.y = ny;
        Push(e);
    }
    void WindowEvent(Uint8 what) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = what;
        e.window.windowID = SDL_GetWindowID(window->sdl());
        Push(e);
    }
    Engine engine;
    // Declared after the engine and so destroyed before it. The input source uses this pointer, so
    // the engine must not be stepped once the window is gone.
    std::unique_ptr<Window> window;
};

}  // namespace

TEST_F(WindowInput, MousePressMoveReleaseInScreenPositions) {
    Mouse(SDL_MOUSEBUTTONDOWN, 100, 200);
    engine.Step(1 / 60.f);
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    // SDL counts y downwards from the top, so 200 in a window 800 high becomes 800 - 200 = 600.
    EXPECT_EQ(Input::mousePosition(), (Vector3{100, 600, 0})) << "origin at the bottom-left of the game view";
    Mouse(SDL_MOUSEMOTION, 120, 180);
    engine.Step(1 / 60.f);
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
    // Moving from y 200 to 180 in SDL goes up from 600 to 620 on screen, hence +20 on both axes.
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, (Vector2{20, 20}));
    Mouse(SDL_MOUSEBUTTONUP, 120, 180);
    engine.Step(1 / 60.f);
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_FALSE(Input::GetMouseButton(0));
}

TEST_F(WindowInput, FirstFingerIsThePrimaryPointerAndASecondFingerCounts) {
    Finger(SDL_FINGERDOWN, 77, 0.5f, 0.25f);
    engine.Step(1 / 60.f);
    EXPECT_TRUE(Input::GetMouseButton(0));
    // 0.5 × 450 = 225, and 800 - 0.25 × 800 = 600.
    EXPECT_EQ(Input::mousePosition(), (Vector3{225, 600, 0}));
    Finger(SDL_FINGERDOWN, 78, 0.1f, 0.9f);
    engine.Step(1 / 60.f);
    EXPECT_EQ(Input::touchCount(), 2);
    Finger(SDL_FINGERUP, 77, 0.5f, 0.25f);
    engine.Step(1 / 60.f);
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    // A further step lets the released touch drop out of the list before the count is checked.
    engine.Step(1 / 60.f);
    EXPECT_EQ(Input::touchCount(), 1) << "the second finger is still down";
    // The engine hands out its own small finger numbers; SDL's id 78 is not passed on.
    EXPECT_EQ(Input::GetTouch(0).fingerId, 1);
}

TEST_F(WindowInput, FocusAndMinimisePauseCloseQuits) {
    WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
    engine.Step(1 / 60.f);
    EXPECT_TRUE(engine.paused());
    WindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
    // Events are still polled while the engine is paused; otherwise the regained focus would never
    // be seen.
    engine.Step(1 / 60.f);
    EXPECT_FALSE(engine.paused());
    WindowEvent(SDL_WINDOWEVENT_MINIMIZED);
    engine.Step(1 / 60.f);
    EXPECT_TRUE(engine.paused());
    WindowEvent(SDL_WINDOWEVENT_RESTORED);
    engine.Step(1 / 60.f);
    EXPECT_FALSE(engine.paused());
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    Push(quit);
    engine.Step(1 / 60.f);
    EXPECT_TRUE(Application::quitRequested());
}

TEST_F(WindowInput, EscapeAndThePhonesBackAreReportedAsKeys) {
    struct Case {
        SDL_Keycode sym;
        Key key;
    };
    for (const Case& c : {Case{SDLK_ESCAPE, Key::Escape}, Case{SDLK_AC_BACK, Key::Back}}) {
        SCOPED_TRACE(SDL_GetKeyName(c.sym));
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.keysym.sym = c.sym;
        e.key.keysym.scancode = SDL_GetScancodeFromKey(c.sym);
        Push(e);
        engine.Step(1 / 60.f);
        EXPECT_TRUE(Input::GetKeyDown(c.key));
        engine.Step(1 / 60.f);
        EXPECT_FALSE(Input::GetKeyDown(c.key)) << "a key press lasts one frame";
        e.key.repeat = 1;  // held down: the system's repeats are not new presses
        Push(e);
        engine.Step(1 / 60.f);
        EXPECT_FALSE(Input::GetKeyDown(c.key));
    }
}

namespace {

SDL_Event KeyEvent(Uint32 type, SDL_Keycode sym, Uint16 mod = KMOD_NONE) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = sym;
    e.key.keysym.scancode = SDL_GetScancodeFromKey(sym);
    e.key.keysym.mod = mod;
    e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
    return e;
}

}  // namespace

TEST_F(WindowInput, ArrowsAndWasdAreHeldDirectionsThatSteer) {
    struct Case {
        SDL_Keycode sym;
        Key key;
        Vector2 steer;
    };
    const Case cases[] = {
        {SDLK_UP, Key::Up, {0, 1}},       {SDLK_w, Key::Up, {0, 1}},       {SDLK_DOWN, Key::Down, {0, -1}},
        {SDLK_s, Key::Down, {0, -1}},     {SDLK_LEFT, Key::Left, {-1, 0}}, {SDLK_a, Key::Left, {-1, 0}},
        {SDLK_RIGHT, Key::Right, {1, 0}}, {SDLK_d, Key::Right, {1, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(SDL_GetKeyName(c.sym));
        Push(KeyEvent(SDL_KEYDOWN, c.sym));
        engine.Step(1 / 60.f);
        EXPECT_TRUE(Input::GetKeyDown(c.key));
        engine.Step(1 / 60.f);
        EXPECT_FALSE(Input::GetKeyDown(c.key));
        EXPECT_TRUE(Input::GetKey(c.key)) << "still held a frame later";
        EXPECT_EQ(Input::SteerAxis(), c.steer);
        Push(KeyEvent(SDL_KEYUP, c.sym));
        engine.Step(1 / 60.f);
        EXPECT_FALSE(Input::GetKey(c.key));
        EXPECT_EQ(Input::SteerAxis(), (Vector2{0, 0}));
    }
}

TEST_F(WindowInput, TwoDirectionsHeldSteerDiagonallyAtFullLength) {
    Push(KeyEvent(SDL_KEYDOWN, SDLK_RIGHT));
    Push(KeyEvent(SDL_KEYDOWN, SDLK_w));
    engine.Step(1 / 60.f);
    const Vector2 axis = Input::SteerAxis();
    EXPECT_NEAR(axis.magnitude(), 1.0f, 1e-5f) << "a diagonal is no faster than a straight line";
    EXPECT_NEAR(axis.x, axis.y, 1e-5f);
    EXPECT_GT(axis.x, 0.0f);
}

TEST_F(WindowInput, LosingFocusLetsGoOfHeldKeys) {
    Push(KeyEvent(SDL_KEYDOWN, SDLK_LEFT));
    engine.Step(1 / 60.f);
    ASSERT_TRUE(Input::GetKey(Key::Left));
    // The key-up goes to whichever window has the focus now.
    WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
    engine.Step(1 / 60.f);
    EXPECT_FALSE(Input::GetKey(Key::Left));
    EXPECT_EQ(Input::SteerAxis(), (Vector2{0, 0}));
}

TEST_F(WindowInput, TabAndShiftTabStepTheFocusEnterAndSpacePress) {
    struct Case {
        SDL_Keycode sym;
        Uint16 mod;
        Key key;
    };
    for (const Case& c : {Case{SDLK_TAB, KMOD_NONE, Key::Tab}, Case{SDLK_TAB, KMOD_LSHIFT, Key::BackTab},
                          Case{SDLK_RETURN, KMOD_NONE, Key::Enter}, Case{SDLK_KP_ENTER, KMOD_NONE, Key::Enter},
                          Case{SDLK_SPACE, KMOD_NONE, Key::Space}, Case{SDLK_F3, KMOD_NONE, Key::F3}}) {
        SCOPED_TRACE(SDL_GetKeyName(c.sym));
        Push(KeyEvent(SDL_KEYDOWN, c.sym, c.mod));
        engine.Step(1 / 60.f);
        EXPECT_TRUE(Input::GetKeyDown(c.key));
        Push(KeyEvent(SDL_KEYUP, c.sym, c.mod));
        engine.Step(1 / 60.f);
        EXPECT_FALSE(Input::GetKey(c.key));
    }
}

TEST_F(WindowInput, F11AndAltEnterSwitchFullscreenAndAreNoGameKeys) {
    ASSERT_FALSE(window->fullscreen());
    Push(KeyEvent(SDL_KEYDOWN, SDLK_F11));
    engine.Step(1 / 60.f);
    EXPECT_TRUE(window->fullscreen());
    Push(KeyEvent(SDL_KEYDOWN, SDLK_RETURN, KMOD_LALT));
    engine.Step(1 / 60.f);
    EXPECT_FALSE(window->fullscreen());
    EXPECT_FALSE(Input::GetKeyDown(Key::Enter)) << "Alt+Enter would otherwise press the focused button";
    Push(KeyEvent(SDL_KEYUP, SDLK_RETURN, KMOD_LALT));
    engine.Step(1 / 60.f);
    EXPECT_FALSE(Input::GetKey(Key::Enter));
}

TEST_F(WindowInput, TheRememberedSizeIsTheWindowedOneAlsoWhileFullscreen) {
    SDL_SetWindowSize(window->sdl(), 360, 640);
    window->SetFullscreen(true);
    const WindowState s = window->state();
    EXPECT_TRUE(s.fullscreen);
    EXPECT_EQ(s.width, 360);
    EXPECT_EQ(s.height, 640);
    window->SetFullscreen(false);
    EXPECT_FALSE(window->state().fullscreen);
}
