// The desktop's controls in the real game: direction keys steer the ship with the same
// slow motion on release as a lifted finger; a virtual game controller (SDL's virtual
// joystick API) steers, pauses with Start, moves through the pause dialog with its
// d-pad and presses with A; unplugging it mid-match pauses; and its rumble carries a
// hit's vibration only while the vibration setting is on.
#include <SDL2/SDL.h>

#include <memory>
#include <string>

#include "ResultsTestSupport.h"
#include "engine/audio/ControllerHaptics.h"
#include "engine/audio/Haptics.h"
#include "engine/core/Time.h"
#include "engine/input/Gamepads.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "game/combat/player/MainFighter.h"
#include "game/combat/player/Player.h"
#include "game/combat/player/PlayerMoving.h"
#include "game/dialogs/DialogPause.h"
#include "game/match/MatchQueries.h"

namespace {

using Status = game::PlayController::Game_Status;

// A virtual pad with every standard button and axis, counting the rumbles asked of it.
class VirtualPad {
public:
    VirtualPad() {
        SDL_VirtualJoystickDesc d{};
        d.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
        d.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
        d.naxes = SDL_CONTROLLER_AXIS_MAX;
        d.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
        d.name = "Quorvex test pad";
        d.userdata = this;
        d.Rumble = [](void* self, Uint16 low, Uint16 high) {
            if (low || high) ++static_cast<VirtualPad*>(self)->rumbles;
            return 0;
        };
        const int index = SDL_JoystickAttachVirtualEx(&d);
        if (index >= 0) _joystick = SDL_JoystickOpen(index);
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
    int rumbles = 0;

private:
    SDL_Joystick* _joystick = nullptr;
};

class Controls : public results_test::ResultsLaunch {
protected:
    Controls() : ResultsLaunch("controls") {}
    void TearDown() override {
        engine::Haptics::SetBackend(nullptr);
        pad.reset();
        pads.Stop();
    }

    /// Starts the controller support and feeds its events at every frame's input phase,
    /// as the window's event pump does.
    void UsePads() {
        ASSERT_TRUE(pads.Start({}));
        pad = std::make_unique<VirtualPad>();
        ASSERT_TRUE(pad->ok()) << SDL_GetError();
        launch->engine().SetExtraInput([this] {
            SDL_Event e;
            while (SDL_PollEvent(&e)) pads.HandleEvent(e);
            pads.Update();
        });
        launch->Frame();
        ASSERT_EQ(pads.count(), 1);
    }
    void Hold(engine::Key k, bool down) {
        launch->Input([k, down] { down ? engine::Input::KeyDown(k) : engine::Input::KeyUp(k); });
        launch->Frame();
    }
    void Tap(SDL_GameControllerButton b) {
        pad->Button(b, true);
        launch->Frame();
        pad->Button(b, false);
        launch->Frame();
    }
    game::MainFighter* ship() const { return game::MatchQueries::Player()->MainFighter.get(); }
    engine::Vector3 shipAt() const { return ship()->transform()->position(); }
    /// Lets the ship's glide-in end and the match settle into PLAYING.
    void UntilPlaying() {
        ASSERT_TRUE(launch->FramesUntil([&] { return play()->GameStatus == Status::PLAYING; }, 600));
        launch->Frames(60);
    }

    engine::Gamepads pads;
    std::unique_ptr<VirtualPad> pad;
};

}  // namespace

TEST_F(Controls, DirectionKeysSteerAtFullSpeedAndLettingGoSlowsTheMatch) {
    Boot();
    StartMatch();
    UntilPlaying();
    const engine::Vector3 before = shipAt();
    Hold(engine::Key::Left, true);
    EXPECT_EQ(engine::Time::timeScale, 1.0f) << "a held direction is a finger on the play field";
    launch->Frames(10);
    const engine::Vector3 left = shipAt();
    EXPECT_LT(left.x, before.x - 1.0f) << "about KEY_SPEED / 6 in ten frames";
    EXPECT_NEAR(left.y, before.y, 1e-3f);
    Hold(engine::Key::Left, false);
    EXPECT_FLOAT_EQ(engine::Time::timeScale, game::PlayController::TIME_SCALE_SLOW);
    launch->Frames(5);
    EXPECT_NEAR(shipAt().x, left.x, 1e-3f) << "the ship stops with the key";

    // Held against the edge, the ship stays inside its borders.
    Hold(engine::Key::Right, true);
    launch->Frames(120);
    EXPECT_LE(shipAt().x, ship()->PlayerMoving->Borders.MaxX + 1e-4f);
    Hold(engine::Key::Right, false);
}

TEST_F(Controls, ADirectionHeldThroughAPauseNeitherSteersNorSpeedsTheFrozenMatch) {
    Boot();
    StartMatch();
    UntilPlaying();
    Hold(engine::Key::Up, true);
    launch->Input([] { engine::Input::KeyDown(engine::Key::Escape); });
    launch->Frame();
    ASSERT_EQ(play()->GameStatus, Status::PAUSE);
    const engine::Vector3 paused = shipAt();
    launch->Frames(20);
    EXPECT_EQ(engine::Time::timeScale, 0.0f);
    EXPECT_NEAR(shipAt().y, paused.y, 1e-4f);
    // Resumed with the key still down: steering begins again at full speed.
    dialogs()->DialogPause()->PressResume();
    launch->Frames(2);
    EXPECT_EQ(engine::Time::timeScale, 1.0f);
    Hold(engine::Key::Up, false);
}

TEST_F(Controls, AVirtualPadSteersPausesNavigatesThePauseDialogAndResumes) {
    Boot();
    StartMatch();
    UntilPlaying();
    UsePads();
    const engine::Vector3 before = shipAt();
    pad->Axis(SDL_CONTROLLER_AXIS_LEFTX, 32767);
    launch->Frames(10);
    EXPECT_GT(shipAt().x, before.x + 1.0f);
    EXPECT_EQ(engine::Time::timeScale, 1.0f);
    pad->Axis(SDL_CONTROLLER_AXIS_LEFTX, 0);
    launch->Frame();
    EXPECT_FLOAT_EQ(engine::Time::timeScale, game::PlayController::TIME_SCALE_SLOW);

    Tap(SDL_CONTROLLER_BUTTON_START);
    game::DialogPause* pause = dialogs()->DialogPause();
    ASSERT_EQ(play()->GameStatus, Status::PAUSE);
    launch->Frames(30);  // the dialog's opening runs out
    engine::EventSystem* events = engine::EventSystem::current();
    ASSERT_NE(events, nullptr);
    // The dialog: the two steering modes above, Home and Resume side by side below.
    // The first press shows the focus on the first of them; down, then right, is Resume.
    const auto focused = [events] { return events->focused() ? events->focused()->name : std::string("-"); };
    Tap(SDL_CONTROLLER_BUTTON_DPAD_DOWN);
    EXPECT_EQ(focused(), pause->ButtonModeControl1->gameObject()->name);
    Tap(SDL_CONTROLLER_BUTTON_DPAD_DOWN);
    EXPECT_EQ(focused(), pause->ButtonHome->gameObject()->name);
    Tap(SDL_CONTROLLER_BUTTON_DPAD_RIGHT);
    ASSERT_EQ(events->focused(), pause->ButtonResume->gameObject());
    EXPECT_TRUE(events->focusVisible());
    EXPECT_EQ(play()->GameStatus, Status::PAUSE) << "moving the focus presses nothing";
    Tap(SDL_CONTROLLER_BUTTON_A);
    EXPECT_EQ(play()->GameStatus, Status::PLAYING);
    EXPECT_FLOAT_EQ(engine::Time::timeScale, game::PlayController::TIME_SCALE_SLOW);
}

TEST_F(Controls, UnpluggingThePadMidMatchPausesIt) {
    Boot();
    StartMatch();
    UntilPlaying();
    UsePads();
    pad->Unplug();
    launch->Frame();
    EXPECT_EQ(play()->GameStatus, Status::PAUSE);
    EXPECT_TRUE(dialogs()->DialogPause()->gameObject()->activeSelf());
}

TEST_F(Controls, AHitRumblesThePadOnlyWithVibrationOn) {
    Boot();
    StartMatch();
    UntilPlaying();
    UsePads();
    engine::Haptics::SetBackend(std::make_unique<engine::ControllerHaptics>());
    struct Case {
        bool vibrate;
        int rumbles;
    };
    for (const Case& c : {Case{true, 1}, Case{false, 0}}) {
        SCOPED_TRACE(c.vibrate);
        record().IsVibrate = c.vibrate;
        pad->rumbles = 0;
        ship()->IsImmortal = false;
        const float hp = ship()->CurrentHearth;
        ship()->OnHit(1.0f, false);
        ASSERT_LT(ship()->CurrentHearth, hp) << "the hit landed";
        EXPECT_EQ(pad->rumbles, c.rumbles);
    }
}
