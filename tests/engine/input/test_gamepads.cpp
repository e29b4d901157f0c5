// Game controllers on SDL's dummy video driver, with a virtual controller (SDL's
// virtual joystick API) standing in for a real pad: hot-plug, the stick and d-pad as
// steering and menu steps, A / B / Start as Enter / Back / Escape, an unplug reported
// to the game, and the extra mapping files.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engine/Engine.h"
#include "engine/device/Window.h"
#include "engine/input/Gamepads.h"
#include "support/TempFolder.h"

using namespace engine;

namespace {

// A fresh folder, removed again at the end of the test.
struct Folder {
    std::filesystem::path dir = test_support::MakeTempDir("gamepads");
    ~Folder() { std::filesystem::remove_all(dir); }
    const std::filesystem::path& path() const { return dir; }
};

// A virtual controller with every standard button and axis, as SDL maps it itself.
class VirtualPad {
public:
    VirtualPad() {
        SDL_VirtualJoystickDesc d{};
        d.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
        d.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
        d.naxes = SDL_CONTROLLER_AXIS_MAX;
        d.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
        d.name = "Quorvex test pad";
        _index = SDL_JoystickAttachVirtualEx(&d);
        if (_index >= 0) _joystick = SDL_JoystickOpen(_index);
    }
    ~VirtualPad() { Unplug(); }
    bool ok() const { return _joystick != nullptr; }
    void Button(SDL_GameControllerButton b, bool down) { SDL_JoystickSetVirtualButton(_joystick, b, down ? 1 : 0); }
    void Axis(SDL_GameControllerAxis a, Sint16 v) { SDL_JoystickSetVirtualAxis(_joystick, a, v); }
    void Unplug() {
        if (!_joystick) return;
        const SDL_JoystickID id = SDL_JoystickInstanceID(_joystick);
        SDL_JoystickClose(_joystick);
        _joystick = nullptr;
        for (int i = 0; i < SDL_NumJoysticks(); ++i)
            if (SDL_JoystickGetDeviceInstanceID(i) == id) SDL_JoystickDetachVirtual(i);
    }

private:
    int _index = -1;
    SDL_Joystick* _joystick = nullptr;
};

class GamepadInput : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        // The dummy driver's window never has the focus, and SDL drops a controller's
        // input for an unfocused program unless told otherwise.
        SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
        window = Window::Open("test", 450, 800);
        if (!window) GTEST_SKIP() << "the dummy video driver is not available";
        window->AttachTo(engine);
        window->StartGamepads({});
        engine.SetInputSource([this] { window->PollEvents(engine); });
    }
    void TearDown() override {
        pad.reset();
        window.reset();
    }
    /// Plugs the virtual pad in and lets the game see it.
    void Plug() {
        pad = std::make_unique<VirtualPad>();
        ASSERT_TRUE(pad->ok()) << SDL_GetError();
        Step();
        ASSERT_EQ(window->gamepads().count(), 1);
    }
    void Step() { engine.Step(1 / 60.f); }
    Engine engine;
    std::unique_ptr<Window> window;
    std::unique_ptr<VirtualPad> pad;
};

}  // namespace

TEST(GamepadStick, DeadZoneAndRescale) {
    struct Case {
        int raw;
        float value;
    };
    for (const Case& c : {Case{0, 0.0f}, Case{8000, 0.0f}, Case{-8000, 0.0f}, Case{32767, 1.0f}, Case{-32768, -1.0f},
                          Case{static_cast<int>(32767 * 0.625f), 0.5f}}) {
        SCOPED_TRACE(c.raw);
        EXPECT_NEAR(Gamepads::StickValue(c.raw), c.value, 1e-3f);
    }
}

TEST_F(GamepadInput, APadPluggedInLaterIsOpenedAndAnUnplugIsReported) {
    EXPECT_EQ(window->gamepads().count(), 0);
    Plug();
    EXPECT_FALSE(Input::gamepadLost());
    pad->Unplug();
    Step();
    EXPECT_EQ(window->gamepads().count(), 0);
    EXPECT_TRUE(Input::gamepadLost());
    Step();
    EXPECT_FALSE(Input::gamepadLost()) << "reported on its frame only";
}

TEST_F(GamepadInput, ButtonsAreTheGamesKeys) {
    Plug();
    struct Case {
        SDL_GameControllerButton button;
        Key key;
        bool held;  // the d-pad holds its direction (it steers); the others are presses
    };
    for (const Case& c :
         {Case{SDL_CONTROLLER_BUTTON_A, Key::Enter, false}, Case{SDL_CONTROLLER_BUTTON_B, Key::Back, false},
          Case{SDL_CONTROLLER_BUTTON_START, Key::Escape, false}, Case{SDL_CONTROLLER_BUTTON_DPAD_UP, Key::Up, true},
          Case{SDL_CONTROLLER_BUTTON_DPAD_DOWN, Key::Down, true},
          Case{SDL_CONTROLLER_BUTTON_DPAD_LEFT, Key::Left, true},
          Case{SDL_CONTROLLER_BUTTON_DPAD_RIGHT, Key::Right, true}}) {
        SCOPED_TRACE(SDL_GameControllerGetStringForButton(c.button));
        pad->Button(c.button, true);
        Step();
        EXPECT_TRUE(Input::GetKeyDown(c.key));
        Step();
        EXPECT_FALSE(Input::GetKeyDown(c.key)) << "one press, however long the button is held";
        EXPECT_EQ(Input::GetKey(c.key), c.held);
        pad->Button(c.button, false);
        Step();
        EXPECT_FALSE(Input::GetKey(c.key));
    }
}

TEST_F(GamepadInput, TheStickSteersAndEachPushStepsTheMenuOnce) {
    Plug();
    pad->Axis(SDL_CONTROLLER_AXIS_LEFTX, 32767);
    Step();
    EXPECT_NEAR(Input::SteerAxis().x, 1.0f, 1e-3f);
    EXPECT_NEAR(Input::SteerAxis().y, 0.0f, 1e-3f);
    EXPECT_TRUE(Input::GetKeyDown(Key::Right));
    Step();
    EXPECT_FALSE(Input::GetKeyDown(Key::Right)) << "held over: no second step";
    EXPECT_NEAR(Input::SteerAxis().x, 1.0f, 1e-3f);
    // SDL's y grows downwards: pushed down is the game's negative y.
    pad->Axis(SDL_CONTROLLER_AXIS_LEFTX, 0);
    pad->Axis(SDL_CONTROLLER_AXIS_LEFTY, 32767);
    Step();
    EXPECT_NEAR(Input::SteerAxis().y, -1.0f, 1e-3f);
    EXPECT_TRUE(Input::GetKeyDown(Key::Down));
    // Back to rest in the dead zone, and pushed again: a new step.
    pad->Axis(SDL_CONTROLLER_AXIS_LEFTY, 2000);
    Step();
    EXPECT_EQ(Input::SteerAxis(), (Vector2{0, 0}));
    pad->Axis(SDL_CONTROLLER_AXIS_LEFTY, 30000);
    Step();
    EXPECT_TRUE(Input::GetKeyDown(Key::Down));
    // Unplugged while pushed: the steering stops with it.
    pad->Unplug();
    Step();
    EXPECT_EQ(Input::SteerAxis(), (Vector2{0, 0}));
}

TEST(GamepadMappings, ComeFromTheDataFolderAndTheNamedFile) {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    Folder data;
    Folder other;
    // Two made-up pads in SDL's mapping format (GUID, name, bindings, platform).
    std::ofstream(data.path() / "gamecontrollerdb.txt")
        << "# a comment line\n"
        << "03000000aaaa0000bbbb000000000000,Made-up pad one,a:b0,b:b1,leftx:a0,lefty:a1,platform:Linux,\n";
    std::ofstream(other.path() / "pads.txt")
        << "03000000cccc0000dddd000000000000,Made-up pad two,a:b0,b:b1,leftx:a0,lefty:a1,platform:Linux,\n";
    setenv("SDL_GAMECONTROLLERCONFIG_FILE", (other.path() / "pads.txt").c_str(), 1);
    const std::vector<std::string> files = Gamepads::DefaultMappingFiles(data.path().string());
    ASSERT_EQ(files.size(), 2u);
    Gamepads pads;
    ASSERT_TRUE(pads.Start(files));
    EXPECT_GE(pads.mappingsAdded(), 1) << "the data folder's file was read";
    const auto known = [](const char* guidText) {
        char* mapping = SDL_GameControllerMappingForGUID(SDL_JoystickGetGUIDFromString(guidText));
        const std::string text = mapping ? mapping : "";
        SDL_free(mapping);
        return text;
    };
    EXPECT_NE(known("03000000aaaa0000bbbb000000000000").find("Made-up pad one"), std::string::npos);
    EXPECT_NE(known("03000000cccc0000dddd000000000000").find("Made-up pad two"), std::string::npos);
    pads.Stop();
    unsetenv("SDL_GAMECONTROLLERCONFIG_FILE");
    // Without the variable, and with no file in the data folder, nothing is added.
    Folder empty;
    Gamepads none;
    ASSERT_TRUE(none.Start(Gamepads::DefaultMappingFiles(empty.path().string())));
    EXPECT_EQ(none.mappingsAdded(), 0);
}
