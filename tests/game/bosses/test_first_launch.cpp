// The first launch end to end, headless, through the real screens: Load leads to the
// tutorial stage, its waves pass, its boss comes with the warning line and burns the
// ship with its laser, the closing line is spoken and Main opens, after which the saved
// record no longer asks for the tutorial.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/NullAudioBackend.h"
#include "engine/core/World.h"
#include "engine/storage/Preferences.h"
#include "engine/storage/SqlitePreferenceStore.h"
#include "game/app/AudioVocabulary.h"
#include "game/app/GameController.h"
#include "game/app/ScreenManager.h"
#include "game/bosses/Boss3Stage0.h"
#include "game/combat/player/MainFighter.h"
#include "game/combat/player/Player.h"
#include "game/e2e/LaunchTestSupport.h"
#include "game/match/MatchQueries.h"
#include "game/match/PlayController.h"
#include "game/match/waves/LevelController.h"
#include "game/record/Preference.h"
#include "game/record/RecordXml.h"

namespace {

TEST(FirstLaunch, TheTutorialEndsWithTheBossLaserAndLeadsToMainForGood) {
    engine::NullAudioBackend& audio = engine::NullAudioBackend::Install();
    const auto dir = launch_test::FreshDataDir("bosses-first-launch");
    {
        launch_test::Launch launch(dir);
        ASSERT_TRUE(launch.UntilOpen("Play"));
        game::PlayController* play = game::GameController::ScreenManager->PlayController.get();
        ASSERT_NE(play, nullptr);
        EXPECT_TRUE(play->IsTutorial());
        ASSERT_TRUE(play->LevelController) << "the tutorial stage loaded";
        const game::Player* rig = game::MatchQueries::Player();
        ASSERT_NE(rig, nullptr);
        // A handle: the ship goes with the Play screen, and the frames below run past that.
        const engine::Ref<game::MainFighter> ship = rig->MainFighter;
        ASSERT_TRUE(ship);
        EXPECT_EQ(ship->_currentBooster, 3) << "the tutorial starts at power 3";

        bool bossCame = false, laserShown = false, shipLostToLaser = false;
        const bool reachedMain = launch.FramesUntil(
            [&] {
                if (const auto* boss = engine::FindObjectOfType<game::Boss3Stage0>()) {
                    bossCame = true;
                    laserShown = laserShown || boss->IsLaserOn();
                }
                if (ship && ship->IsDead && !shipLostToLaser) shipLostToLaser = laserShown;
                return launch.screen() == "Main" && !game::ScreenManager::IsLoadScreen;
            },
            120 * 60);
        ASSERT_TRUE(reachedMain) << "still on " << launch.screen();
        EXPECT_TRUE(bossCame);
        EXPECT_TRUE(laserShown);
        EXPECT_TRUE(shipLostToLaser) << "the ship was lost to the boss's laser, not before it";
        EXPECT_EQ(launch.screens(), (std::vector<std::string>{"VN", "Splash", "Load", "Play", "Main"}));
        EXPECT_FALSE(game::Preference::Instance().DataGame.IsFirstTimeOpen);
        EXPECT_GE(audio.CountPlays(game::AUDIO::BOSS_LASER), 1);
    }
    // Main saved the record when it opened: the next launch goes straight to Main.
    auto store = engine::SqlitePreferenceStore::Open(engine::Preferences::FilePath(dir.string()));
    ASSERT_NE(store, nullptr);
    const auto text = store->GetString(game::Preference::DATA);
    ASSERT_TRUE(text);
    const game::RecordReadResult read = game::RecordXml::Read(*text);
    ASSERT_TRUE(read.Record);
    EXPECT_FALSE(read.Record->IsFirstTimeOpen);

    launch_test::Launch later(dir);
    ASSERT_TRUE(later.UntilOpen("Main"));
    EXPECT_EQ(later.screens(), (std::vector<std::string>{"VN", "Splash", "Load", "Main"}));
}

}  // namespace
