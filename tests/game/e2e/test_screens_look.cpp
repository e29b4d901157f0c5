// The start-up as a player sees it, drawn by the software renderer at the 720 × 1280
// reference size and written to PNG (boot_loading.png, boot_main.png, hub_map.png, hub_start.png and boot_play.png
// in QUORVEX_SHOTS_DIR, else the test temporary folder): the loading overlay over the
// Load screen, then the Main screen's home tab (hub_home), the stage map (hub_map) and the
// start panel (hub_start) reached by name as a player taps them, and the play field. Each
// picture is checked where it matters.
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
#include "game/menus/StartGame.h"
#include "game/record/Preference.h"
#include "game/record/RecordTime.h"
#include "game/record/RecordXml.h"
#include "support/ScreenProbe.h"

namespace {

using test_support::Blue;
using test_support::Cyan;
using test_support::Rgb;
using test_support::White;

// The gold of the PLAY buttons.
bool Gold(Rgb c) { return c.r > 200 && c.g > 120 && c.b < 90; }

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
        returning.PlayerProfile.TimeEnergy = game::RecordTime::PackedNow();  // regenerating since now
        auto store = engine::SqlitePreferenceStore::Open(engine::Preferences::FilePath(dir.string()));
        EXPECT_TRUE(store && store->SetString(game::Preference::DATA, game::RecordXml::Write(returning)));
    }

    std::filesystem::path dir;
};

TEST_F(ScreensLook, TheLoadingOverlayThenTheHubThenThePlayField) {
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
    launch.Frames(30);
    Shoot("boot_main.png");
    // Top bar: the energy, coin and gem counts, each in white over its pill.
    for (const char* counter : {"Energy", "Coins", "Gems"}) {
        SCOPED_TRACE(counter);
        // The snapshot is kept while its element is read.
        const engine::UiSnapshot ui = launch.Ui();
        const engine::UiElement* value = ui.FindPath(std::string("Main/TopBar/") + counter + "/Value");
        ASSERT_NE(value, nullptr);
        EXPECT_GT(CountIn(value->rect, White), 150) << "the count";
    }
    EXPECT_EQ(launch.Ui().FindPath("Main/TopBar/Energy/Value")->text, "18/20");
    EXPECT_GT(Count(12, 24, 80, 90, [](Rgb c) { return c.g > 150 && c.g > c.r + 60 && c.g > c.b + 30; }), 300)
        << "the green energy bolt";
    EXPECT_GT(Count(240, 24, 90, 90, [](Rgb c) { return c.r > 200 && c.g > 150 && c.b < 100; }), 1500)
        << "the gold coin";
    // The home tab: the ship's name, the gold PLAY button, and the focused tab raised in blue.
    const std::string home = "Main/TabMenu/Pages/Content/PageHome/Home/";
    EXPECT_GT(CountIn(launch.Ui().FindPath(home + "Name")->rect, White), 1500) << "WHITE KNIGHT";
    EXPECT_GT(CountIn(launch.Ui().FindPath(home + "ButtonPlay")->rect, Gold), 15000) << "the gold PLAY button";
    EXPECT_GT(CountIn(launch.Ui().FindPath("Main/TabMenu/TabBar/TabHome")->rect, Blue), 5000) << "the home tab";

    // PLAY leads to the stage map, centred on the first stage, open and focused in cyan.
    ASSERT_TRUE(launch.Click(home + "ButtonPlay"));
    launch.Frames(30);
    Shoot("hub_map.png");
    const engine::UiSnapshot map = launch.Ui();
    const engine::UiElement* first = map.FindPath("Main/SelectStage/Map/Viewport/MapContent/Point1");
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->interactable);
    EXPECT_GT(CountIn(first->rect, Cyan), 800) << "the open stage's cyan ring";
    EXPECT_EQ(launch.Ui().FindPath("Main/SelectStage/Map/Viewport/MapContent/Point1/Picture/Number")->text, "1");
    EXPECT_EQ(launch.Ui().FindPath("Main/SelectStage/Map/Viewport/MapContent/Point2/Picture/Number"), nullptr)
        << "a locked stage shows its padlock, not its number";

    // Its PLAY leads to the start panel of stage 1.
    ASSERT_TRUE(launch.Click("Main/SelectStage/ButtonContinue"));
    launch.Frames(30);
    Shoot("hub_start.png");
    EXPECT_EQ(launch.Ui().FindPath("Main/StartGame/Panel/Level")->text, "LEVEL 1");
    EXPECT_GT(CountIn(launch.Ui().FindPath("Main/StartGame/Panel/Level")->rect, White), 2000);
    const game::StartGame* start = engine::FindObjectOfType<game::StartGame>();
    ASSERT_NE(start, nullptr);
    EXPECT_TRUE(start->FocusNormal->activeInHierarchy()) << "NORMAL is chosen";
    EXPECT_FALSE(start->FocusHard->activeInHierarchy());

    ASSERT_TRUE(launch.Click("Main/StartGame/ButtonPlay"));
    ASSERT_TRUE(launch.UntilOpen("Play"));
    launch.Frames(2);
    Shoot("boot_play.png");
    EXPECT_GT(Count(0, 200, 720, 1000, [](Rgb c) { return c.sum() > 60; }), 100000) << "the stage's background";
    EXPECT_GT(Count(616, 20, 84, 84, Cyan), 300) << "the way back";
}

}  // namespace
