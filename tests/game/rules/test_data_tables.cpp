// Reading the four data tables: the shipped files, and every way a file can be broken
// (each reported with the file, the field and the reason, and the table refused whole).
#include <gtest/gtest.h>

#include <functional>
#include <nlohmann/json.hpp>
#include <ostream>
#include <string>

#include "game/rules/DataManager.h"
#include "game/rules/DataTables.h"
#include "tests/game/rules/RulesTestSupport.h"

using game::DATA;
using game::DataTables;
using nlohmann::json;

namespace {

// Checks how price and card tables are read, refused and replaced. The JSON helpers turn a table
// back into the shape of its file, which serves both to compare tables and to make a valid file
// that a test then damages. A loader returns either a table or nothing, and in the second case the
// tests look for the file, field and reason in the problem list. The import tests go through
// DataManager, where a refused table gives way to the built-in copy and the problem is also
// logged.
json PriceJson(const game::PriceUpgradePartData& table) {
    json rows = json::array();
    for (const auto& p : table.Params) rows.push_back({{"Level", p.Level}, {"PriceUpgrade", p.PriceUpgrade}});
    return {{"Params", rows}};
}

// The keys must match the field names in the file, since this output is written to disk and loaded
// again. A field left out here would also drop out of every table comparison.
json CardJson(const game::CardsData& table) {
    json rows = json::array();
    for (const auto& c : table.Params)
        rows.push_back({{"CardId", c.CardId},
                        {"CardValues", c.CardValues},
                        {"RequireStars", c.RequireStars},
                        {"RequireVip", c.RequireVip},
                        {"PriceGold", c.PriceGold}});
    return {{"Params", rows}};
}

class ShippedTablesTest : public rules_test::ResourceRootTest {
protected:
    // Uses the shipped assets as the resource root instead of a temporary folder, so the real
    // files are read.
    ShippedTablesTest() : ResourceRootTest({QUORVEX_ASSETS_DIR}) {}
};

TEST_F(ShippedTablesTest, LoadCleanAndMatchTheBuiltInFallback) {
    // The fallback is the shipped economy, so a broken file costs the player nothing.
    const std::string paths[] = {std::string(DATA::PRICE_UPGRADE_SHIP), std::string(DATA::PRICE_UPGRADE_TINY),
                                 std::string(DATA::PRICE_UPGRADE_POWERCORE)};
    for (int kind = 0; kind < 3; ++kind) {
        std::vector<engine::AssetProblem> problems;
        auto table = DataTables::LoadPriceTable(paths[kind], kind, problems);
        // The list is tested before it is indexed, because a refused table with no reported
        // problem would otherwise read past its end.
        ASSERT_TRUE(table) << paths[kind] << ": " << (problems.empty() ? "" : problems[0].Message());
        EXPECT_EQ(PriceJson(*table), PriceJson(DataTables::BuiltInPriceTable(kind))) << paths[kind];
    }
    std::vector<engine::AssetProblem> problems;
    auto cards = DataTables::LoadCardTable(std::string(DATA::CARD_INFO), problems);
    ASSERT_TRUE(cards) << (problems.empty() ? "" : problems[0].Message());
    EXPECT_EQ(CardJson(*cards), CardJson(DataTables::BuiltInCardTable()));
    // The problem lists cover only the loaders' own findings; the log must be free of errors too.
    EXPECT_TRUE(errors.empty());
}

TEST(BuiltInTables, PassTheirOwnChecksAndPriceEveryLevelBelowTheTop) {
    for (int kind = 0; kind < 3; ++kind) {
        std::vector<engine::AssetProblem> problems;
        auto table = DataTables::BuiltInPriceTable(kind);
        // Runs the checks directly on the table in memory, with no JSON reading in between.
        DataTables::CheckPriceTable(table, kind, "built-in", problems);
        // The message is built only when the check fails, and then the list has at least one
        // entry.
        EXPECT_TRUE(problems.empty()) << problems[0].Message();
        // Rows 0 to 70, one for each level. Rows 1 to 69 must rise in price, while row 70 holds 0
        // and is therefore checked apart. The size is asserted because the loops below index by
        // it.
        ASSERT_EQ(table.Params.size(), 71u);
        for (int id = 0; id < DataTables::PART_COUNT[kind]; ++id) {
            // Each level costs more than the one before, up to the top level, which sells nothing.
            for (size_t level = 1; level < 70; ++level)
                EXPECT_GT(table.Params[level].PriceUpgrade[id], table.Params[level - 1].PriceUpgrade[id])
                    << "kind " << kind << " id " << id << " level " << level;
            EXPECT_EQ(table.Params[70].PriceUpgrade[id], 0);
        }
    }
    std::vector<engine::AssetProblem> problems;
    DataTables::CheckCardTable(DataTables::BuiltInCardTable(), "built-in", problems);
    EXPECT_TRUE(problems.empty());
}

// -- Broken files ------------------------------------------------------------------

struct BrokenCase {
    const char* name;
    bool cards;  // the card table, else the main-ship price table
    // Edits a valid document in place, before it is written to disk.
    std::function<void(json&)> damage;
    // The exact path expected in the report, with indices counted from 0.
    const char* field;
    // Only a fragment is searched for, so the wording around it may change without breaking the
    // case.
    const char* reasonPart;
};
void PrintTo(const BrokenCase& c, std::ostream* os) { *os << c.name; }

class BrokenTableTest : public rules_test::ResourceRootTest, public ::testing::WithParamInterface<BrokenCase> {};

TEST_P(BrokenTableTest, IsRefusedWithFileFieldAndReason) {
    const BrokenCase& c = GetParam();
    // Starts from a table that passes the checks, so whatever is reported comes from the damage.
    json doc = c.cards ? CardJson(DataTables::BuiltInCardTable()) : PriceJson(DataTables::BuiltInPriceTable(0));
    c.damage(doc);
    const std::string name = c.cards ? "CardInfo" : "PriceUpgradeShip";
    Write("Data/" + name + ".json", doc.dump(2));

    std::vector<engine::AssetProblem> problems;
    // The two loaders return different table types; has_value brings both down to one flag.
    bool loaded = c.cards ? DataTables::LoadCardTable("Data/" + name, problems).has_value()
                          : DataTables::LoadPriceTable("Data/" + name, 0, problems).has_value();
    EXPECT_FALSE(loaded);
    ASSERT_FALSE(problems.empty());
    // The table was requested without root or extension, but the report names the file as found,
    // with both.
    EXPECT_EQ(problems[0].file, "assets/Data/" + name + ".json");
    // Looks at the first problem only, because one damage can upset several rows: KindsSwapped
    // puts rows 0 and 1 both out of place.
    EXPECT_EQ(problems[0].field, c.field);
    EXPECT_NE(problems[0].reason.find(c.reasonPart), std::string::npos) << problems[0].Message();
}

// TooFewRows cuts rows 40 to 70 and leaves 40. ShortRow removes the last of six prices, and a row
// with no price list at all is reported as having 0 prices. RowOutOfOrder depends on the rule that
// Level equals the row's position, so a 7 in row 6 is refused. A price of 0 counts as free and is
// refused below the top level.
INSTANTIATE_TEST_SUITE_P(
    Prices, BrokenTableTest,
    ::testing::Values(
        BrokenCase{"TooFewRows", false, [](json& d) { d["Params"].erase(d["Params"].begin() + 40, d["Params"].end()); },
                   "Params", "40 rows"},
        BrokenCase{"ShortRow", false, [](json& d) { d["Params"][4]["PriceUpgrade"].erase(5); },
                   "Params[4].PriceUpgrade", "5 prices"},
        BrokenCase{"MissingPrices", false, [](json& d) { d["Params"][9].erase("PriceUpgrade"); },
                   "Params[9].PriceUpgrade", "0 prices"},
        BrokenCase{"TextPrice", false, [](json& d) { d["Params"][3]["PriceUpgrade"][1] = "cheap"; },
                   "Params[3].PriceUpgrade[1]", "expected an integer"},
        BrokenCase{"FractionalPrice", false, [](json& d) { d["Params"][3]["PriceUpgrade"][1] = 10.5; },
                   "Params[3].PriceUpgrade[1]", "expected an integer"},
        BrokenCase{"NegativePrice", false, [](json& d) { d["Params"][12]["PriceUpgrade"][2] = -5; },
                   "Params[12].PriceUpgrade[2]", "negative"},
        BrokenCase{"FreeUpgrade", false, [](json& d) { d["Params"][10]["PriceUpgrade"][0] = 0; },
                   "Params[10].PriceUpgrade[0]", "free"},
        BrokenCase{"RowOutOfOrder", false, [](json& d) { d["Params"][6]["Level"] = 7; }, "Params[6].Level",
                   "position 6"},
        BrokenCase{"MisspeltField", false, [](json& d) { d["Params"][0]["Prices"] = json::array(); },
                   "Params[0].Prices", "unknown field"},
        BrokenCase{"NoParams", false,
                   [](json& d) {
                       // A list of pairs that start with a string becomes a JSON object, so this
                       // document has a Rows field and no Params. The missing Params must be the
                       // first problem reported.
                       d = {{"Rows", json::array()}};
                   },
                   "Params", "missing"},
        BrokenCase{"NotAnObject", false, [](json& d) { d = json::array(); }, "Params", "expected an object"}),
    [](const auto& info) { return std::string(info.param.name); });

// SixKinds removes the last of seven rows, and TwoLevels leaves two of three values. The two VIP
// cases, 0 and 8, lie just outside each end of the range 1 to 7. Card values need only be numbers,
// whereas prices must be integers, as the different reasons show.
INSTANTIATE_TEST_SUITE_P(
    Cards, BrokenTableTest,
    ::testing::Values(BrokenCase{"SixKinds", true, [](json& d) { d["Params"].erase(6); }, "Params", "6 rows"},
                      BrokenCase{"TwoLevels", true, [](json& d) { d["Params"][2]["CardValues"].erase(2); },
                                 "Params[2].CardValues", "2 entries"},
                      BrokenCase{"KindsSwapped", true, [](json& d) { std::swap(d["Params"][0], d["Params"][1]); },
                                 "Params[0].CardId", "position 0"},
                      BrokenCase{"VipBeyondTheTiers", true, [](json& d) { d["Params"][5]["RequireVip"][2] = 8; },
                                 "Params[5].RequireVip[2]", "1 to 7"},
                      BrokenCase{"VipZero", true, [](json& d) { d["Params"][5]["RequireVip"][0] = 0; },
                                 "Params[5].RequireVip[0]", "1 to 7"},
                      BrokenCase{"FreeCard", true, [](json& d) { d["Params"][1]["PriceGold"][1] = 0; },
                                 "Params[1].PriceGold[1]", "free"},
                      BrokenCase{"NegativeBuff", true, [](json& d) { d["Params"][3]["CardValues"][0] = -1; },
                                 "Params[3].CardValues[0]", "negative"},
                      BrokenCase{"TextBuff", true, [](json& d) { d["Params"][3]["CardValues"][0] = "1s"; },
                                 "Params[3].CardValues[0]", "expected a number"}),
    [](const auto& info) { return std::string(info.param.name); });

class UnreadableTableTest : public rules_test::ResourceRootTest {};

TEST_F(UnreadableTableTest, SyntaxErrorsNameTheLine) {
    // The doubled comma stands on the third line of the text, which is the line the report must
    // name.
    Write("Data/CardInfo.json", "{\n  \"Params\": [\n    {\"CardId\": 0,,}\n  ]\n}\n");
    std::vector<engine::AssetProblem> problems;
    EXPECT_FALSE(DataTables::LoadCardTable("Data/CardInfo", problems));
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_EQ(problems[0].file, "assets/Data/CardInfo.json");
    EXPECT_NE(problems[0].reason.find("invalid JSON"), std::string::npos);
    EXPECT_NE(problems[0].reason.find("line 3"), std::string::npos) << problems[0].reason;
}

TEST_F(UnreadableTableTest, ANumberBeyondADoubleIsAProblemNotACrash) {
    Write("Data/PriceUpgradeShip.json", R"({"Params": [{"Level": 0, "PriceUpgrade": [1e309]}]})");
    std::vector<engine::AssetProblem> problems;
    EXPECT_FALSE(DataTables::LoadPriceTable("Data/PriceUpgradeShip", 0, problems));
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_EQ(problems[0].Message(),
              "assets/Data/PriceUpgradeShip.json: invalid JSON: number overflow parsing '1e309'");
}

TEST_F(UnreadableTableTest, AMissingFileIsAProblemNotACrash) {
    std::vector<engine::AssetProblem> problems;
    EXPECT_FALSE(DataTables::LoadPriceTable("Data/PriceUpgradeTinyShip", 1, problems));
    ASSERT_EQ(problems.size(), 1u);
    // No file was found, so the report gives the path as requested, without root or extension.
    EXPECT_EQ(problems[0].file, "Data/PriceUpgradeTinyShip");
    EXPECT_NE(problems[0].reason.find("missing"), std::string::npos);
}

TEST_F(UnreadableTableTest, TypeErrorsComeFirstThenEveryShapeProblemAtOnce) {
    json doc = PriceJson(DataTables::BuiltInPriceTable(2));
    // Three faults in rows 1 to 3: a wrong type, one price too many and a wrong level. Only the
    // first stops the table from being read.
    doc["Params"][1]["PriceUpgrade"][0] = "x";
    doc["Params"][2]["PriceUpgrade"].push_back(5);
    doc["Params"][3]["Level"] = 0;
    Write("Data/PriceUpgradePowerCore.json", doc.dump());
    std::vector<engine::AssetProblem> problems;
    EXPECT_FALSE(DataTables::LoadPriceTable("Data/PriceUpgradePowerCore", 2, problems));
    // Shape checks are not run on a half-read table: only the type error is reported.
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_EQ(problems[0].field, "Params[1].PriceUpgrade[0]");

    // Repairs the type error alone, so the second load gets as far as the shape checks.
    doc["Params"][1]["PriceUpgrade"][0] = 300;
    Write("Data/PriceUpgradePowerCore.json", doc.dump());
    problems.clear();
    // Makes the second load read the rewritten file instead of text kept from the first one.
    engine.resources().Unload("Data/PriceUpgradePowerCore");
    EXPECT_FALSE(DataTables::LoadPriceTable("Data/PriceUpgradePowerCore", 2, problems));
    // Both remaining faults are reported in one pass, in row order.
    ASSERT_EQ(problems.size(), 2u);
    EXPECT_EQ(problems[0].field, "Params[2].PriceUpgrade");
    EXPECT_EQ(problems[1].field, "Params[3].Level");
}

}  // namespace

namespace {

// -- Importing into the DataManager -----------------------------------------------------------

class ImportTest : public rules_test::ResourceRootTest {
protected:
    void SetUp() override {
        ResourceRootTest::SetUp();
        // The manager is a shared instance. Resetting it before and after each test keeps imported
        // tables and problems from reaching the next one.
        game::DataManager::ResetInstance();
    }
    void TearDown() override {
        game::DataManager::ResetInstance();
        ResourceRootTest::TearDown();
    }
};

TEST_F(ImportTest, UsesGoodFilesAndTheBuiltInCopyForBrokenOrMissingOnes) {
    json ship = PriceJson(DataTables::BuiltInPriceTable(0));
    ship["Params"][0]["PriceUpgrade"][0] = 111;  // a file value the built-in table does not have
    Write("Data/PriceUpgradeShip.json", ship.dump());
    Write("Data/PriceUpgradeTinyShip.json", PriceJson(DataTables::BuiltInPriceTable(1)).dump());
    json cards = CardJson(DataTables::BuiltInCardTable());
    // One tier above the limit of 7 is enough to have the whole card table refused.
    cards["Params"][5]["RequireVip"][2] = 9;
    Write("Data/CardInfo.json", cards.dump());
    // No power-core table at all.

    game::DataManager& dm = game::DataManager::Instance();
    dm.ImportData();
    // 111 can only have come from the file, which shows that a good table is not replaced.
    EXPECT_EQ(dm.GetUpgradePriceShip(0, 0), 111);
    EXPECT_EQ(dm.PriceUpgradePowerCoreData.Params.size(), 71u);
    // No power-core file was written, so this price comes from the built-in table.
    EXPECT_EQ(dm.GetUpgradePricePowercore(3, 0), 400);
    EXPECT_EQ(CardJson(dm.CardsData), CardJson(DataTables::BuiltInCardTable()));

    // The two good price files add nothing. The missing power-core table comes first and the card
    // table second.
    ASSERT_EQ(dm.ImportProblems().size(), 2u);
    EXPECT_EQ(dm.ImportProblems()[0].file, "Data/PriceUpgradePowerCore");
    EXPECT_EQ(dm.ImportProblems()[1].Message(),
              "assets/Data/CardInfo.json: Params[5].RequireVip[2]: expected a VIP tier as shown to the player, 1 to 7");
    // One log line for each problem, in the same order, so index 1 is the card table.
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_NE(errors[1].find("assets/Data/CardInfo.json"), std::string::npos);
    EXPECT_NE(errors[1].find("built-in"), std::string::npos) << errors[1];
}

TEST_F(ImportTest, AFullSetOfGoodFilesRaisesNoProblem) {
    for (int kind = 0; kind < 3; ++kind) {
        // The position in this list is the table kind, so the order must agree with
        // BuiltInPriceTable.
        const char* names[] = {"PriceUpgradeShip", "PriceUpgradeTinyShip", "PriceUpgradePowerCore"};
        Write(std::string("Data/") + names[kind] + ".json", PriceJson(DataTables::BuiltInPriceTable(kind)).dump());
    }
    Write("Data/CardInfo.json", CardJson(DataTables::BuiltInCardTable()).dump());
    game::DataManager::Instance().ImportData();
    EXPECT_TRUE(game::DataManager::Instance().ImportProblems().empty());
    EXPECT_TRUE(errors.empty());
}

}  // namespace
