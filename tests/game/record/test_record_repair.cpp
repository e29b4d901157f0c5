// Values a loaded record holds that the game cannot use are set to the nearest sound
// value when it loads: the stored text is kept aside first, the player is told, and what
// the game then plays with is stored so the next start reads cleanly.
#include <gtest/gtest.h>

#include <climits>
#include <functional>

#include "RecordTestSupport.h"
#include "engine/storage/MemoryPreferenceStore.h"
#include "game/record/Preference.h"
#include "game/record/RecordRepair.h"

namespace {

using game::DataGame;
using game::Preference;
using game::RecordXml;

struct Unusable {
    const char* name;
    /// Makes the saved record hold the unusable value.
    std::function<void(DataGame&)> spoil;
    /// The field reported, as the repair names it.
    const char* field;
    /// Checks the value the game plays with.
    std::function<void(const DataGame&)> check;
};
void PrintTo(const Unusable& u, std::ostream* os) { *os << u.name; }

class UnusableValue : public record_test::LogCapture, public ::testing::WithParamInterface<Unusable> {};

TEST_P(UnusableValue, IsRepairedWithTheOldTextKeptAndThePlayerTold) {
    DataGame saved;
    saved.PlayerProfile.Gem = 77;  // a sound value nearby, to be kept as it was
    GetParam().spoil(saved);
    const std::string text = RecordXml::Write(saved);
    engine::MemoryPreferenceStore store;
    ASSERT_TRUE(store.SetString(Preference::DATA, text));

    Preference p(store);
    GetParam().check(p.DataGame);
    EXPECT_EQ(p.DataGame.PlayerProfile.Gem, 77);
    bool reported = false;
    for (const auto& r : p.repairs()) reported = reported || r.Field == GetParam().field;
    EXPECT_TRUE(reported) << "the repair names " << GetParam().field;
    EXPECT_TRUE(ErrorMentions(GetParam().field)) << "and the log says so";
    EXPECT_EQ(store.GetString(p.keptKey()), text) << "the old text is kept exactly";
    EXPECT_EQ(p.TakeNotice(), std::string(Preference::NOTICE_REPAIRED));
    EXPECT_EQ(store.GetString(Preference::DATA), RecordXml::Write(p.DataGame));

    Preference next(store);
    EXPECT_TRUE(next.repairs().empty()) << "the repaired record is sound";
    EXPECT_FALSE(next.HasNotice());
}

const auto PartLevel = [](int32_t level, int32_t rank, int32_t expected) {
    return Unusable{"",
                    [=](DataGame& d) {
                        d.PlayerProfile.ShipParts[0].Level = level;
                        d.PlayerProfile.ShipParts[0].Rank = rank;
                    },
                    "DataGame.PlayerProfile.ShipParts[0].Level",
                    [=](const DataGame& d) { EXPECT_EQ(d.PlayerProfile.ShipParts[0].Level, expected); }};
};
Unusable Named(const char* name, Unusable u) {
    u.name = name;
    return u;
}

INSTANTIATE_TEST_SUITE_P(
    Values, UnusableValue,
    ::testing::Values(
        Unusable{"SelectedShipBelowTheFirst", [](DataGame& d) { d.PlayerProfile.DefaultShip = -1; },
                 "DataGame.PlayerProfile.DefaultShip",
                 [](const DataGame& d) { EXPECT_EQ(d.PlayerProfile.DefaultShip, 0); }},
        Unusable{"SelectedShipPastTheLast", [](DataGame& d) { d.PlayerProfile.DefaultShip = 999; },
                 "DataGame.PlayerProfile.DefaultShip",
                 [](const DataGame& d) { EXPECT_EQ(d.PlayerProfile.DefaultShip, 0); }},
        Unusable{"SelectedShipNotOwned",
                 [](DataGame& d) {
                     for (auto& part : d.PlayerProfile.ShipParts) part.IsUnlock = part.Id == 4;
                     d.PlayerProfile.DefaultShip = 2;
                 },
                 "DataGame.PlayerProfile.DefaultShip",
                 [](const DataGame& d) { EXPECT_EQ(d.PlayerProfile.DefaultShip, 4) << "the owned one"; }},
        Unusable{"NoShipOwnedAtAll",
                 [](DataGame& d) {
                     for (auto& part : d.PlayerProfile.ShipParts) part.IsUnlock = false;
                 },
                 "DataGame.PlayerProfile.ShipParts[0].IsUnlock",
                 [](const DataGame& d) {
                     EXPECT_EQ(d.PlayerProfile.DefaultShip, 0);
                     EXPECT_TRUE(d.PlayerProfile.GetShipInfo(0)->IsUnlock);
                 }},
        Unusable{"NoShipIdTheGameHas",
                 [](DataGame& d) {
                     for (auto& part : d.PlayerProfile.ShipParts) part.Id += 100;
                 },
                 "DataGame.PlayerProfile.ShipParts",
                 [](const DataGame& d) {
                     EXPECT_EQ(d.PlayerProfile.ShipParts, game::Profile::FreshParts(game::PartType::MAIN, 6));
                     EXPECT_EQ(d.PlayerProfile.DefaultShip, 0);
                 }},
        Unusable{"SelectedSubShipPastTheLast", [](DataGame& d) { d.PlayerProfile.DefaultTinyShip = 6; },
                 "DataGame.PlayerProfile.DefaultTinyShip",
                 [](const DataGame& d) { EXPECT_EQ(d.PlayerProfile.DefaultTinyShip, 0); }},
        Unusable{"SelectedPowerCorePastTheLast", [](DataGame& d) { d.PlayerProfile.DefaultPowerCore = 4; },
                 "DataGame.PlayerProfile.DefaultPowerCore",
                 [](const DataGame& d) { EXPECT_EQ(d.PlayerProfile.DefaultPowerCore, 0); }},
        Named("LevelAtTheLargestNumber", PartLevel(INT_MAX, 0, 40)),
        Named("LevelAboveItsRanksHighest", PartLevel(65, 1, 60)), Named("LevelBelowZero", PartLevel(-3, 2, 0)),
        Unusable{"RankPastTheLast",
                 [](DataGame& d) {
                     d.PlayerProfile.TinyParts[1].Rank = 9;
                     d.PlayerProfile.TinyParts[1].Level = 70;
                 },
                 "DataGame.PlayerProfile.TinyParts[1].Rank",
                 [](const DataGame& d) {
                     EXPECT_EQ(d.PlayerProfile.TinyParts[1].Rank, 2);
                     EXPECT_EQ(d.PlayerProfile.TinyParts[1].Level, 70);
                 }},
        Unusable{"DroneLevelAtTheLargestNumber", [](DataGame& d) { d.PlayerProfile.ListDroneInfos[0].Level = INT_MAX; },
                 "DataGame.PlayerProfile.ListDroneInfos[0].Level",
                 [](const DataGame& d) { EXPECT_EQ(d.PlayerProfile.ListDroneInfos[0].Level, 70); }},
        Unusable{"NegativeCoins", [](DataGame& d) { d.PlayerProfile.Coin = -2'147'482'590; },
                 "DataGame.PlayerProfile.Coin", [](const DataGame& d) { EXPECT_EQ(d.PlayerProfile.Coin, 0); }},
        Unusable{"NegativeEnergy", [](DataGame& d) { d.PlayerProfile.Energy = -5; }, "DataGame.PlayerProfile.Energy",
                 [](const DataGame& d) { EXPECT_EQ(d.PlayerProfile.Energy, 0); }},
        Unusable{"NegativeBoosters", [](DataGame& d) { d.PlayerProfile.NumBoosters[3] = -1; },
                 "DataGame.PlayerProfile.NumBoosters[3]",
                 [](const DataGame& d) { EXPECT_EQ(d.PlayerProfile.NumBoosters[3], 0); }},
        Unusable{"NegativeOfferPrice",
                 [](DataGame& d) {
                     d.OfferInfos = std::vector<game::OfferInfo>{{game::OfferType::KEY, 5, 0, -50}};
                 },
                 "DataGame.OfferInfos[0].Price", [](const DataGame& d) { EXPECT_EQ((*d.OfferInfos)[0].Price, 0); }},
        Unusable{"VipTierPastTheLast", [](DataGame& d) { d.PlayerProfile.VipRank = 12; },
                 "DataGame.PlayerProfile.VipRank", [](const DataGame& d) { EXPECT_EQ(d.PlayerProfile.VipRank, 6); }},
        Unusable{"SelectedStagePastTheLast",
                 [](DataGame& d) {
                     d.ListStages[1].IsOpen = d.ListStages[2].IsOpen = true;
                     d.CurrentStage = 999;
                 },
                 "DataGame.CurrentStage", [](const DataGame& d) { EXPECT_EQ(d.CurrentStage, 2) << "the last open"; }},
        Unusable{"SelectedStageClosed",
                 [](DataGame& d) {
                     d.ListStages[1].IsOpen = true;
                     d.CurrentStage = 7;
                 },
                 "DataGame.CurrentStage", [](const DataGame& d) { EXPECT_EQ(d.CurrentStage, 1); }},
        Unusable{"FirstStageClosed", [](DataGame& d) { d.ListStages[0].IsOpen = false; },
                 "DataGame.ListStages[0].IsOpen", [](const DataGame& d) { EXPECT_TRUE(d.ListStages[0].IsOpen); }},
        Unusable{"StageModePastHell", [](DataGame& d) { d.ListStages[3].CurrentMode = 3; },
                 "DataGame.ListStages[3].CurrentMode",
                 [](const DataGame& d) { EXPECT_EQ(d.ListStages[3].CurrentMode, 2); }},
        Unusable{"UnknownSteeringMode", [](DataGame& d) { d.ModeControl = 2; }, "DataGame.ModeControl",
                 [](const DataGame& d) { EXPECT_EQ(d.ModeControl, 1); }},
        Unusable{"QuestPastItsTarget",
                 [](DataGame& d) {
                     d.QuestInfos = {{game::QuestType::KILL_ENEMY, 50, 80, 1000, 0, 0, 5}};
                 },
                 "DataGame.QuestInfos[0].CurrentValue",
                 [](const DataGame& d) {
                     EXPECT_EQ(d.QuestInfos[0].CurrentValue, 50);
                     EXPECT_EQ(d.QuestInfos[0].Status, 2);
                 }},
        Unusable{"AchievementTierPastTheLast", [](DataGame& d) { d.AchieveInfos[5].Level = 3; },
                 "DataGame.AchieveInfos[5].Level", [](const DataGame& d) { EXPECT_EQ(d.AchieveInfos[5].Level, 2); }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(RecordRepair, ASoundRecordIsLeftExactlyAsItIs) {
    DataGame d;
    d.PlayerProfile.Coin = INT_MAX;  // the most a count holds: kept, the additions saturate
    d.PlayerProfile.DefaultShip = 1;
    d.PlayerProfile.ShipParts[1].Rank = 2;
    d.PlayerProfile.ShipParts[1].Level = 70;
    d.ListStages[1].IsOpen = true;
    d.CurrentStage = 1;
    d.ModeControl = 0;
    d.QuestInfos = {{game::QuestType::KILL_ENEMY, 50, 50, 1000, 0, 0, 1}};
    const DataGame before = d;
    EXPECT_TRUE(game::RecordRepair::Repair(d).empty());
    EXPECT_EQ(d, before);
}

}  // namespace
