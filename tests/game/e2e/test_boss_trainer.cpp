// The boss trainer as a player meets it, driven by element path: the stage map's TRAINER
// entrance, the list of bosses (only the reached ones can be fought, the others say
// which stage opens them), a practice started from it and its three ends (won, lost,
// left from the pause dialog), each back on the list with the saved record exactly as it
// was; and the keep-alive toggle, which lets the ship live through a hit that would
// destroy it. The list and a practice are drawn to trainer_list.png and
// trainer_practice.png (QUORVEX_SHOTS_DIR, else the test temporary folder). REWIND in a
// practice (R, or the HUD's button) goes back five seconds to exactly the state recorded
// there, again from there, and to the start when the match is younger than that.
#include <cmath>
#include <filesystem>
#include <functional>
#include <map>
#include <string>

#include "LaunchTestSupport.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/core/Screen.h"
#include "engine/storage/SqlitePreferenceStore.h"
#include "game/bosses/Boss.h"
#include "game/combat/player/MainFighter.h"
#include "game/combat/player/Player.h"
#include "game/match/MatchQueries.h"
#include "game/match/PlayController.h"
#include "game/match/Practice.h"
#include "game/match/PracticeRewind.h"
#include "game/record/Preference.h"
#include "game/record/RecordTime.h"
#include "game/record/RecordXml.h"
#include "game/replay/ReplayRecorder.h"
#include "game/replay/StateHash.h"
#include "game/rules/DataManager.h"
#include "support/ScreenProbe.h"

namespace {

constexpr const char* MAP_TRAINER = "Main/SelectStage/Trainer/ButtonTrainer";
constexpr const char* LIST = "Main/BossTrainer/List/Viewport/Content/";
constexpr const char* KEEP_ALIVE = "Main/BossTrainer/KeepAlive/ButtonKeepAlive";

/// The stages open in the fixture's record: 1 to 6 (0-based 0 to 5).
constexpr int OPEN_STAGES = 6;

std::string Row(const std::string& boss, const std::string& child) { return LIST + boss + "/" + child; }

class BossTrainerFlow : public ::testing::Test, protected test_support::ScreenProbe {
protected:
    BossTrainerFlow() : dir(launch_test::FreshDataDir("trainer")) {
        engine::NullAudioBackend::Install();
        game::DataGame returning;
        returning.IsFirstTimeOpen = false;
        returning.PlayerProfile.Coin = 4321;
        returning.PlayerProfile.Energy = 7;
        returning.PlayerProfile.NumBoosters = {2, 2, 2, 2, 2, 2};
        returning.PlayerProfile.TimeEnergy = game::RecordTime::PackedNow();
        returning.CurrentStage = 3;
        for (int i = 0; i < OPEN_STAGES; ++i) returning.ListStages[static_cast<size_t>(i)].IsOpen = true;
        auto store = engine::SqlitePreferenceStore::Open(engine::Preferences::FilePath(dir.string()));
        EXPECT_TRUE(store && store->SetString(game::Preference::DATA, game::RecordXml::Write(returning)));
    }
    ~BossTrainerFlow() override { game::Practice::SetKeepAliveChoice(false); }

    /// From the home tab to the trainer list, by name as a player taps.
    static bool OpenTrainer(launch_test::Launch& launch) {
        return launch.UntilOpen("Main") && launch.WaitFor(launch_test::Launch::HOME_PLAY, 120) &&
               launch.Click(launch_test::Launch::HOME_PLAY) && launch.WaitFor(MAP_TRAINER, 120) &&
               launch.Click(MAP_TRAINER) && launch.WaitFor(Row("boss1", "ButtonFight"), 120);
    }
    /// FIGHT on `boss`'s row, then the practice in play with its ship flown in.
    static bool Fight(launch_test::Launch& launch, const std::string& boss) {
        if (!launch.Click(Row(boss, "ButtonFight")) || !launch.UntilOpen("Play")) return false;
        launch.Seconds(1.5f);
        return MatchQueries().Playing();
    }
    static std::string SavedRecord() { return game::RecordXml::Write(game::DataManager::Instance().Record()); }

    struct MatchQueries {
        static game::PlayController* Play() { return game::MatchQueries::Play(); }
        static game::MainFighter* Ship() {
            game::Player* player = game::MatchQueries::Player();
            return player ? player->MainFighter.get() : nullptr;
        }
        bool Playing() const { return game::MatchQueries::IsPlaying(Play()) && Ship(); }
    };

    std::filesystem::path dir;
};

TEST_F(BossTrainerFlow, TheListOffersOnlyTheBossesReachedAndSaysHowToReachTheOthers) {
    launch_test::Launch launch(dir, Backend());
    ASSERT_TRUE(OpenTrainer(launch));
    launch.Frames(20);
    Shoot("trainer_list.png");
    struct Case {
        const char* boss;
        bool reached;
        const char* detail;
    };
    const Case cases[] = {
        {"boss3stage0", true, "FIRST FLIGHT"},  // the tutorial's, seen
        {"boss1", true, "STAGE 1"},
        {"miniboss1", true, "STAGE 2"},  // mid-way through stage 2
        {"boss2", true, "STAGE 6"},      // the last stage open
        {"boss3", false, "REACH STAGE 11 TO UNLOCK"},
    };
    const engine::UiSnapshot ui = launch.Ui();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.boss);
        const engine::UiElement* detail = ui.FindPath(Row(c.boss, "Detail"));
        ASSERT_NE(detail, nullptr);
        EXPECT_EQ(detail->text, c.detail);
        const engine::UiElement* fight = ui.FindPath(Row(c.boss, "ButtonFight"));
        EXPECT_EQ(fight != nullptr && fight->interactable, c.reached);
    }
    // The campaign's order: the tutorial's boss heads the list, then by stage.
    const engine::UiElement* first = ui.FindPath(Row("boss3stage0", "Name"));
    const engine::UiElement* last = ui.FindPath(Row("boss2", "Name"));
    ASSERT_TRUE(first && last);
    EXPECT_EQ(first->text, "BOSS 3 PROTOTYPE") << "named apart from the full boss 3 of stage 11";
    EXPECT_LT(first->rect.y, last->rect.y);
    // Back goes to the map.
    ASSERT_TRUE(launch.Click("Main/BossTrainer/Header/ButtonBack"));
    EXPECT_TRUE(launch.WaitFor(MAP_TRAINER, 60));
}

TEST_F(BossTrainerFlow, APracticeEndsBackOnTheListWithTheSavedRecordAsItWas) {
    struct Case {
        const char* what;
        std::function<bool(launch_test::Launch&)> end;
    };
    const Case cases[] = {
        {"won: the boss destroyed",
         [](launch_test::Launch& launch) {
             // The boss's banner and entrance come first.
             game::Boss* boss = nullptr;
             if (!launch.FramesUntil(
                     [&] {
                         return (boss = engine::FindObjectOfType<game::Boss>()) != nullptr && boss->IsInsideCamera();
                     },
                     1200))
                 return false;
             boss->Destruction();
             return true;
         }},
        {"lost: the ship destroyed",
         [](launch_test::Launch&) {
             game::MainFighter* ship = MatchQueries::Ship();
             ship->OnHit(ship->MaxHearth * 100.0f, false);
             return ship->IsDead;
         }},
        {"left from the pause dialog",
         [](launch_test::Launch& launch) {
             return launch.Click("Hud/Pause") && launch.WaitFor("DialogManager/DialogPause/Panel/Home", 120) &&
                    launch.Click("DialogManager/DialogPause/Panel/Home");
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        launch_test::Launch launch(dir);
        ASSERT_TRUE(OpenTrainer(launch));
        const std::string before = SavedRecord();
        ASSERT_TRUE(Fight(launch, "boss1"));
        EXPECT_EQ(game::DataManager::Instance().Record().CurrentStage, 0) << "played as boss 1's stage";
        EXPECT_EQ(game::DataManager::Instance().Record().PlayerProfile.Energy, 7) << "no energy spent";
        // Pick up what there is to pick up on the way: nothing of it is paid.
        game::DataManager::Instance().MatchData.CoinColect = 500.0f;
        ASSERT_TRUE(c.end(launch));
        ASSERT_TRUE(launch.FramesUntil(
            [&] { return launch.screen() == "Main" && launch.CanClick(Row("boss1", "ButtonFight")); }, 1800))
            << "back on the trainer list";
        EXPECT_FALSE(game::Practice::Active());
        // Coins, energy, boosters, quests, achievements, stars, stages, hints: all as before,
        // and so is what is stored.
        EXPECT_EQ(SavedRecord(), before);
        launch.Quit();
        auto store = engine::SqlitePreferenceStore::Open(engine::Preferences::FilePath(dir.string()));
        ASSERT_TRUE(store);
        const std::optional<std::string> stored = store->GetString(game::Preference::DATA);
        ASSERT_TRUE(stored);
        game::RecordReadResult read = game::RecordXml::Read(*stored);
        ASSERT_TRUE(read.Record);
        read.Record->LastOnlineTime = game::RecordXml::Read(before).Record->LastOnlineTime;  // the quit's stamp
        EXPECT_EQ(game::RecordXml::Write(*read.Record), before);
    }
}

TEST_F(BossTrainerFlow, KeepAliveLetsTheShipLiveThroughAHitThatWouldDestroyIt) {
    struct Case {
        bool keepAlive;
        bool survives;
    };
    for (const Case c : {Case{false, false}, Case{true, true}}) {
        SCOPED_TRACE(c.keepAlive ? "kept alive" : "not kept alive");
        launch_test::Launch launch(dir, c.keepAlive ? Backend() : nullptr);
        ASSERT_TRUE(OpenTrainer(launch));
        if (c.keepAlive) {
            ASSERT_TRUE(launch.Click(KEEP_ALIVE));
            launch.Frames(2);
            ASSERT_NE(launch.Ui().FindText("ON"), nullptr);
        }
        ASSERT_TRUE(Fight(launch, "boss2"));
        game::MainFighter* ship = MatchQueries::Ship();
        const int hitsBefore = game::DataManager::Instance().MatchData.DamagedCount;
        ship->OnHit(ship->MaxHearth * 3.0f, true);
        launch.Frames(30);
        EXPECT_EQ(!ship->IsDead, c.survives);
        EXPECT_EQ(game::DataManager::Instance().MatchData.DamagedCount, hitsBefore + 1) << "the hit counts";
        EXPECT_FALSE(game::DataManager::Instance().MatchData.IsUndamaged);
        if (c.survives) {
            EXPECT_FLOAT_EQ(ship->CurrentHearth, game::Practice::KEEP_ALIVE_HP);
            EXPECT_EQ(MatchQueries::Play()->GameStatus, game::Game_Status::PLAYING);
            // Hit again at one hit point: still there.
            ship->OnHit(ship->MaxHearth, false);
            EXPECT_FALSE(ship->IsDead);
            launch.Frames(10);
            Shoot("trainer_practice.png");
        }
    }
}

game::ReplayRecorder& Recorder() { return game::ReplayRecorder::Instance(); }

TEST_F(BossTrainerFlow, RewindReturnsToTheStateRecordedFiveSecondsEarlierAgainAndAtTheStart) {
    launch_test::Launch launch(dir, Backend());
    ASSERT_TRUE(OpenTrainer(launch));
    const std::string before = SavedRecord();
    ASSERT_TRUE(launch.Click(KEEP_ALIVE));  // a long fight: the ship must last
    ASSERT_TRUE(launch.Click(Row("boss2", "ButtonFight")));
    ASSERT_TRUE(launch.FramesUntil([] { return Recorder().Recording() && Recorder().Step() == 0; }, 600));
    const uint64_t atStart = game::HashMatchState();
    ASSERT_TRUE(launch.UntilOpen("Play"));
    // The hashes of the original match at every step the rewinds below may land on.
    constexpr int LAST = 800;
    for (int step = Recorder().Step() + 1; step <= LAST; ++step) Recorder().KeepHashAt(step);
    // The player steers: a finger down on the field, moved about, lifted, again.
    const engine::Vector2 centre{engine::Screen::width * 0.5f, engine::Screen::height * 0.7f};
    int frame = 0;
    const auto steer = [&] {
        const engine::Vector2 at =
            centre + engine::Vector2{std::sin(frame * 0.05f) * 200.0f, std::cos(frame * 0.03f) * 120.0f};
        if (frame % 240 == 0)
            launch.Input([at] { engine::Input::PointerDown(0, at); });
        else if (frame % 240 == 200)
            launch.Input([at] { engine::Input::PointerUp(0, at); });
        else if (frame % 240 < 200 && frame % 6 == 0)
            launch.Input([at] { engine::Input::PointerMove(0, at); });
        ++frame;
        launch.Frame();
    };
    while (Recorder().Step() < 700) steer();
    std::map<int, uint64_t> original;
    for (int step = 0; step <= Recorder().Step(); ++step)
        if (const auto hash = Recorder().HashAt(step)) original[step] = *hash;
    ASSERT_TRUE(original.count(400));

    // R: from the step it is pressed on back REWIND_STEPS.
    const int pressed = Recorder().Step() + 1;
    launch.Input([] {
        engine::Input::KeyDown(engine::Key::R);
        engine::Input::KeyUp(engine::Key::R);
    });
    launch.Frame();
    game::RewindOutcome first = game::PracticeRewind::Last();
    EXPECT_EQ(first.FromStep, pressed);
    EXPECT_EQ(first.ToStep, pressed - game::PracticeRewind::REWIND_STEPS);
    EXPECT_EQ(Recorder().Step(), first.ToStep);
    ASSERT_TRUE(original.count(first.ToStep));
    EXPECT_EQ(game::HashMatchState(), original[first.ToStep]) << "the state recorded at that step";
    EXPECT_TRUE(game::Practice::KeepAlive()) << "the practice's toggle holds after the rewind";
    EXPECT_TRUE(Recorder().Current().Header.KeepAlive);
    EXPECT_EQ(launch.screen(), "Play");

    // Play on live a little, then the HUD's button: back again, past the first rewind's
    // landing, where the state is still the original match's.
    for (int i = 0; i < 60; ++i) steer();
    ASSERT_TRUE(launch.WaitFor("Hud/Rewind", 10));
    ASSERT_TRUE(launch.Click("Hud/Rewind"));
    const game::RewindOutcome second = game::PracticeRewind::Last();
    EXPECT_GT(second.FromStep, first.ToStep);
    EXPECT_EQ(second.ToStep, second.FromStep - game::PracticeRewind::REWIND_STEPS);
    EXPECT_LT(second.ToStep, first.ToStep);
    ASSERT_TRUE(original.count(second.ToStep));
    EXPECT_EQ(game::HashMatchState(), original[second.ToStep]);
    launch.Frames(20);
    Shoot("trainer_practice_rewind.png");

    // Younger than five seconds: back to the start.
    ASSERT_TRUE(launch.Click("Hud/Rewind"));
    EXPECT_EQ(game::PracticeRewind::Last().ToStep, 0);
    EXPECT_EQ(game::HashMatchState(), atStart);

    // Rewinding paid and changed nothing either. (The start is the Play screen's opening:
    // its loading overlay goes first.)
    ASSERT_TRUE(launch.WaitFor("Hud/Pause", 300));
    ASSERT_TRUE(launch.Click("Hud/Pause") && launch.WaitFor("DialogManager/DialogPause/Panel/Home", 120) &&
                launch.Click("DialogManager/DialogPause/Panel/Home"));
    ASSERT_TRUE(launch.FramesUntil([&] { return launch.CanClick(Row("boss2", "ButtonFight")); }, 600));
    EXPECT_EQ(SavedRecord(), before);
}

TEST_F(BossTrainerFlow, RewindIsOnlyInAPractice) {
    launch_test::Launch launch(dir);
    ASSERT_TRUE(launch.UntilOpen("Main"));
    ASSERT_TRUE(launch.PlayFromHome());
    ASSERT_TRUE(launch.UntilOpen("Play"));
    launch.Seconds(1.0f);
    EXPECT_EQ(launch.Ui().FindPath("Hud/Rewind"), nullptr) << "no button in a campaign match";
    const int step = Recorder().Step();
    EXPECT_FALSE(game::PracticeRewind::Request());
    launch.Input([] { engine::Input::KeyDown(engine::Key::R); });
    launch.Frames(2);
    EXPECT_EQ(Recorder().Step(), step + 2) << "R does nothing there";
}

}  // namespace
