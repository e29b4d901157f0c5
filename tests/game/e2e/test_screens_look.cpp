// The start-up as a player sees it, drawn by the software renderer at the 720 × 1280
// reference size and written to PNG (boot_loading.png, boot_main.png and boot_play.png
// in QUORVEX_SHOTS_DIR, else the test temporary folder): the loading overlay over the
// Load screen, then the interim Main screen with its counters, stage panel and play
// button, and the play field. Each picture is checked where it matters.
#include <filesystem>

#include "LaunchTestSupport.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/storage/SqlitePreferenceStore.h"
#include "engine/ui/Button.h"
#include "game/app/GameController.h"
#include "game/dialogs/DialogLoad.h"
#include "game/dialogs/DialogManager.h"
#include "game/menus/Home.h"
#include "game/menus/MainController.h"
#include "game/record/Preference.h"
#include "game/record/RecordXml.h"
#include "support/ScreenProbe.h"

namespace {

using test_support::Blue;
using test_support::Cyan;
using test_support::Rgb;
using test_support::White;

class ScreensLook : public ::testing::Test, protected test_support::ScreenProbe {
protected:
    ScreensLook() : dir(launch_test::FreshDataDir("look")) {
        engine::NullAudioBackend::Install();
        // A player who has been here before: the Load screen leads to Main.
        game::DataGame returning;
        returning.IsFirstTimeOpen = false;
        returning.PlayerProfile.Coin = 12345;
        returning.PlayerProfile.Gem = 67;
        returning.PlayerProfile.Energy = 18;
        auto store = engine::SqlitePreferenceStore::Open(engine::Preferences::FilePath(dir.string()));
        EXPECT_TRUE(store && store->SetString(game::Preference::DATA, game::RecordXml::Write(returning)));
    }

    std::filesystem::path dir;
};

TEST_F(ScreensLook, TheLoadingOverlayThenTheInterimMainScreen) {
    launch_test::Launch launch(dir, Backend());
    // The overlay, half a second into the Load screen: its logo has dropped into place.
    ASSERT_TRUE(launch.FramesUntil([&] { return launch.screen() == "Load"; }, 30));
    launch.Frames(50);
    ASSERT_TRUE(game::GameController::DialogManager->DialogLoad()->gameObject()->activeSelf());
    Shoot("boot_loading.png");
    EXPECT_GT(Count(40, 430, 640, 120, White), 2500) << "the QUORVEX wordmark";
    EXPECT_GT(Count(220, 290, 280, 120, Cyan), 1500) << "the emblem";
    EXPECT_GT(Count(60, 1080, 600, 80, [](Rgb c) { return c.sum() > 540; }), 300) << "the tip line";
    EXPECT_LT(At(12, 12).sum(), 90) << "deep space in the corner";

    ASSERT_TRUE(launch.UntilOpen("Main"));
    launch.Frames(2);
    Shoot("boot_main.png");
    // Top bar: three pills 200 × 70, 34 from the top, centred at x 132, 360 and 588.
    for (int centre : {132, 360, 588}) {
        SCOPED_TRACE(centre);
        EXPECT_GT(Count(centre - 100, 34, 200, 70, Cyan), 150) << "the pill's cyan edge";
        EXPECT_GT(Count(centre - 40, 44, 120, 50, White), 200) << "the count";
    }
    EXPECT_GT(Count(12, 24, 80, 90, [](Rgb c) { return c.g > 150 && c.g > c.r + 60 && c.g > c.b + 30; }), 300)
        << "the green energy bolt";
    EXPECT_GT(Count(240, 24, 90, 90, [](Rgb c) { return c.r > 200 && c.g > 150 && c.b < 100; }), 1500)
        << "the gold coin";
    // The logo and the stage panel (560 × 420 centred 170 below the middle: y 600..1020).
    EXPECT_GT(Count(40, 380, 640, 120, White), 2500) << "the QUORVEX wordmark";
    EXPECT_GT(Count(80, 600, 560, 14, Cyan), 1000) << "the panel's cyan rim";
    EXPECT_GT(Count(180, 650, 360, 70, White), 1500) << "STAGE 1";
    EXPECT_GT(Count(200, 870, 320, 100, Blue), 15000) << "the blue PLAY button";
    EXPECT_GT(Count(260, 880, 200, 80, White), 800) << "its label";

    // The play button leads to the play field.
    game::MainController* main = game::GameController::ScreenManager->MainController.get();
    ASSERT_NE(main, nullptr);
    launch.Tap(dynamic_cast<engine::RectTransform*>(main->Home_->ButtonPlay->transform()));
    ASSERT_TRUE(launch.UntilOpen("Play"));
    launch.Frames(2);
    Shoot("boot_play.png");
    EXPECT_GT(Count(0, 200, 720, 1000, [](Rgb c) { return c.sum() > 60; }), 100000) << "the stage's background";
    EXPECT_GT(Count(616, 20, 84, 84, Cyan), 300) << "the way back";
}

}  // namespace
