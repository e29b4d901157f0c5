// The result pages of the Main screen, each made from its own template in a bare world
// (the pages need the record, DataManager and, for the toast, the dialog manager), and
// the rules they are built on: missions and their stars, the coin credit and its
// doubling, the next stage, the rating request, the first-upgrade hint and the reports.
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/assets/Templates.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/storage/MemoryPreferenceStore.h"
#include "engine/storage/Preferences.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/app/Boot.h"
#include "game/app/GameController.h"
#include "game/dialogs/DialogManager.h"
#include "game/dialogs/DialogRateUs.h"
#include "game/dialogs/DialogVictory.h"
#include "game/dialogs/Toast.h"
#include "game/menus/GameDefeat.h"
#include "game/menus/GameVictory.h"
#include "game/menus/MissionItem.h"
#include "game/record/DataGame.h"
#include "game/record/Preference.h"
#include "game/rules/DataManager.h"
#include "game/services/AnalyticsController.h"
#include "support/GameEngineFixture.h"

namespace {

using game::GameVictory;

constexpr size_t COIN = static_cast<size_t>(game::BoosterType::COIN);

// -- Missions and their stars -------------------------------------------------------------

struct MissionCase {
    const char* name;
    int destroyed, total;
    bool undamaged;
    int mode;
    std::vector<int> completeBefore;  // mission indices (3 × mode + i) already complete
    std::array<bool, 3> achieved, paid;
};

class MissionAward : public ::testing::TestWithParam<MissionCase> {};

TEST_P(MissionAward, JudgesEachMissionAndPaysOnlyNewStars) {
    const MissionCase& c = GetParam();
    game::DataGame record;
    const int stage = 4;
    for (int index : c.completeBefore)
        record.ListStages[stage].MissionsStatus[static_cast<size_t>(index)].IsComplete = true;
    game::MatchData match;
    match.EnemyDestroy = c.destroyed;
    match.TotalEnemy = c.total;
    match.IsUndamaged = c.undamaged;
    match.CoinColect = 250;

    const auto outcome = GameVictory::AwardMissions(record, match, stage, c.mode);

    const int reward = game::DataManager::GetMissionReward(stage, c.mode);
    int paid = 0;
    for (size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(outcome[i].Achieved, c.achieved[i]);
        EXPECT_EQ(outcome[i].Paid, c.paid[i]);
        const bool complete = record.ListStages[stage].MissionsStatus[i + 3 * static_cast<size_t>(c.mode)].IsComplete;
        EXPECT_EQ(complete, c.paid[i] || outcome[i].WasComplete) << "a star, once earned, stays earned";
        paid += c.paid[i] ? 1 : 0;
    }
    EXPECT_FLOAT_EQ(match.CoinColect, 250.0f + static_cast<float>(paid * reward));
    EXPECT_EQ(record.StarColect, paid);
    // Other modes' stars are never touched.
    for (int m = 0; m < 3; ++m) {
        if (m == c.mode) continue;
        for (int i = 0; i < 3; ++i) {
            const int index = 3 * m + i;
            const bool before =
                std::find(c.completeBefore.begin(), c.completeBefore.end(), index) != c.completeBefore.end();
            EXPECT_EQ(record.ListStages[stage].MissionsStatus[static_cast<size_t>(index)].IsComplete, before) << index;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MissionAward,
    ::testing::Values(
        MissionCase{"AllThreeFresh", 30, 30, true, 0, {}, {true, true, true}, {true, true, true}},
        MissionCase{"MoreKilledThanCountedLosesKillAll", 33, 30, true, 0, {}, {true, false, true}, {true, false, true}},
        MissionCase{"FewerKilledLosesKillAll", 29, 30, true, 1, {}, {true, false, true}, {true, false, true}},
        MissionCase{"DamagedLosesUndamaged", 30, 30, false, 2, {}, {true, true, false}, {true, true, false}},
        MissionCase{"EarnedBeforePaysNothing", 30, 30, true, 1, {3, 4, 5}, {true, true, true}, {false, false, false}},
        MissionCase{"EarnedBeforeInAnotherModeIsAnotherStar",
                    30,
                    30,
                    true,
                    1,
                    {0, 1, 2},
                    {true, true, true},
                    {true, true, true}},
        MissionCase{"OnlyTheMissingStarPays", 30, 30, true, 2, {6, 8}, {true, true, true}, {false, true, false}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(MissionAwardBounds, AStageOutsideTheRecordPaysNothingAndBreaksNothing) {
    game::DataGame record;
    game::MatchData match;
    for (int stage : {-1, game::DataGame::STAGE_COUNT}) {
        const auto outcome = GameVictory::AwardMissions(record, match, stage, 0);
        for (const auto& o : outcome) EXPECT_FALSE(o.Paid);
    }
    EXPECT_FLOAT_EQ(match.CoinColect, 0.0f);
    EXPECT_EQ(record.StarColect, 0);
}

// -- Small rules ------------------------------------------------------------------------------

TEST(ResultRules, MissedPercentIsWholeAndZeroWhenNothingWasOffered) {
    struct Case {
        int spawned, collected, missed;
    };
    for (const Case& c : {Case{0, 0, 0}, Case{10, 10, 0}, Case{3, 1, 67}, Case{40, 39, 3}, Case{4, 0, 100}}) {
        SCOPED_TRACE(std::to_string(c.spawned) + "/" + std::to_string(c.collected));
        EXPECT_EQ(GameVictory::MissedPercent(c.spawned, c.collected), c.missed);
    }
}

TEST(ResultRules, TheShareDestroyedIsZeroWithoutEnemies) {
    game::MatchData match;
    EXPECT_EQ(game::DialogVictory::PercentDestroy(match), 0);
    match.EnemyDestroy = 39;
    match.TotalEnemy = 40;
    EXPECT_EQ(game::DialogVictory::PercentDestroy(match), 97);
}

TEST(ResultRules, TheRatingRequestComesOnTheFourStagesUntilRated) {
    game::DataGame record;
    for (int stage = 0; stage < game::DataGame::STAGE_COUNT; ++stage) {
        const bool asks = stage == 19 || stage == 29 || stage == 39 || stage == 49;
        EXPECT_EQ(GameVictory::AsksRating(record, stage), asks) << stage;
    }
    record.IsRateUs = true;
    EXPECT_FALSE(GameVictory::AsksRating(record, 19));
}

TEST(ResultRules, TheNextStageNeverPassesTheLast) {
    game::DataGame record;
    EXPECT_EQ(GameVictory::NextStage(record, 0), 1);
    EXPECT_EQ(GameVictory::NextStage(record, 48), 49);
    EXPECT_EQ(GameVictory::NextStage(record, 49), 49);
}

TEST(ResultRules, SummaryEventsAreNamedByTheModePlayed) {
    EXPECT_EQ(GameVictory::EventName("win_game", 0), "win_game_normal");
    EXPECT_EQ(GameVictory::EventName("lose_game", 2), "lose_game_hell");
}

// -- The pages --------------------------------------------------------------------------------

class PageFixture : public test_support::GameEngineFixture {
protected:
    PageFixture() {
        data().ImportData();
        record().IsFirstTimeOpen = false;
        record().TutorialInfo.FirstUpgrade = false;
        record().PlayerProfile.Coin = 100;
        game::AnalyticsController::Instance().Clear();
        screen = engine::GameObject::Create("Main");
        screen->AddComponent<engine::RectTransform>();
        screen->AddComponent<engine::Canvas>();
        dialogs = engine::InstantiateTemplate<game::DialogManager>("templates/dialogs/dialog_manager");
        game::GameController::DialogManager = dialogs;
    }
    ~PageFixture() override {
        game::GameVictory::RatingRequest = nullptr;
        game::GameController::DialogManager = nullptr;
        game::AnalyticsController::Instance().Clear();
    }

    /// A won (or lost) match on `stage` in `mode`, as the match leaves it.
    void Match(int stage, int mode, float coins) {
        record().CurrentStage = stage;
        data().CurrentModeGame = mode;
        match().Reset();
        match().Stage = stage;
        match().ModeGame = mode;
        match().CoinColect = coins;
        match().TotalEnemy = 20;
        match().EnemyDestroy = 20;
        match().Score = 4321;
        match().TimePlay = 95.7f;
        match().DamagedCount = 0;
    }
    /// A page of kind P from its template, as a fresh Main screen carries it.
    template <class P>
    P* Page(const char* path) {
        P* page = engine::InstantiateTemplate<P>(path, screen->transform());
        EXPECT_NE(page, nullptr);
        return page;
    }
    GameVictory* Victory() { return Page<GameVictory>("templates/menus/game_victory"); }
    game::GameDefeat* Defeat() { return Page<game::GameDefeat>("templates/menus/game_defeat"); }
    game::DataManager& data() { return game::DataManager::Instance(); }
    game::MatchData& match() { return data().MatchData; }
    const game::AnalyticsController& analytics() { return game::AnalyticsController::Instance(); }
    int Stars() { return data().CountStars(); }

    engine::GameObject* screen = nullptr;
    game::DialogManager* dialogs = nullptr;
};

TEST_F(PageFixture, AWinCreditsTheMatchAndTheNewStarsOnceAndASecondWinPaysNoStarsAgain) {
    const int reward = game::DataManager::GetMissionReward(2, 0);
    Match(2, 0, 500);
    GameVictory* first = Victory();
    first->Open();
    EXPECT_EQ(record().PlayerProfile.Coin, 100 + 500 + 3 * reward);
    EXPECT_EQ(Stars(), 3);
    EXPECT_EQ(record().StarColect, 3);
    for (const auto& row : first->MissionItems) EXPECT_TRUE(row->IsDone());
    first->Open();  // opened again: nothing more is credited
    EXPECT_EQ(record().PlayerProfile.Coin, 100 + 500 + 3 * reward);

    // The same stage won again, on a later Main screen.
    const int before = record().PlayerProfile.Coin;
    Match(2, 0, 300);
    GameVictory* second = Victory();
    second->Open();
    EXPECT_EQ(record().PlayerProfile.Coin, before + 300) << "the stars were paid the first time";
    EXPECT_EQ(Stars(), 3);
    EXPECT_EQ(record().StarColect, 3);
    for (const auto& row : second->MissionItems) EXPECT_TRUE(row->IsDone()) << "shown as done all the same";
    const game::AnalyticsEvent* win = analytics().Last("win_game_normal");
    ASSERT_NE(win, nullptr);
    EXPECT_FLOAT_EQ(win->Param("gold"), 300.0f);
    EXPECT_FLOAT_EQ(win->Param("mission_complete"), 3.0f);
}

TEST_F(PageFixture, TheCoinBoosterDoublesTheMatchCoinsWithTheNewMissionRewards) {
    const int reward = game::DataManager::GetMissionReward(0, 1);
    Match(0, 1, 700);
    match().IsUndamaged = false;  // two stars of three
    data().ListBoosters[COIN] = true;
    GameVictory* page = Victory();
    page->Open();
    EXPECT_EQ(record().PlayerProfile.Coin, 100 + 2 * (700 + 2 * reward));
    EXPECT_TRUE(page->TextX2Coin->activeSelf());
    EXPECT_FLOAT_EQ(analytics().Last("win_game_hard")->Param("gold"), static_cast<float>(2 * (700 + 2 * reward)));

    data().ListBoosters[COIN] = false;
    Match(1, 0, 700);
    GameVictory* plain = Victory();
    plain->Open();
    EXPECT_FALSE(plain->TextX2Coin->activeSelf());
}

TEST_F(PageFixture, TheWinIsReportedWithItsParametersAndItsMisses) {
    Match(6, 2, 880.9f);
    match().TotalEnemy = 0;  // a stage without enemies: nothing was missed (and all were killed)
    match().EnemyDestroy = 0;
    match().DamagedCount = 4;
    match().IsUndamaged = false;
    match().MissCoinPercent = 12;
    match().AllPowerUp = 3;
    match().PowerUpColect = 1;
    match().AllRegen = 0;
    match().AllSuper = 2;
    match().SuperCollect = 2;
    Victory()->Open();

    const game::AnalyticsEvent* win = analytics().Last("win_game_hell");
    ASSERT_NE(win, nullptr);
    EXPECT_EQ(win->SubName, "7");
    struct Expected {
        const char* param;
        float value;
    };
    for (const Expected& e :
         {Expected{"time", 95}, Expected{"score", 4321},
          Expected{"gold", 880.0f + 2.0f * static_cast<float>(game::DataManager::GetMissionReward(6, 2))},
          Expected{"miss_enemy_percent", 0}, Expected{"mission_complete", 2}, Expected{"damaged_count", 4}}) {
        EXPECT_FLOAT_EQ(win->Param(e.param), e.value) << e.param;
    }
    for (const Expected& e : {Expected{"miss_gold", 12}, Expected{"miss_powerup", 67}, Expected{"miss_regen", 0},
                              Expected{"miss_super", 0}}) {
        const game::AnalyticsEvent* miss = analytics().Last(e.param);
        ASSERT_NE(miss, nullptr) << e.param;
        EXPECT_FLOAT_EQ(miss->Param("percent"), e.value) << e.param;
    }
}

TEST_F(PageFixture, TheRatingRequestShowsOnAFirstWinOfStage19) {
    int asked = 0;
    GameVictory::RatingRequest = [&asked] { ++asked; };
    struct Case {
        int stage;
        bool rated;
        int asks;
    };
    for (const Case& c : {Case{19, false, 1}, Case{18, false, 0}, Case{19, true, 0}, Case{49, false, 1}}) {
        SCOPED_TRACE(c.stage);
        asked = 0;
        record().IsRateUs = c.rated;
        Match(c.stage, 0, 0);
        Victory()->Open();
        EXPECT_EQ(asked, c.asks);
    }
}

TEST_F(PageFixture, TheRatingDialogAsksAgainAfterANoAndNeverAfterAYes) {
    game::DialogRateUs* rate = dialogs->DialogRateUs();
    ASSERT_NE(rate, nullptr);
    record().IsRateUs = false;
    struct Step {
        int stage;
        bool asks;
        bool accept;
    };
    for (const Step& s : {Step{19, true, false}, Step{20, false, false}, Step{29, true, true}, Step{39, false, false},
                          Step{49, false, false}}) {
        SCOPED_TRACE(s.stage);
        Match(s.stage, 0, 0);
        Victory()->Open();
        EXPECT_EQ(rate->IsOpen(), s.asks);
        if (!rate->IsOpen()) continue;
        Frame();  // the player answers once it is up
        if (s.accept) {
            rate->ButtonYes->Press();
        } else {
            rate->ButtonNo->Press();
        }
        EXPECT_FALSE(rate->IsOpen());
        EXPECT_EQ(record().IsRateUs, s.accept);
    }
}

TEST_F(PageFixture, NextMovesOnWhenTheStarsAreThereAndStaysOnTheLastStage) {
    Match(49, 0, 0);
    GameVictory* last = Victory();
    last->Open();
    last->PressNext();
    EXPECT_EQ(record().CurrentStage, 49);
    EXPECT_FALSE(last->gameObject()->activeSelf()) << "the page gives way";

    // Stage 10 asks for 30 stars; this player has 3 (and 3 more from stage 9 now).
    Match(9, 0, 0);
    GameVictory* short_ = Victory();
    short_->Open();
    short_->PressNext();
    EXPECT_EQ(record().CurrentStage, 9);
    EXPECT_TRUE(short_->gameObject()->activeSelf());
    game::Toast* toast = dialogs->Toast();
    ASSERT_NE(toast, nullptr);
    EXPECT_TRUE(toast->gameObject()->activeSelf());
    EXPECT_NE(toast->Text_->text.find("30"), std::string::npos) << toast->Text_->text;

    Match(3, 0, 0);
    GameVictory* open = Victory();
    open->Open();
    open->PressNext();
    EXPECT_EQ(record().CurrentStage, 4);
}

TEST_F(PageFixture, ADefeatCreditsTheCoinsOnceReportsAndHintsAtTheFirstUpgrade) {
    Match(0, 0, 450);
    data().ListBoosters[COIN] = true;
    record().TutorialInfo.FirstUpgrade = true;
    record().PlayerProfile.Coin = 50000;  // covers the first upgrade
    game::GameDefeat* page = Defeat();
    page->Open();
    page->Open();
    EXPECT_EQ(record().PlayerProfile.Coin, 50000 + 900);
    EXPECT_EQ(Stars(), 0) << "a defeat earns no star";
    EXPECT_TRUE(page->IsTut());
    const game::AnalyticsEvent* hint = analytics().Last("first_upgrade");
    ASSERT_NE(hint, nullptr);
    EXPECT_FLOAT_EQ(hint->Param("stage"), 1.0f);
    const game::AnalyticsEvent* lose = analytics().Last("lose_game_normal");
    ASSERT_NE(lose, nullptr);
    EXPECT_EQ(lose->SubName, "1");
    EXPECT_FLOAT_EQ(lose->Param("gold"), 900.0f);
    EXPECT_FALSE(lose->HasParam("mission_complete"));
    EXPECT_EQ(analytics().Count("miss_gold"), 1);
    EXPECT_EQ(page->TextScore->text, "0");
}

TEST_F(PageFixture, TheFirstUpgradeHintWaitsForTheCoinsAndComesOnlyOnce) {
    struct Case {
        const char* name;
        bool firstUpgrade;
        int coins;
        bool hint;
    };
    const int price = data().GetUpgradePriceShip(0, 0);
    ASSERT_GT(price, 0);
    for (const Case& c : {Case{"TooFewCoins", true, price - 1, false}, Case{"JustEnough", true, price, true},
                          Case{"AlreadyShown", false, price * 10, false}}) {
        SCOPED_TRACE(c.name);
        record().TutorialInfo.FirstUpgrade = c.firstUpgrade;
        record().PlayerProfile.Coin = c.coins;
        EXPECT_EQ(game::GameDefeat::FirstUpgradeDue(record()), c.hint);
    }
}

}  // namespace
