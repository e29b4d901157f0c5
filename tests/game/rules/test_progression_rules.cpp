// Prices, card buffs, the magnet range, stars and stage progress, VIP tiers and what
// depends on them, reward amounts and the random part of a part pickup.
#include <gtest/gtest.h>

#include <map>
#include <ostream>
#include <set>

#include "game/rules/PartInfo.h"
#include "tests/game/rules/RulesTestSupport.h"

using game::CardType;
using game::DataManager;

namespace {

// -- Prices --------------------------------------------------------------------------------

enum class Kind { MAIN, SUB, CORE };
// A row names the table, the item and the level whose upgrade is priced; price is the expected
// result, with 0 standing for nothing to buy.
struct PriceCase {
    Kind kind;
    int id, level, price;
};
void PrintTo(const PriceCase& c, std::ostream* os) {
    *os << "kind " << static_cast<int>(c.kind) << " id " << c.id << " level " << c.level;
}

class PriceTest : public rules_test::RulesTest, public ::testing::WithParamInterface<PriceCase> {
protected:
    // Sends the three kinds to their own price getters so that one table of cases can cover them;
    // CORE is handled by the default branch.
    int Price(Kind kind, int id, int level) {
        switch (kind) {
            case Kind::MAIN:
                return dm().GetUpgradePriceShip(id, level);
            case Kind::SUB:
                return dm().GetUpgradePriceTinyShip(id, level);
            default:
                return dm().GetUpgradePricePowercore(id, level);
        }
    }
};

TEST_P(PriceTest, ReadsTheRowOfTheLevelAndGivesZeroOutsideTheTable) {
    EXPECT_EQ(Price(GetParam().kind, GetParam().id, GetParam().level), GetParam().price);
}

// The tables have rows 0 to 70, and row 70 holds price 0. Level 70 therefore gives 0 from a real
// row, while level 71 gives 0 because it lies outside; the two look alike to a caller.
INSTANTIATE_TEST_SUITE_P(TableEnds, PriceTest,
                         ::testing::Values(PriceCase{Kind::MAIN, 0, 0, 300}, PriceCase{Kind::MAIN, 5, 0, 650},
                                           PriceCase{Kind::MAIN, 0, 39, 7850}, PriceCase{Kind::MAIN, 0, 40, 13000},
                                           PriceCase{Kind::MAIN, 5, 69, 81400},
                                           // The top row exists (the screen asks at the top level) and sells nothing.
                                           PriceCase{Kind::MAIN, 0, 70, 0}, PriceCase{Kind::SUB, 5, 70, 0},
                                           PriceCase{Kind::CORE, 3, 70, 0},
                                           // At the row count and beyond, a bad Id, a negative level: 0, not a crash.
                                           PriceCase{Kind::MAIN, 0, 71, 0}, PriceCase{Kind::SUB, 0, 71, 0},
                                           PriceCase{Kind::CORE, 0, 500, 0}, PriceCase{Kind::MAIN, 6, 0, 0},
                                           PriceCase{Kind::CORE, 4, 0, 0}, PriceCase{Kind::SUB, -1, 3, 0},
                                           PriceCase{Kind::SUB, 0, -1, 0}, PriceCase{Kind::SUB, 0, 0, 180},
                                           PriceCase{Kind::CORE, 3, 0, 400}, PriceCase{Kind::CORE, 0, 69, 30100}));

// With 40 rows left, level 39 is the last one priced. Level 40 costs 13000 in the full table but
// gives 0 here, so the limit must come from the actual row count and not from a fixed top level.
TEST_F(PriceTest, AShortMainShipTableEndsAtItsRowCount) {
    dm().PriceUpgradeShipData.Params.resize(40);
    EXPECT_EQ(dm().GetUpgradePriceShip(0, 39), 7850);
    EXPECT_EQ(dm().GetUpgradePriceShip(0, 40), 0);
}

// Uses no fixture, because the fixture's data would hide the state being tested. The instance is
// reset at the start to drop what earlier tests left, and again at the end so that later tests do
// not inherit this one.
TEST(DataManagerBeforeImport, HasTheVipTablesButNoPricesOrCards) {
    DataManager::ResetInstance();
    DataManager& dm = DataManager::Instance();
    EXPECT_EQ(dm.VipPointRequire[6], 20000);
    EXPECT_EQ(dm.VipRewardCoin[7], 200000);
    EXPECT_EQ(dm.VipRewardGem[1], 50);
    EXPECT_EQ(dm.VipRewardCard[0], -1);
    EXPECT_TRUE(dm.PriceUpgradeShipData.Params.empty());
    EXPECT_TRUE(dm.CardsData.Params.empty());
    // Lookups on the empty tables must give 0, so code that runs before the import can ask for
    // prices and buffs.
    EXPECT_EQ(dm.GetUpgradePriceTinyShip(0, 0), 0);
    EXPECT_EQ(dm.GetTotalBuffCard(CardType::LUCKY), 0);
    for (bool b : dm.ListBoosters) EXPECT_FALSE(b);
    DataManager::ResetInstance();
}

// Whole-number division with a minimum of 1: 149 / 75 gives 1, 150 / 75 gives 2, and 74 / 75 would
// give 0 but is raised to 1. Even 0 coins convert to one gem.
TEST(ConvertGoldToGem, OneGemUnder75ElseEvery75Coins) {
    const std::map<int, int> cases = {{0, 1}, {50, 1}, {74, 1}, {75, 1}, {149, 1}, {150, 2}, {7500, 100}};
    for (auto [gold, gem] : cases) EXPECT_EQ(DataManager::ConvertGoldToGem(gold), gem) << gold;
}

// -- Cards and the magnet --------------------------------------------------------------------

using CardBuffTest = rules_test::RulesTest;

// The buff is added up again on each call, so changing the flags through this reference takes
// effect at once. The second level alone gives 1.5; adding the first and third brings the total to
// 5.0, so those two contribute 3.5.
TEST_F(CardBuffTest, SumsTheUnlockedLevelsOnly) {
    auto& levels = profile().CardsInfo[static_cast<size_t>(CardType::SUPER_TIME)].IsUnlock;
    EXPECT_FLOAT_EQ(dm().GetTotalBuffCard(CardType::SUPER_TIME), 0);
    levels[1] = true;
    EXPECT_FLOAT_EQ(dm().GetTotalBuffCard(CardType::SUPER_TIME), 1.5f);
    levels[0] = levels[2] = true;
    EXPECT_FLOAT_EQ(dm().GetTotalBuffCard(CardType::SUPER_TIME), 5.0f);
    // Other kinds are untouched; kinds that do not exist give nothing.
    EXPECT_FLOAT_EQ(dm().GetTotalBuffCard(CardType::LUCKY), 0);
    EXPECT_FLOAT_EQ(dm().GetTotalBuffCard(7), 0);
    EXPECT_FLOAT_EQ(dm().GetTotalBuffCard(-1), 0);
}

// The record is cut to two cards, and the second keeps a single flag. LUCKY then counts only its
// first level, 10, and HP_MAXIMIZED, whose entry is gone, reads as 0 instead of being looked up
// past the end.
TEST_F(CardBuffTest, ARecordWithFewerCardsOrFlagsReadsTheMissingOnesAsLocked) {
    profile().CardsInfo.resize(2);
    profile().CardsInfo[1].IsUnlock = {true};
    EXPECT_FLOAT_EQ(dm().GetTotalBuffCard(CardType::LUCKY), 10);
    EXPECT_FLOAT_EQ(dm().GetTotalBuffCard(CardType::HP_MAXIMIZED), 0);
}

// The bonus is relative to the part's own rate: 20 × (1 + 25 / 100) = 25, not 20 + 25 = 45. The
// info object itself is unchanged between the two checks, so the rate depends on the current
// profile.
TEST_F(CardBuffTest, LuckyCardsRaiseThePartDropRate) {
    game::PartInfo info;
    info.DeadDropRate = 20;
    EXPECT_FLOAT_EQ(info.GetDeadDropRate(), 20);
    profile().CardsInfo[static_cast<size_t>(CardType::LUCKY)].IsUnlock = {true, true, false};  // 10 + 15 %
    EXPECT_FLOAT_EQ(info.GetDeadDropRate(), 25);
}

// The unlocked list needs three flags, because PrintTo reads indexes 0 to 2 without checking the
// size.
struct MagnetCase {
    std::vector<bool> unlocked;
    bool booster;
    float range;
};
void PrintTo(const MagnetCase& c, std::ostream* os) {
    *os << "levels " << c.unlocked[0] << c.unlocked[1] << c.unlocked[2] << (c.booster ? " with booster" : "");
}

class MagnetTest : public rules_test::RulesTest, public ::testing::WithParamInterface<MagnetCase> {};

// Card levels add their percentages before widening the reach: 0.7 × (1 + 200 / 100) = 2.1 with
// all three unlocked. The booster replaces that result, so its reach is 10 with or without cards.
TEST_P(MagnetTest, WidensTheBaseReachByTheCardsOrTakesTheBoostersReach) {
    profile().CardsInfo[0].IsUnlock = GetParam().unlocked;
    dm().ListBoosters[0] = GetParam().booster;
    EXPECT_NEAR(dm().GetMagnetRange(), GetParam().range, 1e-5f);
}

INSTANTIATE_TEST_SUITE_P(Levels, MagnetTest,
                         ::testing::Values(MagnetCase{{false, false, false}, false, 0.7f},
                                           MagnetCase{{true, false, false}, false, 0.98f},  // +40 %
                                           MagnetCase{{false, false, true}, false, 1.4f},   // +100 %
                                           MagnetCase{{true, true, true}, false, 2.1f},     // +200 %
                                           MagnetCase{{false, false, false}, true, 10.0f},
                                           MagnetCase{{true, true, true}, true, 10.0f}));

// A plain test on the parameterized fixture is possible as long as it does not call GetParam,
// which has no value here.
TEST_F(MagnetTest, OtherBoostersDoNotTouchTheMagnet) {
    dm().ListBoosters[1] = dm().ListBoosters[5] = true;
    EXPECT_NEAR(dm().GetMagnetRange(), 0.7f, 1e-6f);
}

// -- Stars and stage progress ---------------------------------------------------------------------

using StageProgressTest = rules_test::RulesTest;

// The nine missions of a stage form three groups of three, one per mode. Indexes 0, 1 and 2 fall
// in the first group, 4 in the second and 8 in the third, giving 3, 1, 1; mission 6 of stage 49
// brings the total to 6.
TEST_F(StageProgressTest, StarsCountCompletedMissionsPerStageAndMode) {
    auto& missions = record.ListStages[3].MissionsStatus;
    for (int i : {0, 1, 2, 4, 8}) missions[static_cast<size_t>(i)].IsComplete = true;
    record.ListStages[49].MissionsStatus[6].IsComplete = true;
    EXPECT_EQ(dm().CountStars(), 6);
    EXPECT_EQ(dm().StarOfStage(3), (std::array<int, 3>{3, 1, 1}));
    EXPECT_EQ(dm().StarOfStage(49), (std::array<int, 3>{0, 0, 1}));
    EXPECT_EQ(dm().StarOfStage(0), (std::array<int, 3>{0, 0, 0}));
    // Stages run from 0 to 49, so 50 and -1 are just outside on either side and must read as
    // having no stars.
    EXPECT_EQ(dm().StarOfStage(50), (std::array<int, 3>{0, 0, 0}));
    EXPECT_EQ(dm().StarOfStage(-1), (std::array<int, 3>{0, 0, 0}));
}

// The search stops at the first closed stage, so the result is an index into an unbroken run of
// open stages. When no stage is closed it has to end at the last index, 49.
TEST_F(StageProgressTest, LastStageIsTheOneBeforeTheFirstClosedStage) {
    EXPECT_EQ(dm().LastStage(), 0);
    OpenStages(7);
    EXPECT_EQ(dm().LastStage(), 7);
    record.ListStages[10].IsOpen = true;  // an open stage past a gap does not count
    EXPECT_EQ(dm().LastStage(), 7);
    OpenStages(49);
    EXPECT_EQ(dm().LastStage(), 49);
}

// The result is the highest stage whose mission 0 is complete, and gaps are allowed: 12 is
// returned although stages 1 to 11 are not cleared. A result of 0 is ambiguous, as it means either
// no clear at all or stage 0 cleared.
TEST_F(StageProgressTest, LastCompleteStageLooksAtTheNormalClearOnly) {
    EXPECT_EQ(dm().LastCompleteStage(), 0);
    record.ListStages[0].MissionsStatus[0].IsComplete = true;
    EXPECT_EQ(dm().LastCompleteStage(), 0);
    record.ListStages[12].MissionsStatus[0].IsComplete = true;
    record.ListStages[20].MissionsStatus[3].IsComplete = true;  // HARD clear: not counted
    EXPECT_EQ(dm().LastCompleteStage(), 12);
}

// -- VIP ------------------------------------------------------------------------------------------

struct VipCase {
    // The tier is the expected rank after the points are added in one step to a fresh profile.
    int points, tier;
};
void PrintTo(const VipCase& c, std::ostream* os) { *os << c.points << " points"; }

class VipPointTest : public rules_test::RulesTest, public ::testing::WithParamInterface<VipCase> {};

TEST_P(VipPointTest, TheTierIsTheHighestWhoseRequirementIsMet) {
    dm().AddVipPoint(GetParam().points);
    EXPECT_EQ(profile().VipPoint, GetParam().points);
    EXPECT_EQ(profile().VipRank, GetParam().tier);
}

// The steps are tested from both sides, for example 499 against 500 and 9999 against 10000. The
// first 100 points give no tier, and points far beyond the last requirement stay at tier 6.
INSTANTIATE_TEST_SUITE_P(Requirements, VipPointTest,
                         ::testing::Values(VipCase{99, 0}, VipCase{100, 0}, VipCase{499, 0}, VipCase{500, 1},
                                           VipCase{999, 1}, VipCase{1000, 2}, VipCase{1999, 2}, VipCase{2000, 3},
                                           VipCase{5000, 4}, VipCase{9999, 4}, VipCase{10000, 5}, VipCase{20000, 6},
                                           VipCase{1000000, 6}));

// 490 + 10 reaches exactly 500, the requirement of tier 1. Later the total of 510 would again give
// only tier 1, so the rank of 4 survives only if the update never lowers it.
TEST_F(VipPointTest, PointsAddUpAndTheTierNeverGoesDown) {
    dm().AddVipPoint(490);
    EXPECT_EQ(profile().VipRank, 0);
    dm().AddVipPoint(10);  // one rewarded video
    EXPECT_EQ(profile().VipRank, 1);
    // A tier granted some other way is kept even when the points say less.
    profile().VipRank = 4;
    dm().AddVipPoint(10);
    EXPECT_EQ(profile().VipRank, 4);
    EXPECT_EQ(profile().VipPoint, 510);
}

// One row holds what the four getters should return for a tier, so a change to a tier's benefits
// is made in one place.
struct TierEffects {
    int tier, maxEnergy, revives, chestStars, quests;
};
void PrintTo(const TierEffects& c, std::ostream* os) { *os << "tier " << c.tier; }

class VipTierTest : public rules_test::RulesTest, public ::testing::WithParamInterface<TierEffects> {};

// Only the rank is set and the points stay as they were, so these getters must depend on VipRank
// and not work the tier out again from points.
TEST_P(VipTierTest, SetsEnergyRevivesChestAndQuestCount) {
    profile().VipRank = GetParam().tier;
    EXPECT_EQ(dm().MaxEnergy(), GetParam().maxEnergy);
    EXPECT_EQ(dm().SecondChange(), GetParam().revives);
    EXPECT_EQ(dm().StarChestRequire(), GetParam().chestStars);
    EXPECT_EQ(dm().NumQuest(), GetParam().quests);
}

// The benefits rise at different tiers: energy at 1, 3 and 5, revives at 2 and 4, the extra quest
// at 2, and the chest gets cheaper at 1, 3 and 6.
INSTANTIATE_TEST_SUITE_P(Tiers, VipTierTest,
                         ::testing::Values(TierEffects{0, 20, 1, 10, 5}, TierEffects{1, 25, 1, 9, 5},
                                           TierEffects{2, 25, 2, 9, 6}, TierEffects{3, 30, 2, 8, 6},
                                           TierEffects{4, 30, 3, 8, 6}, TierEffects{5, 35, 3, 8, 6},
                                           TierEffects{6, 35, 3, 7, 6}));

// -- Rewards and random parts ------------------------------------------------------------------------

TEST(Rewards, MissionAndEndlessAmounts) {
    // Both arguments count from 0. For (49, 2) the base of 1000 grows by 49 × 100 and by 2 × 600,
    // while the endless amounts at index 4 are five times those at index 0.
    EXPECT_EQ(DataManager::GetMissionReward(0, 0), 1000);
    EXPECT_EQ(DataManager::GetMissionReward(49, 2), 1000 + 4900 + 1200);
    EXPECT_EQ(DataManager::GetRewardEndless(0), 200);
    EXPECT_EQ(DataManager::GetRewardEndless(4), 1000);
    EXPECT_EQ(DataManager::GetMissionEndless(0), 50);
    EXPECT_EQ(DataManager::GetMissionEndless(4), 250);
}

using RandomPartTest = rules_test::RulesTest;

// Three candidates share 3000 draws, so about 1000 each are expected. The standard deviation is
// about 26, which makes the tolerance of 150 wide enough that a fair draw practically never fails.
TEST_F(RandomPartTest, DrawsAnotherUnlockedPartUniformly) {
    profile().ShipParts[3].IsUnlock = true;
    profile().ShipParts[5].IsUnlock = true;
    std::map<int, int> seen;
    for (int i = 0; i < 3000; ++i) ++seen[dm().RandomShipItemExcept(1)];
    // The size is checked before the loop below because seen[id] inserts a missing key and would
    // hide an id that was never drawn.
    EXPECT_EQ(seen.size(), 3u);  // 0, 3 and 5; never the excluded one, never a locked one
    for (int id : {0, 3, 5}) EXPECT_NEAR(seen[id], 1000, 150) << id;
    std::set<int> tiny;
    for (int i = 0; i < 50; ++i) tiny.insert(dm().RandomTinyShipItemExcept(0));
    EXPECT_EQ(tiny, std::set<int>{1});
}

// With the candidate list empty, the excluded id itself is returned, so a caller has to compare
// the ids to learn that nothing else was available.
TEST_F(RandomPartTest, WithNoOtherUnlockedPartTheSameIdComesBack) {
    for (auto& p : profile().TinyParts) p.IsUnlock = p.Id == 4;
    EXPECT_EQ(dm().RandomTinyShipItemExcept(4), 4);
}

// Ships 2 and 4 are still locked in the fixture, yet their levels count. The level 30 of a sub
// ship does not, so the answer is 17.
TEST_F(RandomPartTest, MaxShipLevelIsTheHighestMainShipLevel) {
    EXPECT_EQ(dm().MaxShipLevel(), 0);
    profile().ShipParts[2].Level = 17;
    profile().ShipParts[4].Level = 9;
    profile().TinyParts[0].Level = 30;
    EXPECT_EQ(dm().MaxShipLevel(), 17);
}

// The points are 100 + 5 × id + 10 × level, so core 3 at level 12 gives 235. An unknown id still
// gets its id share: 100 + 5 × 9 = 145.
TEST_F(RandomPartTest, PowerCorePointGrowsWithIdAndLevel) {
    EXPECT_EQ(dm().GetPowerCorePoint(0), 100);
    profile().PowerCoreParts[3].Level = 12;
    EXPECT_EQ(dm().GetPowerCorePoint(3), 100 + 15 + 120);
    EXPECT_EQ(dm().GetPowerCorePoint(9), 145);  // no such core: level 0
}

}  // namespace
