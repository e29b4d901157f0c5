// The real screens, end to end, over a saved record in a data folder: the first launch
// goes VN → Splash → Load → Play and stores the fresh record; a later launch goes
// Load → Main, where the save point writes, the menu music plays and the play button
// leads through the stage map and the start panel to stage 1 (one energy spent) and the
// way back saves again; a record that could
// not be read is noticed once on Main; a stage without a level is refused on Main with a
// notice, and the Play screen sends a match whose level is gone back to Main.
#include <memory>
#include <pugixml.hpp>
#include <string>
#include <vector>

#include "LaunchTestSupport.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/storage/Preferences.h"
#include "engine/storage/SqlitePreferenceStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/app/AudioVocabulary.h"
#include "game/app/FormatUtil.h"
#include "game/app/GameController.h"
#include "game/app/TextData.h"
#include "game/dialogs/DialogManager.h"
#include "game/dialogs/DialogNoti.h"
#include "game/dialogs/DialogPause.h"
#include "game/match/MatchQueries.h"
#include "game/match/MatchResults.h"
#include "game/match/PlayController.h"
#include "game/match/hud/UIPlay.h"
#include "game/match/waves/LevelController.h"
#include "game/menus/Home.h"
#include "game/menus/MainController.h"
#include "game/record/Preference.h"
#include "game/record/RecordXml.h"
#include "game/rules/DataManager.h"

namespace {

using launch_test::Launch;

class Launches : public ::testing::Test {
protected:
    Launches() : audio(engine::NullAudioBackend::Install()), dir(launch_test::FreshDataDir(Name())) {}
    static std::string Name() { return ::testing::UnitTest::GetInstance()->current_test_info()->name(); }

    /// The record as stored in the data folder (read with a store of its own).
    std::string StoredText() {
        auto store = engine::SqlitePreferenceStore::Open(engine::Preferences::FilePath(dir.string()));
        EXPECT_NE(store, nullptr);
        auto text = store ? store->GetString(game::Preference::DATA) : std::nullopt;
        EXPECT_TRUE(text);
        return text ? *text : std::string();
    }
    game::DataGame Stored() {
        auto read = game::RecordXml::Read(StoredText());
        EXPECT_TRUE(read.Record);
        EXPECT_TRUE(read.Problems.empty());
        return read.Record ? *read.Record : game::DataGame{};
    }
    static engine::RectTransform* RectOf(engine::Button* button) {
        return button ? dynamic_cast<engine::RectTransform*>(button->transform()) : nullptr;
    }

    engine::NullAudioBackend& audio;
    std::filesystem::path dir;
};

TEST_F(Launches, TheFirstLaunchGoesToPlayAndALaterOneToMain) {
    {
        Launch first(dir);
        ASSERT_TRUE(first.UntilOpen("Play"));
        EXPECT_EQ(first.screens(), (std::vector<std::string>{"VN", "Splash", "Load", "Play"}));
        EXPECT_NE(game::GameController::ScreenManager->PlayController.get(), nullptr);
        EXPECT_EQ(game::GameController::ScreenManager->CurrentStage.get(),
                  game::GameController::ScreenManager->PlayController.get());
        EXPECT_GE(audio.CountPlays(game::AUDIO::BACKGROUND_PLAY), 1);

        // Nothing has saved since the record was created: the store holds the fresh install.
        pugi::xml_document doc;
        ASSERT_TRUE(doc.load_string(StoredText().c_str()));
        auto at = [&](const char* xpath) { return std::string(doc.select_node(xpath).node().text().get()); };
        EXPECT_EQ(at("/DataGame/PlayerProfile/Coin"), "500");
        EXPECT_EQ(at("/DataGame/PlayerProfile/Gem"), "0");
        EXPECT_EQ(at("/DataGame/PlayerProfile/Energy"), "20");
        EXPECT_EQ(doc.select_nodes("/DataGame/ListStages/StageInfo").size(), 50u);
        EXPECT_EQ(at("/DataGame/ListStages/StageInfo[1]/IsOpen"), "true");
        EXPECT_EQ(doc.select_nodes("/DataGame/ListStages/StageInfo[IsOpen='true']").size(), 1u);
        for (const char* parts : {"ShipParts", "TinyParts", "PowerCoreParts"}) {
            SCOPED_TRACE(parts);
            const std::string base = std::string("/DataGame/PlayerProfile/") + parts + "/Part";
            const auto unlocked = doc.select_nodes((base + "[IsUnlock='true']/Id").c_str());
            ASSERT_EQ(unlocked.size(), 2u);
            EXPECT_EQ(std::string(unlocked[0].node().text().get()), "0");
            EXPECT_EQ(std::string(unlocked[1].node().text().get()), "1");
        }
        EXPECT_EQ(doc.select_nodes("/DataGame/PlayerProfile/ListDroneInfos/DroneInfo[IsUnlock='true']").size(), 1u);
        EXPECT_EQ(at("/DataGame/PlayerProfile/ListDroneInfos/DroneInfo[1]/IsUnlock"), "true");
        const pugi::xml_node country = doc.select_node("/DataGame/PlayerProfile/CurrentCountryCode").node();
        ASSERT_TRUE(country);
        EXPECT_STREQ(country.text().get(), "");
        EXPECT_FALSE(doc.select_node("/DataGame/OfferInfos"));
        EXPECT_EQ(at("/DataGame/IsFirstTimeOpen"), "true");
        ASSERT_TRUE(first.UntilOpen("Main", 120 * 60)) << "the tutorial stage ends on Main";
    }  // the end of the run is a quit: the record is saved
    EXPECT_FALSE(Stored().IsFirstTimeOpen);
    EXPECT_NE(Stored().LastOnlineTime, 0);

    Launch later(dir);
    ASSERT_TRUE(later.UntilOpen("Main"));
    EXPECT_EQ(later.screens(), (std::vector<std::string>{"VN", "Splash", "Load", "Main"}));
    EXPECT_NE(game::GameController::ScreenManager->MainController.get(), nullptr);
    EXPECT_GE(audio.CountPlays(game::AUDIO::BACKGROUND_MENU), 1);
    // The daily roll-over of the first launch was saved at its quit and read back.
    EXPECT_TRUE(Stored().OfferInfos.has_value());
}

TEST_F(Launches, MainSavesWhenItOpensAndItsPlayButtonLeadsThroughTheMapToStageOne) {
    {
        Launch first(dir);
        ASSERT_TRUE(first.UntilOpen("Play"));
        ASSERT_TRUE(first.UntilOpen("Main", 120 * 60)) << "the tutorial stage ends on Main";
    }
    Launch later(dir);
    ASSERT_TRUE(later.UntilOpen("Main"));
    game::MainController* main = game::GameController::ScreenManager->MainController.get();
    ASSERT_NE(main, nullptr);
    later.Frame();
    EXPECT_EQ(main->TextEnergy->text, "20/20");
    EXPECT_EQ(main->TextCoins->text, game::FormatUtil::FormatHighScore(500));
    EXPECT_EQ(main->TextGems->text, game::FormatUtil::FormatHighScore(0));

    // The save point: what changed before Main opened is in the store once it has.
    game::Preference::Instance().DataGame.PlayerProfile.Gem = 5;
    game::GameController::ScreenManager->OpenStage(game::GAME_SCENE::MAIN);
    ASSERT_TRUE(later.UntilOpen("Main"));
    EXPECT_EQ(Stored().PlayerProfile.Gem, 5);
    main = game::GameController::ScreenManager->MainController.get();
    later.Frame();
    EXPECT_EQ(main->TextGems->text, game::FormatUtil::FormatHighScore(5));

    // Home's PLAY opens the stage map on the current stage, and its PLAY the stage's start panel.
    ASSERT_TRUE(later.WaitFor(launch_test::Launch::HOME_PLAY));
    ASSERT_TRUE(later.Click(launch_test::Launch::HOME_PLAY));
    ASSERT_TRUE(later.WaitFor("Main/SelectStage/ButtonContinue"));
    EXPECT_EQ(later.screen(), "Main");
    ASSERT_TRUE(later.Click("Main/SelectStage/ButtonContinue"));
    ASSERT_TRUE(later.WaitFor("Main/StartGame/ButtonPlay"));
    EXPECT_EQ(later.Ui().FindPath("Main/StartGame/Panel/Level")->text, "LEVEL 1");
    ASSERT_TRUE(later.Click("Main/StartGame/ButtonPlay"));
    EXPECT_TRUE(game::ScreenManager::IsLoadScreen);
    ASSERT_TRUE(later.UntilOpen("Play"));
    const game::DataGame& live = game::Preference::Instance().DataGame;
    EXPECT_EQ(live.PlayerProfile.Energy, 19);
    EXPECT_NE(live.PlayerProfile.TimeEnergy, 0);  // spent from a full count: the clock runs
    EXPECT_EQ(game::DataManager::Instance().MatchData.Stage, 0);
    EXPECT_EQ(game::DataManager::Instance().MatchData.ModeGame, 0);
    EXPECT_FALSE(game::DataManager::Instance().MatchData.IsEndless);

    // The way back from the stand-in play field; Main saves the spent energy.
    game::PlayController* play = game::GameController::ScreenManager->PlayController.get();
    ASSERT_NE(play, nullptr);
    later.Tap(RectOf(static_cast<game::UIPlay*>(game::MatchQueries::Hud())->ButtonPause.get()));
    if (game::MatchQueries::Results()) {  // the pause dialog: its home button leaves the match
        later.Frames(30);
        later.Tap(RectOf(game::GameController::DialogManager->DialogPause()->ButtonHome.get()));
    }
    ASSERT_TRUE(later.UntilOpen("Main"));
    EXPECT_EQ(Stored().PlayerProfile.Energy, 19);
    EXPECT_EQ(later.screens().back(), "Main");
}

TEST_F(Launches, AStageWithoutALevelIsRefusedOnMainWithANoticeAndSpendsNothing) {
    {
        game::DataGame returning;
        returning.IsFirstTimeOpen = false;
        auto store = engine::SqlitePreferenceStore::Open(engine::Preferences::FilePath(dir.string()));
        ASSERT_NE(store, nullptr);
        ASSERT_TRUE(store->SetString(game::Preference::DATA, game::RecordXml::Write(returning)));
    }
    Launch launch(dir);
    ASSERT_TRUE(launch.UntilOpen("Main"));
    game::Home* home = engine::FindObjectOfType<game::Home>(true);
    ASSERT_NE(home, nullptr);
    game::DataGame& record = game::DataManager::Instance().Record();
    const int energy = record.PlayerProfile.Energy;

    record.CurrentStage = 50;  // every campaign stage has its level; a 51st has no file
    home->GameState::Play();
    EXPECT_FALSE(game::ScreenManager::IsLoadScreen) << "no switch was asked for";
    launch.Frames(120);
    EXPECT_EQ(launch.screens().back(), "Main");
    EXPECT_EQ(record.PlayerProfile.Energy, energy) << "a refused match costs nothing";
    game::DialogNoti* notice = game::GameController::DialogManager->DialogNoti();
    ASSERT_NE(notice, nullptr);
    EXPECT_TRUE(notice->gameObject()->activeSelf());
    EXPECT_EQ(notice->TextContent->text, game::FormatUtil::Format(game::TextData::LEVEL_NOT_AVAILABLE, 51));
    EXPECT_EQ(notice->TextTitle->text, game::GameController::TITLE_OPPS);
    notice->Hide();

    // Should the level be gone by the time the Play screen opens, the match is not played.
    game::GameController::ScreenManager->OpenStage(game::GAME_SCENE::PLAY);
    ASSERT_TRUE(launch.FramesUntil([&] { return launch.screen() == "Play"; }, 300));
    ASSERT_TRUE(launch.UntilOpen("Main"));
    EXPECT_EQ(launch.screens(), (std::vector<std::string>{"VN", "Splash", "Load", "Main", "Play", "Main"}));

    record.CurrentStage = 0;  // a stage with its level still plays
    home = engine::FindObjectOfType<game::Home>(true);
    ASSERT_NE(home, nullptr);
    home->GameState::Play();
    ASSERT_TRUE(launch.UntilOpen("Play"));
    EXPECT_EQ(record.PlayerProfile.Energy, energy - 1);
    EXPECT_NE(game::GameController::ScreenManager->PlayController->LevelController.get(), nullptr);
}

TEST_F(Launches, AnUnreadableRecordIsNoticedOnceOnMain) {
    {
        auto store = engine::SqlitePreferenceStore::Open(engine::Preferences::FilePath(dir.string()));
        ASSERT_NE(store, nullptr);
        ASSERT_TRUE(store->SetString(game::Preference::DATA, "<DataGame><PlayerProf"));
    }
    Launch launch(dir);
    // A record that cannot be read starts a new game, whose first screen is the tutorial.
    ASSERT_TRUE(launch.UntilOpen("Play"));
    game::DialogNoti* notice = game::GameController::DialogManager->DialogNoti();
    ASSERT_NE(notice, nullptr);
    EXPECT_FALSE(notice->gameObject()->activeSelf());

    game::GameController::ScreenManager->OpenStage(game::GAME_SCENE::MAIN);
    ASSERT_TRUE(launch.UntilOpen("Main"));
    ASSERT_TRUE(notice->gameObject()->activeSelf());
    EXPECT_EQ(notice->TextContent->text, game::Preference::NOTICE_UNREADABLE);
    notice->Hide();

    game::GameController::ScreenManager->OpenStage(game::GAME_SCENE::MAIN);
    ASSERT_TRUE(launch.UntilOpen("Main"));
    EXPECT_FALSE(notice->gameObject()->activeSelf());
}

}  // namespace
