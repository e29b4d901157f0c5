// Escape and a phone's Back in the real game, pressed through a key script the way a
// headless run presses them: on the Play screen the first press pauses as the HUD's
// pause button does (not on the tutorial stage, which has none) and the second resumes
// as the pause dialog's resume button does;
// a dialog in front closes as its own close button would, one that must be answered
// stays, and on the Main screen with nothing open the key does nothing.
#include <memory>
#include <string>

#include "ResultsTestSupport.h"
#include "engine/core/Time.h"
#include "engine/device/Application.h"
#include "engine/input/ScriptedInput.h"
#include "game/dialogs/DialogNoti.h"
#include "game/dialogs/DialogPause.h"
#include "game/dialogs/DialogSecondChance.h"
#include "game/dialogs/Toast.h"

namespace {

using Status = game::PlayController::Game_Status;

class BackKey : public results_test::ResultsLaunch {
protected:
    BackKey() : ResultsLaunch("back-key") {}

    /// One frame in which the script presses `key` (a script key name).
    void Press(const std::string& key) {
        auto script = std::make_shared<engine::ScriptedInput>();
        const int frame = engine::Time::frameCount + 1;
        std::string error;
        ASSERT_TRUE(script->Parse(std::to_string(frame) + " key " + key + "\n", "keys.txt", error)) << error;
        launch->Input([script, frame] { script->Feed(frame); });
        launch->Frame();
    }
    bool Shown(const game::Popup* dialog) const { return dialog && dialog->gameObject()->activeSelf(); }
    /// Lets a dialog's opening run out.
    void Settle() { launch->Frames(30); }
};

TEST_F(BackKey, OnPlayTheFirstPressPausesAndTheSecondResumesInSlowMotion) {
    Boot();
    StartMatch();
    for (const char* key : {"escape", "back"}) {
        SCOPED_TRACE(key);
        ASSERT_EQ(play()->GameStatus, Status::PLAYING);
        engine::Time::timeScale = 1.0f;  // a finger on the play field
        Press(key);
        game::DialogPause* pause = dialogs()->DialogPause();
        ASSERT_TRUE(Shown(pause)) << "the pause dialog opens";
        EXPECT_EQ(play()->GameStatus, Status::PAUSE);
        EXPECT_EQ(engine::Time::timeScale, 0.0f);
        EXPECT_EQ(dialogs()->TopDialog(), pause);

        Settle();
        EXPECT_EQ(play()->GameStatus, Status::PAUSE) << "the match stays frozen until the next press";
        Press(key);
        EXPECT_FALSE(Shown(pause));
        EXPECT_EQ(play()->GameStatus, Status::PLAYING);
        EXPECT_FLOAT_EQ(engine::Time::timeScale, game::PlayController::TIME_SCALE_SLOW);
        EXPECT_EQ(launch->screen(), "Play") << "resumed, not left";
    }
}

TEST_F(BackKey, ATransientMessageDoesNotStandInTheWayOfThePause) {
    Boot();
    StartMatch();
    ASSERT_EQ(play()->GameStatus, Status::PLAYING);
    game::Toast* toast = dialogs()->Toast();
    toast->Show("LOCKED");
    launch->Frame();
    Press("escape");
    EXPECT_EQ(play()->GameStatus, Status::PAUSE);
    EXPECT_TRUE(Shown(dialogs()->DialogPause()));
}

TEST_F(BackKey, OnlyTheDialogInFrontClosesAndTheReviveOfferMustBeAnswered) {
    Boot();
    StartMatch();
    record().PlayerProfile.Gem = 9;
    engine::Time::timeScale = 1.0f;
    play()->GameOver();
    Seconds(1.6f);  // the offer comes 1.5 s of game time after the ship is lost
    game::DialogSecondChance* revive = dialogs()->DialogSecondChance();
    ASSERT_TRUE(Shown(revive));
    revive->PressGem();  // too few gems: the notice opens over the offer
    game::DialogNoti* notice = dialogs()->DialogNoti();
    ASSERT_TRUE(Shown(notice));
    Settle();

    Press("escape");
    EXPECT_FALSE(Shown(notice)) << "the notice closes as its close button would";
    EXPECT_TRUE(Shown(revive)) << "the offer behind it stays";

    Press("escape");
    Press("back");
    EXPECT_TRUE(Shown(revive)) << "the offer has no close button: it must be answered";
    EXPECT_FALSE(Shown(dialogs()->DialogPause())) << "and the key does not pause behind it";
    EXPECT_EQ(play()->GameStatus, Status::PAUSE);
    EXPECT_EQ(play()->NumSecondChance, 1) << "nothing was answered for the player";
    EXPECT_EQ(record().PlayerProfile.Gem, 9);
}

class BackKeyFirstLaunch : public BackKey {
protected:
    void SetUp() override { results_test::SaveRecord(dir, game::DataGame{}); }
};

TEST_F(BackKeyFirstLaunch, TheTutorialStageHasNoPauseButtonAndTheKeyDoesNotPauseIt) {
    launch = std::make_unique<launch_test::Launch>(dir);
    ASSERT_TRUE(launch->UntilOpen("Play")) << "a first launch starts on the tutorial stage";
    ASSERT_TRUE(play()->IsTutorial());
    ASSERT_TRUE(launch->FramesUntil([&] { return play()->GameStatus == Status::PLAYING; }, 600));
    Press("escape");
    EXPECT_EQ(play()->GameStatus, Status::PLAYING);
    EXPECT_FALSE(Shown(dialogs()->DialogPause()));
}

TEST_F(BackKey, OnMainTheKeyClosesANoticeWithoutItsCallbackAndOtherwiseDoesNothing) {
    Boot();
    int confirmed = 0;
    dialogs()->DialogNoti()->Show("Leave?", "QUIT", [&confirmed] { ++confirmed; });
    Settle();
    Press("escape");
    EXPECT_FALSE(Shown(dialogs()->DialogNoti()));
    EXPECT_EQ(confirmed, 0) << "closing is not OK";

    for (int i = 0; i < 3; ++i) Press("escape");
    launch->Frames(10);
    EXPECT_FALSE(engine::Application::quitRequested()) << "the key never quits";
    EXPECT_EQ(launch->screen(), "Main");
    EXPECT_EQ(dialogs()->TopDialog(), nullptr) << "nothing opened";
}

}  // namespace
