// A new player's first hour, end to end through the real screens and by pointer events
// only, the screens found by name: the first launch plays the tutorial and lands on the
// Main screen; home's PLAY opens the stage map on stage 1; its PLAY opens stage 1's start
// panel (NORMAL); a booster is chosen and PLAY spends it and one energy; the autopilot
// wins the match; the coins won fly to the top bar's coin counter; the victory page's
// NEXT opens the map with stage 2 open and current, and stage 2's start panel shows.
#include <cmath>
#include <limits>

#include "LaunchTestSupport.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "game/app/GameController.h"
#include "game/dialogs/DialogManager.h"
#include "game/match/autopilot/Autopilot.h"
#include "game/menus/MainController.h"
#include "game/record/Preference.h"
#include "game/rules/DataManager.h"

namespace {

using launch_test::Launch;

const std::string HOME = "Main/TabMenu/Pages/Content/PageHome/Home/";
const std::string MAP = "Main/SelectStage/";
const std::string START = "Main/StartGame/";

game::DataGame& Record() { return game::DataManager::Instance().Record(); }

// The closest any flying coin came to `target` (world units) while `frames` ran.
float ClosestCoin(Launch& launch, engine::Vector3 target, int frames) {
    float closest = std::numeric_limits<float>::max();
    for (int i = 0; i < frames; ++i) {
        launch.Frame();
        for (engine::Image* image : engine::FindObjectsOfType<engine::Image>()) {
            if (!image->sprite || image->sprite->name.find("icon_coin") == std::string::npos) continue;
            if (!image->transform()->IsChildOf(game::GameController::DialogManager->transform())) continue;
            const engine::Vector3 d = image->transform()->position() - target;
            closest = std::min(closest, std::sqrt(d.x * d.x + d.y * d.y));
        }
    }
    return closest;
}

}  // namespace

TEST(NewPlayer, TutorialThenMapThenStageOneWonThenStageTwoIsOpen) {
    engine::NullAudioBackend::Install();
    const auto dir = launch_test::FreshDataDir("newplayer");
    Launch launch(dir);
    ASSERT_TRUE(launch.UntilOpen("Play"));
    ASSERT_TRUE(launch.UntilOpen("Main", 120 * 60)) << "the tutorial stage ends on Main";
    // The one thing this player did not earn by playing: two magnets, as the daily gift gives.
    Record().PlayerProfile.NumBoosters[static_cast<size_t>(game::BoosterType::MAGNET)] = 2;
    const int energy = Record().PlayerProfile.Energy;

    ASSERT_TRUE(launch.WaitFor(HOME + "ButtonPlay"));
    ASSERT_TRUE(launch.Click(HOME + "ButtonPlay"));
    ASSERT_TRUE(launch.WaitFor(MAP + "ButtonContinue"));
    launch.Frames(30);  // the map settles on the current stage
    const engine::UiSnapshot map = launch.Ui();
    ASSERT_NE(map.FindPath(MAP + "Map/Viewport/MapContent/Point1"), nullptr);
    EXPECT_TRUE(map.FindPath(MAP + "Map/Viewport/MapContent/Point1")->interactable);
    EXPECT_EQ(Record().CurrentStage, 0);

    // The stage's own point opens its start panel, in NORMAL, with its missions.
    ASSERT_TRUE(launch.Click(MAP + "Map/Viewport/MapContent/Point1"));
    ASSERT_TRUE(launch.WaitFor(START + "ButtonPlay"));
    EXPECT_EQ(launch.Ui().FindPath(START + "Panel/Level")->text, "LEVEL 1");
    EXPECT_EQ(game::DataManager::Instance().CurrentModeGame, 0);
    ASSERT_TRUE(launch.WaitFor(START + "Panel/Booster1")) << "the boosters grow in";
    launch.Frames(30);
    ASSERT_TRUE(launch.Click(START + "Panel/Booster1"));
    EXPECT_TRUE(game::DataManager::Instance().ListBoosters[0]) << "the magnet is chosen";
    ASSERT_TRUE(launch.Click(START + "ButtonPlay"));
    ASSERT_TRUE(launch.UntilOpen("Play"));
    EXPECT_EQ(Record().PlayerProfile.Energy, energy - 1);
    EXPECT_EQ(Record().PlayerProfile.NumBoosters[0], 1) << "the chosen booster is spent";

    // The autopilot flies the match, as a finger would; it wins.
    game::Autopilot pilot;
    launch.engine().SetExtraInput([&] {
        if (launch.screen() == "Play") pilot.Feed();
    });
    ASSERT_TRUE(launch.WaitFor("DialogManager/DialogVictory/Panel/Next", 60 * 60 * 6)) << "stage 1 is won";
    launch.engine().SetExtraInput({});
    ASSERT_TRUE(launch.Click("DialogManager/DialogVictory/Panel/Next"));
    ASSERT_TRUE(launch.UntilOpen("Main"));

    // The victory page: the coins won fly to the coin counter of the top bar.
    game::MainController* main = game::GameController::ScreenManager->MainController.get();
    ASSERT_NE(main, nullptr);
    const engine::Vector3 counter = main->CoinImage->transform()->position();
    EXPECT_LT(ClosestCoin(launch, counter, 150), 0.3f) << "a coin reached the counter";
    EXPECT_TRUE(Record().ListStages[0].MissionsStatus[0].IsComplete);
    EXPECT_TRUE(Record().ListStages[1].IsOpen) << "the next stage opens with the first one's win";

    // NEXT: the map, on stage 2, which is open; its start panel is a tap away.
    ASSERT_TRUE(launch.WaitFor("Main/GameVictory/Panel/Next"));
    ASSERT_TRUE(launch.Click("Main/GameVictory/Panel/Next"));
    ASSERT_TRUE(launch.WaitFor(MAP + "ButtonContinue"));
    EXPECT_EQ(Record().CurrentStage, 1);
    // The snapshot is kept while its element is read.
    const engine::UiSnapshot mapAfterWin = launch.Ui();
    const engine::UiElement* second = mapAfterWin.FindPath(MAP + "Map/Viewport/MapContent/Point2");
    ASSERT_NE(second, nullptr);
    EXPECT_TRUE(second->interactable);
    EXPECT_NE(launch.Ui().FindPath(MAP + "Map/Viewport/MapContent/Point2/Picture/Number"), nullptr)
        << "an open stage shows its number";
    ASSERT_TRUE(launch.Click(MAP + "ButtonContinue"));
    ASSERT_TRUE(launch.WaitFor(START + "ButtonPlay"));
    EXPECT_EQ(launch.Ui().FindPath(START + "Panel/Level")->text, "LEVEL 2");
}
