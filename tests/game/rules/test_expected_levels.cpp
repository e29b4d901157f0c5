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
    // The campaign buys something: NORMAL's last stage is not flown at the starting parts,
    // and HELL starts no lower than NORMAL ended.
    EXPECT_GT(Sum(table.At(49, 0).Levels), 0);
    EXPECT_GE(Sum(table.At(0, 2).Levels), Sum(table.At(49, 0).Levels));
}

TEST(ExpectedLevels, SpendsWhatIsEarnedOnTheCheapestLevels) {
    // Flat 400: stage 1 pays 1000 (two levels, 200 left), stage 2 pays 1100 (1300: three more).
    const PriceUpgradePartData flat = FlatTable(400);
    const ExpectedLevels table = ExpectedLevels::Build(flat, flat, flat, MissionsOnly(1), 5);
    EXPECT_EQ(Sum(table.At(0, 0).Levels), 0);
    EXPECT_EQ(Sum(table.At(1, 0).Levels), 2);
    EXPECT_EQ(Sum(table.At(2, 0).Levels), 5);
    EXPECT_EQ(table.At(2, 0).Earned, 2100);
    EXPECT_EQ(table.At(2, 0).Spent, 2000);
    // Two missions pay twice as much.
    const ExpectedLevels twice = ExpectedLevels::Build(flat, flat, flat, MissionsOnly(2), 5);
    EXPECT_EQ(Sum(twice.At(1, 0).Levels), 5);
    EXPECT_EQ(twice.At(1, 0).Earned, 2000);
}

TEST(ExpectedLevels, ACheapPartDoesNotRunAheadOfTheOthers) {
    // The ship is almost free, the others cost more than the first stages pay.
    const ExpectedLevels table =
        ExpectedLevels::Build(FlatTable(1), FlatTable(5000), FlatTable(5000), MissionsOnly(3), 10);
    EXPECT_EQ(table.At(1, 0).Levels, (PartLevels{ExpectedLevels::SPREAD, 0, 0}));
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
    // Stages 1-3 give 9 stars; stage 4 the 10th to 12th, which open one chest.
    const int64_t missions4 = 3 * (1000 + 1100 + 1200 + 1300);
    EXPECT_EQ(table.At(4, 0).Earned, missions4 + 5000);
    EXPECT_EQ(table.At(3, 0).Earned, 3 * (1000 + 1100 + 1200));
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
