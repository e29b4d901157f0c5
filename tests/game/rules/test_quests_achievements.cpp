// Quest and achievement progress from matches and menus, the quest lists of the match
// screens, and claiming (a claim can make the next achievement tier claimable at once).
#include <gtest/gtest.h>

#include <functional>
#include <ostream>

#include "game/rules/AchieveRules.h"
#include "game/rules/QuestRules.h"
#include "tests/game/rules/RulesTestSupport.h"

using game::AchieveInfo;
using game::AchieveRules;
using game::AchieveType;
using game::MatchData;
using game::QuestInfo;
using game::QuestRules;
using game::QuestType;

namespace {

// Builds a quest the way the game does, through Init, so target and reward come from the built-in
// tables. The default window of stages 10 to 14 matters only to kinds that look at the stage.
QuestInfo Quest(QuestType type, int value1 = 10, int value2 = 14, int vip = 0) {
    QuestInfo q;
    QuestRules::Init(q, type, value1, value2, vip);
    return q;
}

// -- Quests ------------------------------------------------------------------------------------

TEST(QuestRules, InitTakesTheBuiltInTargetAndRewardDoubledAboveVipTier4) {
    // The tier passed in is compared strictly: 4 still pays 10000 and 5 pays 20000. The reward is
    // fixed when the quest is created, and Value1 and Value2 are stored as given.
    QuestInfo q = Quest(QuestType::KILL_ENEMY, 3, 7);
    EXPECT_EQ(q.Value, 250);
    EXPECT_EQ(q.Reward, 10000);
    EXPECT_EQ(q.Value1, 3);
    EXPECT_EQ(q.Value2, 7);
    EXPECT_EQ(q.Status, 0);
    EXPECT_EQ(Quest(QuestType::KILL_ENEMY, 0, 4, 4).Reward, 10000);
    EXPECT_EQ(Quest(QuestType::KILL_ENEMY, 0, 4, 5).Reward, 20000);
    EXPECT_EQ(Quest(QuestType::UPGRADE_POWER_CORE).Value, 2);
}

// Status is 0 while running, 1 when the reward can be claimed and 2 once it has been claimed.
struct ProgressCase {
    const char* name;
    int current, status;
    bool set;  // UpdateValue instead of AddValue
    int v;
    int expectedCurrent, expectedStatus;
};
void PrintTo(const ProgressCase& c, std::ostream* os) { *os << c.name; }

class QuestProgressTest : public ::testing::TestWithParam<ProgressCase> {};

// Adding and setting share the same cap and status rule, so one set of cases drives both. The
// status may go from 0 to 1 only; a claimed quest that reaches its target again must not become
// payable a second time.
TEST_P(QuestProgressTest, CapsAtTheTargetAndTurnsClaimableOnlyFromRunning) {
    const ProgressCase& c = GetParam();
    QuestInfo q = Quest(QuestType::UPGRADE_SHIP);  // target 3
    q.CurrentValue = c.current;
    q.Status = c.status;
    if (c.set) {
        QuestRules::UpdateValue(q, c.v);
    } else {
        QuestRules::AddValue(q, c.v);
    }
    EXPECT_EQ(q.CurrentValue, c.expectedCurrent);
    EXPECT_EQ(q.Status, c.expectedStatus);
}

// With a target of 3, 2 + 50 is cut to 3 and the quest becomes claimable. A claimed quest still
// counts, from 0 to 2 or from 2 to 3, but keeps status 2.
INSTANTIATE_TEST_SUITE_P(Steps, QuestProgressTest,
                         ::testing::Values(ProgressCase{"OneOfThree", 0, 0, false, 1, 1, 0},
                                           ProgressCase{"ReachesTarget", 2, 0, false, 1, 3, 1},
                                           ProgressCase{"OvershootIsCapped", 2, 0, false, 50, 3, 1},
                                           ProgressCase{"DoneStaysDone", 3, 1, false, 1, 3, 1},
                                           ProgressCase{"ClaimedMovesButStaysClaimed", 0, 2, false, 2, 2, 2},
                                           ProgressCase{"ClaimedReachingTargetStaysClaimed", 2, 2, false, 1, 3, 2},
                                           ProgressCase{"SetBelowTarget", 1, 0, true, 2, 2, 0},
                                           ProgressCase{"SetAtTarget", 0, 0, true, 3, 3, 1},
                                           ProgressCase{"NothingAdded", 1, 0, false, 0, 1, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

// The match function changes a fresh MatchData that already has stage 12, so a case states only
// what differs from an uneventful campaign match inside the window.
struct MatchCase {
    const char* name;
    QuestType type;
    std::function<void(MatchData&)> match;
    int gained;
};
void PrintTo(const MatchCase& c, std::ostream* os) { *os << c.name; }

class QuestMatchTest : public ::testing::TestWithParam<MatchCase> {};

TEST_P(QuestMatchTest, AdvancesByWhatTheMatchDidForItsKind) {
    QuestInfo q = Quest(GetParam().type, 10, 14);
    // The built-in targets would cap the gain; a kill quest stops at 250 and others at far less.
    q.Value = 1000;  // room to see the whole gain
    MatchData m;
    m.Stage = 12;
    GetParam().match(m);
    // This overload takes a whole match and adds to the progress, unlike the one taking a number,
    // which sets it.
    QuestRules::UpdateValue(q, m);
    EXPECT_EQ(q.CurrentValue, GetParam().gained);
}

// The window of 10 to 14 includes both ends: a win on stage 14 counts and one on 15 does not.
// Kinds that advance in the menus must gain nothing from a match, however many enemies it
// destroyed.
INSTANTIATE_TEST_SUITE_P(
    Kinds, QuestMatchTest,
    ::testing::Values(
        MatchCase{"KillsAnyMatch", QuestType::KILL_ENEMY, [](MatchData& m) { m.EnemyDestroy = 37; }, 37},
        MatchCase{"EndlessKillsInEndless", QuestType::KILL_ENEMY_ENDLESS,
                  [](MatchData& m) { m.EnemyDestroy = 37, m.IsEndless = true; }, 37},
        MatchCase{"EndlessKillsNotInCampaign", QuestType::KILL_ENEMY_ENDLESS, [](MatchData& m) { m.EnemyDestroy = 37; },
                  0},
        MatchCase{"WinInsideWindow", QuestType::WIN_GAME, [](MatchData& m) { m.IsWin = true; }, 1},
        MatchCase{"WinAtWindowEdge", QuestType::WIN_GAME, [](MatchData& m) { m.IsWin = true, m.Stage = 14; }, 1},
        MatchCase{"WinOutsideWindow", QuestType::WIN_GAME, [](MatchData& m) { m.IsWin = true, m.Stage = 15; }, 0},
        MatchCase{"LossInsideWindow", QuestType::WIN_GAME, [](MatchData&) {}, 0},
        MatchCase{"SuperBoosters", QuestType::USER_SUPER_BOOSTER, [](MatchData& m) { m.NumUseSuperBooster = 2; }, 2},
        MatchCase{"EndlessPlayed", QuestType::PLAY_ENDLESS_MODE, [](MatchData& m) { m.IsEndless = true; }, 1},
        MatchCase{"CampaignIsNotEndless", QuestType::PLAY_ENDLESS_MODE, [](MatchData&) {}, 0},
        MatchCase{"CampaignPlayed", QuestType::PLAY_NORMAL, [](MatchData&) {}, 1},
        MatchCase{"EndlessIsNotCampaign", QuestType::PLAY_NORMAL, [](MatchData& m) { m.IsEndless = true; }, 0},
        MatchCase{"BossesInsideWindow", QuestType::DESTROY_BOSS, [](MatchData& m) { m.BossDestroy = 2; }, 2},
        MatchCase{"BossesOutsideWindow", QuestType::DESTROY_BOSS, [](MatchData& m) { m.BossDestroy = 2, m.Stage = 9; },
                  0},
        MatchCase{"BoosterMatch", QuestType::USE_BOOSTER, [](MatchData& m) { m.NumBooster = 1; }, 1},
        MatchCase{"UpgradesAreMenuWork", QuestType::UPGRADE_SHIP, [](MatchData& m) { m.EnemyDestroy = 99; }, 0},
        MatchCase{"VideosAreMenuWork", QuestType::WATCH_ADS, [](MatchData& m) { m.EnemyDestroy = 99; }, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// Stages are stored from 0 and shown from 1, so the window 45 to 49 reads as levels 46 to 50. The
// first number in the text is the target, not part of the window.
TEST(QuestRules, DescriptionsShowTheTargetAndTheOneBasedWindow) {
    EXPECT_EQ(QuestRules::GetDes(Quest(QuestType::WIN_GAME, 45, 49)), "WIN 5 GAME FROM LEVEL 46 TO 50");
    EXPECT_EQ(QuestRules::GetDes(Quest(QuestType::DESTROY_BOSS, 0, 4)), "DESTROY 1 BOSS FROM LEVEL 1 TO 5");
    EXPECT_EQ(QuestRules::GetDes(Quest(QuestType::KILL_ENEMY)), "KILL 250 ENEMIES");
    EXPECT_EQ(QuestRules::GetDes(Quest(QuestType::WATCH_ADS)), "WATCH A SHORT VIDEO");
    QuestInfo unknown;
    unknown.QuestType = static_cast<QuestType>(40);  // from a damaged record
    EXPECT_EQ(QuestRules::GetDes(unknown), "");
}

class QuestListTest : public rules_test::RulesTest {
protected:
    // Replaces the record's whole quest list, so pointers and references to earlier quests are
    // invalid after a call. The status is set directly, without bringing CurrentValue into line
    // with it.
    void Quests(std::initializer_list<std::pair<QuestType, int>> kindsAndStatus) {
        record.QuestInfos.clear();
        for (auto [type, status] : kindsAndStatus) {
            QuestInfo& q = record.QuestInfos.emplace_back(Quest(type));
            q.Status = status;
        }
    }
    // Reduces the returned pointers to their kinds, so a comparison covers both the choice and the
    // order.
    std::vector<QuestType> Types(const std::vector<QuestInfo*>& quests) {
        std::vector<QuestType> types;
        for (const QuestInfo* q : quests) types.push_back(q->QuestType);
        return types;
    }
};

// In the first list only PLAY_NORMAL is both running and played in a match, so it leads and the
// running menu quests follow in list order. In the third nothing is running, so the first three
// entries are taken whatever their status. A shorter list gives fewer than three results.
TEST_F(QuestListTest, TheStripPrefersRunningInPlayQuestsThenRunningThenAny) {
    using T = QuestType;
    Quests({{T::WATCH_ADS, 0}, {T::UPGRADE_SHIP, 0}, {T::KILL_ENEMY, 2}, {T::PLAY_NORMAL, 0}, {T::WIN_GAME, 1}});
    EXPECT_EQ(Types(dm().Get3QuestInfos()), (std::vector<T>{T::PLAY_NORMAL, T::WATCH_ADS, T::UPGRADE_SHIP}));
    Quests({{T::WATCH_ADS, 2}, {T::KILL_ENEMY, 0}, {T::UPGRADE_SHIP, 1}, {T::DESTROY_BOSS, 0}, {T::USE_BOOSTER, 0}});
    EXPECT_EQ(Types(dm().Get3QuestInfos()), (std::vector<T>{T::KILL_ENEMY, T::DESTROY_BOSS, T::USE_BOOSTER}));
    Quests({{T::WATCH_ADS, 2}, {T::KILL_ENEMY, 2}, {T::UPGRADE_SHIP, 1}, {T::PLAY_NORMAL, 1}});
    EXPECT_EQ(Types(dm().Get3QuestInfos()), (std::vector<T>{T::WATCH_ADS, T::KILL_ENEMY, T::UPGRADE_SHIP}));
    Quests({{T::WATCH_ADS, 0}});
    EXPECT_EQ(dm().Get3QuestInfos().size(), 1u);
}

// The match moves KILL_ENEMY by 12 and PLAY_NORMAL by 1, so these two lead in list order. The free
// place goes to the first remaining running quest, WATCH_ADS.
TEST_F(QuestListTest, AfterAMatchTheQuestsThatMovedComeFirst) {
    using T = QuestType;
    Quests(
        {{T::WATCH_ADS, 0}, {T::UPGRADE_SHIP, 0}, {T::KILL_ENEMY, 0}, {T::PLAY_ENDLESS_MODE, 0}, {T::PLAY_NORMAL, 0}});
    dm().MatchData.EnemyDestroy = 12;
    const auto after = dm().UpdateAndGet3QuestInfosAfterPlay();
    EXPECT_EQ(Types(after), (std::vector<T>{T::KILL_ENEMY, T::PLAY_NORMAL, T::WATCH_ADS}));
    EXPECT_EQ(record.QuestInfos[2].CurrentValue, 12);
    EXPECT_EQ(record.QuestInfos[4].CurrentValue, 1);
    // A quest already at its target does not "move" again.
    record.QuestInfos[4].CurrentValue = record.QuestInfos[4].Value;
    // The same match data is applied again: KILL_ENEMY moves from 12 to 24, while PLAY_NORMAL is
    // held at its target and loses its place, leaving two places to fill.
    EXPECT_EQ(Types(dm().UpdateAndGet3QuestInfosAfterPlay()),
              (std::vector<T>{T::KILL_ENEMY, T::WATCH_ADS, T::UPGRADE_SHIP}));
}

// The claim is decided by the status: 0 is refused, 1 pays and becomes 2, and 2 is refused. The
// coins are compared after the second attempt too, so a refusal that still paid would be noticed.
TEST_F(QuestListTest, ClaimingPaysOnceAndOnlyWhenDone) {
    Quests({{QuestType::KILL_ENEMY, 0}});
    QuestInfo& q = record.QuestInfos[0];
    const int coins = profile().Coin;
    EXPECT_FALSE(dm().ClaimQuest(q));  // still running
    QuestRules::AddValue(q, 250);
    EXPECT_TRUE(dm().ClaimQuest(q));
    EXPECT_EQ(profile().Coin, coins + 10000);
    EXPECT_EQ(q.Status, 2);
    EXPECT_FALSE(dm().ClaimQuest(q));
    EXPECT_EQ(profile().Coin, coins + 10000);
    // The lookup returns the record's own entry and not a copy, so changes made through it are
    // kept; a kind that is not in the list gives null.
    EXPECT_EQ(dm().GetQuestInfo(QuestType::KILL_ENEMY), &q);
    EXPECT_EQ(dm().GetQuestInfo(QuestType::WIN_GAME), nullptr);
}

// -- Achievements ------------------------------------------------------------------------------

TEST(AchieveRules, TargetsAndRewardsFollowTheTier) {
    // Level counts from 0, so a new achievement is on the first of three tiers, and both target
    // and reward are looked up by that level.
    AchieveInfo a(AchieveType::UPGRADE_TINY);
    EXPECT_EQ(AchieveRules::NextValue(a), 25);
    EXPECT_EQ(AchieveRules::Reward(a), 10);
    a.Level = 1;
    EXPECT_EQ(AchieveRules::NextValue(a), 50);
    EXPECT_EQ(AchieveRules::Reward(a), 20);
    a.Level = 2;
    EXPECT_EQ(AchieveRules::NextValue(a), 100);
    EXPECT_EQ(AchieveRules::Reward(a), 50);
    a.Level = 5;  // a damaged record reads as the last tier
    EXPECT_EQ(AchieveRules::NextValue(a), 100);
    EXPECT_EQ(AchieveRules::Reward(a), 50);
}

class AchievementTest : public rules_test::RulesTest {
protected:
    // Only for kinds present in the record, since the lookup gives null for a missing one; the
    // last test of this group therefore uses the lookup directly.
    AchieveInfo& Achieve(AchieveType type) { return *dm().GetAchieveInfo(type); }
};

// Unlike quest progress, the count is not capped at the target: 3 × 4000 = 12000 is kept in full,
// so the surplus counts towards later tiers. PLAY gains one per match and menu kinds gain nothing.
TEST_F(AchievementTest, ProgressIsCumulativeAndMatchesAddTheirKinds) {
    dm().MatchData.EnemyDestroy = 4000;
    dm().MatchData.BossDestroy = 3;
    // MatchData is not reset between the calls, so the same results are counted three times, as
    // three equal matches would be.
    for (int i = 0; i < 3; ++i) dm().UpdateAchieveAfterPlay();
    EXPECT_EQ(Achieve(AchieveType::KILL_ENEMY).CurrentValue, 12000);
    EXPECT_EQ(Achieve(AchieveType::KILL_ENEMY).Status, 1);
    EXPECT_EQ(Achieve(AchieveType::DESTROY_BOSS).CurrentValue, 9);
    EXPECT_EQ(Achieve(AchieveType::DESTROY_BOSS).Status, 0);
    EXPECT_EQ(Achieve(AchieveType::PLAY).CurrentValue, 3);
    EXPECT_EQ(Achieve(AchieveType::UPGRADE_MAIN).CurrentValue, 0);
}

// A claim pays the reward of the current tier, then raises the level and checks the kept progress
// against the new target. The order matters: the two claims pay 10 and 20 gems, the rewards of
// levels 0 and 1.
TEST_F(AchievementTest, AClaimMovesToTheNextTierWhichMayBeClaimableAtOnce) {
    AchieveInfo& kills = Achieve(AchieveType::KILL_ENEMY);
    AchieveRules::AddValue(kills, 25000);  // past tiers 1 and 2, short of tier 3
    const int gems = profile().Gem;
    ASSERT_EQ(kills.Status, 1);
    EXPECT_TRUE(dm().ClaimAchieve(kills));
    EXPECT_EQ(kills.Level, 1);
    EXPECT_EQ(kills.Status, 1);  // 25000 ≥ 20000: claimable again straight away
    EXPECT_TRUE(dm().ClaimAchieve(kills));
    EXPECT_EQ(kills.Level, 2);
    EXPECT_EQ(kills.Status, 0);  // 25000 < 50000
    EXPECT_FALSE(dm().ClaimAchieve(kills));
    EXPECT_EQ(profile().Gem, gems + 10 + 20);
    EXPECT_EQ(kills.CurrentValue, 25000);  // progress is never reset between tiers
}

// At level 2 there is no further tier, so the claim pays 50 gems, leaves the level alone and sets
// status 2. The later AddValue must not make it claimable again, although the progress is far
// above the target.
TEST_F(AchievementTest, TheLastTierIsClaimedOnceAndTheAchievementThenStaysFinished) {
    AchieveInfo& cards = Achieve(AchieveType::UNLOCK_CARD);
    cards.Level = 2;
    AchieveRules::AddValue(cards, 21);  // above the tier-3 target of 15
    const int gems = profile().Gem;
    EXPECT_TRUE(dm().ClaimAchieve(cards));
    EXPECT_EQ(cards.Status, 2);
    EXPECT_EQ(cards.Level, 2);
    EXPECT_EQ(profile().Gem, gems + 50);
    EXPECT_FALSE(dm().ClaimAchieve(cards));
    AchieveRules::AddValue(cards, 100);
    EXPECT_EQ(cards.Status, 2);
    EXPECT_EQ(profile().Gem, gems + 50);
}

// The star count is a total taken from the stage record, so adding it on each update would give 18
// after two calls instead of 9.
TEST_F(AchievementTest, StarsAreSetToTheCountNotAdded) {
    for (int i = 0; i < 9; ++i) record.ListStages[1].MissionsStatus[static_cast<size_t>(i)].IsComplete = true;
    dm().UpdateStarAchievement();
    dm().UpdateStarAchievement();
    EXPECT_EQ(Achieve(AchieveType::COLLECT_STARS).CurrentValue, 9);
}

// After the reversal PLAY is first and KILL_ENEMY last, so a lookup that used the kind as an index
// would return the wrong entry.
TEST_F(AchievementTest, LookupsGoByKindWhateverTheOrder) {
    std::reverse(record.AchieveInfos.begin(), record.AchieveInfos.end());
    EXPECT_EQ(dm().GetAchieveInfo(AchieveType::PLAY), &record.AchieveInfos[0]);
    record.AchieveInfos.pop_back();  // KILL_ENEMY is now missing
    EXPECT_EQ(dm().GetAchieveInfo(AchieveType::KILL_ENEMY), nullptr);
    // The kills now have no achievement to go to. The update must skip that kind and carry on,
    // which the count of 1 for PLAY confirms.
    dm().MatchData.EnemyDestroy = 5;
    dm().UpdateAchieveAfterPlay();  // the others still advance
    EXPECT_EQ(dm().GetAchieveInfo(AchieveType::PLAY)->CurrentValue, 1);
}

}  // namespace

namespace {

TEST(MatchData, ResetClearsTheCountersButKeepsWhatTheStartPanelsWrote) {
    game::MatchData m;
    m.IsUndamaged = false;
    m.CoinColect = m.AllCoin = m.TimePlay = 5;
    m.Score = m.EnemyDestroy = m.TotalEnemy = m.BossDestroy = m.NumUseSuperBooster = 3;
    m.PowerUpColect = m.AllPowerUp = m.RegenCollect = m.AllRegen = m.SuperCollect = m.AllSuper = m.DamagedCount = 2;
    m.IsWin = true;
    m.Stage = 7, m.ModeGame = 2, m.IsEndless = true, m.NumBooster = 1, m.MissCoinPercent = 40;
    m.Reset();
    EXPECT_TRUE(m.IsUndamaged);
    EXPECT_EQ(m.CoinColect + m.AllCoin + m.TimePlay, 0);
    EXPECT_EQ(m.Score + m.EnemyDestroy + m.TotalEnemy + m.BossDestroy + m.NumUseSuperBooster, 0);
    EXPECT_EQ(
        m.PowerUpColect + m.AllPowerUp + m.RegenCollect + m.AllRegen + m.SuperCollect + m.AllSuper + m.DamagedCount, 0);
    EXPECT_FALSE(m.IsWin);
    EXPECT_EQ(m.Stage, 7);
    EXPECT_EQ(m.ModeGame, 2);
    EXPECT_TRUE(m.IsEndless);
    EXPECT_EQ(m.NumBooster, 1);
    EXPECT_EQ(m.MissCoinPercent, 40);
}

}  // namespace
