// The record types' defaults and derived values: what a fresh install plays with.
#include <gtest/gtest.h>

#include "game/record/DataGame.h"

namespace {

using game::DataGame;
using game::Part;
using game::PartType;
using game::StageInfo;

TEST(RecordDefaults, AFreshRecordIsAFreshInstall) {
    const DataGame d;
    const auto& p = d.PlayerProfile;
    EXPECT_EQ(p.Coin, 500);
    EXPECT_EQ(p.Gem, 0);
    EXPECT_EQ(p.Energy, 20);
    EXPECT_EQ(p.TimeEnergy, 0);
    EXPECT_EQ(p.CurrentCountryCode, "");
    EXPECT_EQ(d.ModeControl, 1);
    EXPECT_TRUE(d.IsMusic && d.IsSound && d.IsVibrate && d.IsFirstTimeOpen);
    EXPECT_FALSE(d.IsRateUs || d.IsLoginGG || d.IsDailyBonus || d.IsClaimedGiftDaily);
    EXPECT_FALSE(d.OfferInfos.has_value()) << "offers are absent, not an empty array";
    EXPECT_TRUE(d.QuestInfos.empty());
    EXPECT_EQ(d.MaxStage, 50);
    EXPECT_EQ(d.ReceiveDailyCombo, std::vector<bool>(3, false));
    EXPECT_EQ(d.ReceiveLevelReward, std::vector<bool>(5, false));
    EXPECT_EQ(p.NumBoosters, std::vector<int32_t>(6, 0));
    EXPECT_EQ(p.VipRewardReceiver, std::vector<bool>(7, false));
    const auto& t = d.TutorialInfo;
    EXPECT_TRUE(t.FirstPowerUp && t.FirstDamaged && t.FirstPart && t.FirstUpgrade && t.FirstChangePart);
}

TEST(RecordDefaults, StagesOpenOnlyTheFirstAndEachHasNineFreshMissions) {
    const DataGame d;
    ASSERT_EQ(d.ListStages.size(), 50u);
    for (int i = 0; i < 50; ++i) {
        const StageInfo& s = d.ListStages[static_cast<size_t>(i)];
        EXPECT_EQ(s.Id, i);
        EXPECT_EQ(s.IsOpen, i == 0) << "stage " << i;
        EXPECT_EQ(s.CurrentMode, 0);
        ASSERT_EQ(s.MissionsStatus.size(), 9u);
        for (int m = 0; m < 9; ++m) {
            EXPECT_EQ(s.MissionsStatus[static_cast<size_t>(m)].Id, m);
            EXPECT_EQ(static_cast<int>(s.MissionsStatus[static_cast<size_t>(m)].TaskType), m % 3);
            EXPECT_FALSE(s.MissionsStatus[static_cast<size_t>(m)].IsComplete);
        }
    }
}

TEST(RecordDefaults, PartsDronesCardsAndAchievementsAreNumberedByIndex) {
    const DataGame d;
    const auto& p = d.PlayerProfile;
    struct Kind {
        const std::vector<Part>& parts;
        PartType type;
        size_t count;
    };
    for (const Kind& k : {Kind{p.ShipParts, PartType::MAIN, 6}, Kind{p.TinyParts, PartType::SUB, 6},
                          Kind{p.PowerCoreParts, PartType::COREPOWER, 4}}) {
        ASSERT_EQ(k.parts.size(), k.count);
        for (size_t i = 0; i < k.count; ++i) {
            EXPECT_EQ(k.parts[i].Type, static_cast<int32_t>(k.type));
            EXPECT_EQ(k.parts[i].Id, static_cast<int32_t>(i));
            EXPECT_EQ(k.parts[i].IsUnlock, i <= 1) << "Ids 0 and 1 are owned";
            EXPECT_EQ(k.parts[i].Level, 0);
            EXPECT_EQ(k.parts[i].Rank, 0);
        }
    }
    ASSERT_EQ(p.ListDroneInfos.size(), 5u);
    for (size_t i = 0; i < 5; ++i) EXPECT_EQ(p.ListDroneInfos[i].IsUnlock, i == 0);
    ASSERT_EQ(p.CardsInfo.size(), 7u);
    for (size_t i = 0; i < 7; ++i) {
        EXPECT_EQ(p.CardsInfo[i].Id, static_cast<int32_t>(i));
        EXPECT_EQ(p.CardsInfo[i].IsUnlock, std::vector<bool>(3, false));
    }
    ASSERT_EQ(d.AchieveInfos.size(), 8u);
    for (size_t i = 0; i < 8; ++i) EXPECT_EQ(static_cast<size_t>(d.AchieveInfos[i].AchieveType), i);
}

TEST(RecordDerived, MaxLevelFollowsTheRank) {
    const std::pair<int, int> cases[] = {{0, 40}, {1, 60}, {2, 70}, {3, 70}, {-1, 40}};
    for (auto [rank, max] : cases) {
        Part part(PartType::MAIN, 0, true);
        part.Rank = rank;
        EXPECT_EQ(part.MaxLevel(), max) << "rank " << rank;
    }
    EXPECT_EQ(game::Profile::MaxLevel, 40);
}

TEST(RecordDerived, SkinNamesByKindIdAndRank) {
    struct Case {
        PartType type;
        int id, rank;
        const char* skin;
    };
    const Case cases[] = {
        {PartType::MAIN, 3, 0, "lv1"},   {PartType::MAIN, 3, 1, "lv2"},   {PartType::MAIN, 0, 2, "lv3"},
        {PartType::MAIN, 0, 5, "lv3"},   {PartType::SUB, 0, 0, "s1"},     {PartType::SUB, 4, 1, "s5_lv2"},
        {PartType::SUB, 5, 2, "s6_lv3"}, {PartType::SUB, 1, 9, "s2_lv3"}, {PartType::COREPOWER, 2, 0, ""},
        {PartType::COREPOWER, 2, 2, ""},
    };
    for (const Case& c : cases) {
        Part part(c.type, c.id, true);
        EXPECT_EQ(part.GetNameSkin(c.rank), c.skin) << static_cast<int>(c.type) << "/" << c.id << "/" << c.rank;
        part.Rank = c.rank;
        EXPECT_EQ(part.NameSkin(), c.skin);
    }
}

TEST(RecordDerived, StarsNeededToOpenAStage) {
    const std::pair<int, int> cases[] = {{0, 0}, {9, 0}, {10, 30}, {11, 0}, {20, 60}, {30, 100}, {40, 150}, {49, 0}};
    for (auto [id, stars] : cases) EXPECT_EQ(StageInfo(id).StarRequire(), stars) << "stage " << id;
}

TEST(ProfileLookups, FindPartsByIdNotByPosition) {
    game::Profile p;
    std::swap(p.ShipParts[0], p.ShipParts[4]);
    ASSERT_NE(p.GetShipInfo(4), nullptr);
    EXPECT_EQ(p.GetShipInfo(4)->Id, 4);
    EXPECT_EQ(p.GetShipInfo(4), &p.ShipParts[0]);
    EXPECT_EQ(p.GetTinyInfo(5), &p.TinyParts[5]);
    EXPECT_EQ(p.GetPowerCoreInfo(3), &p.PowerCoreParts[3]);
    EXPECT_EQ(p.GetPowerCoreInfo(4), nullptr) << "there are four power cores";
    EXPECT_EQ(p.GetShipInfo(-1), nullptr);
    // Two parts with one Id: the first wins.
    p.TinyParts[3].Id = 1;
    EXPECT_EQ(p.GetTinyInfo(1), &p.TinyParts[1]);
}

}  // namespace
