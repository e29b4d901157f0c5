// The expected-level table: the walk through the campaign that says which levels a player
// flies at each stage and mode.
#include <gtest/gtest.h>

#include <algorithm>

#include "game/rules/DataTables.h"
#include "game/rules/ExpectedLevels.h"

namespace game {
namespace {

// A price table with the same price for every level and part.
PriceUpgradePartData FlatTable(int price, int rows = DataTables::PRICE_ROWS, int parts = 6) {
    PriceUpgradePartData table;
    for (int level = 0; level < rows; ++level) table.Params.push_back({level, std::vector<int>(parts, price)});
    return table;
}

// Only the mission rewards are paid: 1000 + 100 × stage + 600 × mode per mission.
ExpectedEconomy MissionsOnly(int missions) {
    ExpectedEconomy economy;
    economy.MatchCoinsBase = {0, 0, 0};
    economy.MatchCoinsPerStage = {0, 0, 0};
    economy.MissionsPerStage = missions;
    economy.StarChestCoins = 0;
    return economy;
}

int Sum(const PartLevels& l) { return l.Ship + l.Sub + l.Core; }

TEST(ExpectedLevels, ShippedTablesGiveAnOrderlyCampaign) {
    ExpectedEconomy economy;
    economy.StarChestCoins = ExpectedLevels::STAR_CHEST_COINS;
    const ExpectedLevels table =
        ExpectedLevels::Build(DataTables::BuiltInPriceTable(0), DataTables::BuiltInPriceTable(1),
                              DataTables::BuiltInPriceTable(2), economy, 50);
    ASSERT_EQ(table.Rows().size(), 150u);
    EXPECT_EQ(table.At(0, 0).Levels, (PartLevels{0, 0, 0}));
    const ExpectedLevels::Row* previous = nullptr;
    for (const ExpectedLevels::Row& row : table.Rows()) {
        SCOPED_TRACE("stage " + std::to_string(row.Stage + 1) + " mode " + std::to_string(row.Mode));
        EXPECT_EQ(&table.At(row.Stage, row.Mode), &row);
        const PartLevels& l = row.Levels;
        for (int level : {l.Ship, l.Sub, l.Core}) {
            EXPECT_GE(level, 0);
            EXPECT_LE(level, economy.MaxLevel);
        }
        EXPECT_LE(std::max({l.Ship, l.Sub, l.Core}) - std::min({l.Ship, l.Sub, l.Core}), ExpectedLevels::SPREAD);
        EXPECT_LE(row.Spent, row.Earned);
        if (previous) {
            EXPECT_GE(l.Ship, previous->Levels.Ship);
            EXPECT_GE(l.Sub, previous->Levels.Sub);
            EXPECT_GE(l.Core, previous->Levels.Core);
            EXPECT_GT(row.Earned, previous->Earned);
            EXPECT_GE(row.Spent, previous->Spent);
        }
        previous = &row;
    }
    // The campaign buys something: NORMAL's last stage is not flown at the starting parts.
    EXPECT_GT(Sum(table.At(49, 0).Levels), 0);
    // Stage by stage: HARD 1 is flown with NORMAL 1's coins only, far below the top level,
    // and every harder mode of a stage no lower than the easier one.
    EXPECT_EQ(table.At(0, 1).Earned, ExpectedLevels::StagePay(economy, 0, 0));
    EXPECT_LT(Sum(table.At(0, 1).Levels), economy.MaxLevel);
    for (int stage = 0; stage < 50; ++stage)
        for (int mode = 1; mode < 3; ++mode)
            EXPECT_GE(Sum(table.At(stage, mode).Levels), Sum(table.At(stage, mode - 1).Levels));
}

TEST(ExpectedLevels, SpendsWhatIsEarnedOnTheCheapestLevelsStageByStage) {
    // Flat 400, one mission each: the modes of a stage come one after the other, each flown
    // with what the modes before it paid (1000, 1600, 2200, then 1100 for NORMAL 2).
    struct Case {
        int stage, mode;
        int levels;  // ship + sub + core held before playing it
        int64_t earned, spent;
    };
    const Case cases[] = {
        {0, 0, 0, 0, 0},         // the starting parts
        {0, 1, 2, 1000, 800},    // NORMAL 1: two levels, 200 left
        {0, 2, 6, 2600, 2400},   // HARD 1: 1800 buys four, 200 left
        {1, 0, 12, 4800, 4800},  // HELL 1: 2400 buys six
        {1, 1, 14, 5900, 5600},  // NORMAL 2: two more, 300 left
    };
    const PriceUpgradePartData flat = FlatTable(400);
    const ExpectedLevels table = ExpectedLevels::Build(flat, flat, flat, MissionsOnly(1), 5);
    for (const Case& c : cases) {
        SCOPED_TRACE("stage " + std::to_string(c.stage + 1) + " mode " + std::to_string(c.mode));
        const ExpectedLevels::Row& row = table.At(c.stage, c.mode);
        EXPECT_EQ(Sum(row.Levels), c.levels);
        EXPECT_EQ(row.Earned, c.earned);
        EXPECT_EQ(row.Spent, c.spent);
    }
    // Two missions pay twice as much.
    const ExpectedLevels twice = ExpectedLevels::Build(flat, flat, flat, MissionsOnly(2), 5);
    EXPECT_EQ(Sum(twice.At(0, 1).Levels), 5);
    EXPECT_EQ(twice.At(0, 1).Earned, 2000);
}

TEST(ExpectedLevels, ACheapPartDoesNotRunAheadOfTheOthers) {
    // The ship is almost free, the others cost more than the first stages pay.
    const ExpectedLevels table =
        ExpectedLevels::Build(FlatTable(1), FlatTable(5000), FlatTable(5000), MissionsOnly(3), 10);
    // NORMAL 1 pays 3000: the ship climbs to SPREAD, the others stay out of reach.
    EXPECT_EQ(table.At(0, 1).Levels, (PartLevels{ExpectedLevels::SPREAD, 0, 0}));
    for (const ExpectedLevels::Row& row : table.Rows())
        EXPECT_LE(row.Levels.Ship, std::min(row.Levels.Sub, row.Levels.Core) + ExpectedLevels::SPREAD);
}

TEST(ExpectedLevels, StopsAtTheTopLevelAndAtAShortTable) {
    struct Case {
        const char* name;
        int rows;      // price rows in each table
        int maxLevel;  // the parts' highest level
        int top;       // the level every part ends at
    };
    const Case cases[] = {
        {"top level", DataTables::PRICE_ROWS, 3, 3},
        {"short table", 2, 40, 2},
        {"no column for the part", DataTables::PRICE_ROWS, 40, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ExpectedEconomy economy = MissionsOnly(3);
        economy.MaxLevel = c.maxLevel;
        if (c.top == 0) economy.ShipId = 6;  // past the six columns: nothing to buy for the ship
        const PriceUpgradePartData table = FlatTable(10, c.rows);
        const ExpectedLevels levels = ExpectedLevels::Build(table, table, table, economy, 20);
        const PartLevels& last = levels.At(19, 2).Levels;
        EXPECT_EQ(last.Ship, c.top);
        if (c.top > 0)
            EXPECT_EQ(last, (PartLevels{c.top, c.top, c.top}));
        else
            EXPECT_LE(std::max(last.Sub, last.Core), ExpectedLevels::SPREAD);
        for (const ExpectedLevels::Row& row : levels.Rows()) EXPECT_LE(row.Spent, row.Earned);
    }
}

TEST(ExpectedLevels, StarChestsPayWhenTheStarsFillThem) {
    const PriceUpgradePartData pricey = FlatTable(1'000'000);
    ExpectedEconomy economy = MissionsOnly(3);
    economy.StarChestRequire = 10;
    economy.StarChestCoins = 5000;
    const ExpectedLevels table = ExpectedLevels::Build(pricey, pricey, pricey, economy, 6);
    // NORMAL, HARD and HELL of stage 1 give 9 stars; NORMAL 2 the 10th to 12th, which open one chest.
    const int64_t stage1 = 3 * (1000 + 1600 + 2200);
    EXPECT_EQ(table.At(1, 0).Earned, stage1);
    EXPECT_EQ(table.At(1, 1).Earned, stage1 + 3 * 1100 + 5000);
}

TEST(ExpectedLevels, AskingForAStageOutsideTheTableThrows) {
    const PriceUpgradePartData flat = FlatTable(400);
    const ExpectedLevels table = ExpectedLevels::Build(flat, flat, flat, MissionsOnly(1), 5);
    EXPECT_THROW(table.At(5, 0), std::out_of_range);
    EXPECT_THROW(table.At(0, 3), std::out_of_range);
    EXPECT_THROW(table.At(-1, 0), std::out_of_range);
}

}  // namespace
}  // namespace game
