// The common play step of the Main screen's panels (GameState::Play): energy spent,
// the regeneration clock restarted only from a full count, focused boosters consumed
// once each, the stage and mode written into MatchData, and the switch to Play — or,
// without energy, nothing at all.
#include <chrono>

#include "engine/core/GameObject.h"
#include "game/app/BootTestSupport.h"
#include "game/app/ScreenManager.h"
#include "game/menus/GameState.h"
#include "game/record/RecordTime.h"
#include "game/rules/DataManager.h"

namespace {

class MatchStart : public boot_test::RootFixture {
protected:
    void SetUp() override {
        RootFixture::SetUp();
        engine::Clock::PinNow(engine::Clock::UniversalTime{std::chrono::sys_days{std::chrono::year{2031} / 1 / 2}});
        panel = engine::GameObject::Create("Panel")->AddComponent<game::GameState>();
    }
    game::Profile& profile() { return record().PlayerProfile; }
    game::DataManager& data() { return game::DataManager::Instance(); }
    bool Switching() const { return game::ScreenManager::IsLoadScreen; }

    game::GameState* panel = nullptr;
};

TEST_F(MatchStart, SpendsOneEnergyAndRestartsTheClockOnlyFromAFullCount) {
    struct Case {
        const char* what;
        int energy;
        int energyAfter;
        bool clockRestarted;
    };
    const int max = game::DataManager::Instance().MaxEnergy();
    const Case cases[] = {
        {"full", max, max - 1, true},
        {"one below full", max - 1, max - 2, false},
        {"one left", 1, 0, false},
        {"above full (a reward)", max + 5, max + 4, false},
    };
    const int64_t oldClock =
        game::RecordTime::Pack(game::RecordTime::NowUniversalTicks() - 600 * game::RecordTime::TICKS_PER_SECOND);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        game::ScreenManager::IsLoadScreen = false;
        profile().Energy = c.energy;
        profile().TimeEnergy = oldClock;
        panel->Play();
        EXPECT_EQ(profile().Energy, c.energyAfter);
        EXPECT_EQ(profile().TimeEnergy, c.clockRestarted ? game::RecordTime::PackedNow() : oldClock);
        EXPECT_TRUE(Switching());
    }
}

TEST_F(MatchStart, WithoutEnergyNothingIsTakenAndNothingSwitches) {
    for (int energy : {0, -3}) {
        SCOPED_TRACE(energy);
        profile().Energy = energy;
        profile().TimeEnergy = 123;
        profile().NumBoosters = {2, 2, 2, 2, 2, 2};
        data().ListBoosters = {true, false, true, false, false, false};
        data().MatchData.NumBooster = 0;
        panel->Play();
        EXPECT_EQ(profile().Energy, energy);
        EXPECT_EQ(profile().TimeEnergy, 123);
        EXPECT_EQ(profile().NumBoosters, (std::vector<int32_t>{2, 2, 2, 2, 2, 2}));
        EXPECT_EQ(data().MatchData.NumBooster, 0);
        EXPECT_FALSE(Switching());
    }
    Frames(120);
    EXPECT_EQ(game::GameController::ScreenManager->GameScene, game::GAME_SCENE::LOAD);
}

TEST_F(MatchStart, ConsumesEachFocusedBoosterOnceAndCountsTheMatchAsBoosted) {
    struct Case {
        const char* what;
        std::array<bool, 6> focused;
        std::vector<int32_t> owned, ownedAfter;
        int numBooster;
        std::array<bool, 6> focusedAfter;
    };
    const Case cases[] = {
        {"none", {}, {1, 1, 1, 1, 1, 1}, {1, 1, 1, 1, 1, 1}, 0, {}},
        {"one",
         {false, true, false, false, false, false},
         {0, 3, 0, 0, 0, 0},
         {0, 2, 0, 0, 0, 0},
         1,
         {false, true, false, false, false, false}},
        {"two",
         {true, false, false, false, false, true},
         {2, 0, 0, 0, 0, 1},
         {1, 0, 0, 0, 0, 0},
         1,
         {true, false, false, false, false, true}},
        {"all six",
         {true, true, true, true, true, true},
         {1, 1, 1, 1, 1, 1},
         {0, 0, 0, 0, 0, 0},
         1,
         {true, true, true, true, true, true}},
        // Focused without owning one: dropped from the match rather than going negative.
        {"one not owned",
         {true, true, false, false, false, false},
         {0, 4, 0, 0, 0, 0},
         {0, 3, 0, 0, 0, 0},
         1,
         {false, true, false, false, false, false}},
        {"none owned", {false, false, true, false, false, false}, {0, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 0}, 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        profile().Energy = 5;
        profile().NumBoosters = c.owned;
        data().ListBoosters = c.focused;
        data().MatchData.NumBooster = 7;
        panel->Play();
        EXPECT_EQ(profile().NumBoosters, c.ownedAfter);
        EXPECT_EQ(data().MatchData.NumBooster, c.numBooster);
        EXPECT_EQ(data().ListBoosters, c.focusedAfter);
    }
}

TEST_F(MatchStart, RecordsTheStageAndModeAndOpensPlay) {
    engine().screens().Register("VN", {});
    engine().screens().Register("Splash", {});
    engine().screens().Register("Load", {});
    engine().screens().Register("Main", {});
    engine().screens().Register("Play", [] { engine::GameObject::Create("PlayScreen"); });
    record().CurrentStage = 12;
    data().CurrentModeGame = 2;
    data().MatchData.Stage = 0;
    data().MatchData.ModeGame = 0;
    panel->Play();
    EXPECT_EQ(data().MatchData.Stage, 12);
    EXPECT_EQ(data().MatchData.ModeGame, 2);
    ASSERT_TRUE(FramesUntil([this] { return engine().screens().activeName() == "Play"; }, 10));
    EXPECT_EQ(game::GameController::ScreenManager->GameScene, game::GAME_SCENE::PLAY);
}

TEST_F(MatchStart, OpeningAPanelPutsTheGameBackToFullSpeed) {
    engine::Time::timeScale = 0.1f;
    panel->Close();
    EXPECT_FALSE(panel->gameObject()->activeSelf());
    panel->Open();
    EXPECT_TRUE(panel->gameObject()->activeSelf());
    EXPECT_EQ(engine::Time::timeScale, 1.0f);
}

}  // namespace
