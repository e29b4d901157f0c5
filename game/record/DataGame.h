// DataGame: the root of the saved record — every piece of the player's progress, owned
// by Preference and changed in place by the rest of the game. Its stored document form
// is RecordXml's; its fields are listed once, in stored order, in Fields.
//
// What must stay true: a default-constructed DataGame is exactly a fresh install's
// record (STAGE_COUNT stages with only stage 0 open, ACHIEVE_COUNT achievements in
// AchieveType order, no offers, no quests); OfferInfos is absent (not empty) until the
// first offers are drawn.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "game/record/AchieveInfo.h"
#include "game/record/OfferInfo.h"
#include "game/record/Profile.h"
#include "game/record/QuestInfo.h"
#include "game/record/RecordFields.h"
#include "game/record/StageInfo.h"
#include "game/record/TutorialInfo.h"

namespace game {

struct DataGame {
    static constexpr std::string_view TYPE_NAME = "DataGame";
    /// Campaign stages.
    static constexpr int32_t STAGE_COUNT = 50;
    static constexpr int32_t DAILY_COMBO_COUNT = 3;
    static constexpr int32_t LEVEL_REWARD_COUNT = 5;
    static constexpr int32_t ACHIEVE_COUNT = 8;

    bool IsRateUs = false;
    bool IsMusic = true;
    bool IsSound = true;
    bool IsVibrate = true;
    bool IsLoginGG = false;
    int32_t ModeControl = 1;
    /// Local time in ticks at the last pause or quit (RecordTime).
    int64_t LastOnlineTime = 0;
    /// Local time in ticks of the last daily roll-over check; 0 = never.
    int64_t DailyRewardLastTime = 0;
    bool IsDailyBonus = false;
    bool IsClaimedGiftDaily = false;
    int32_t DailyGiftId = 0;
    int32_t DailyGiftValue = 0;
    Profile PlayerProfile;
    std::vector<bool> ReceiveDailyCombo = std::vector<bool>(DAILY_COMBO_COUNT, false);
    std::vector<bool> ReceiveLevelReward = std::vector<bool>(LEVEL_REWARD_COUNT, false);
    /// True until the tutorial stage's closing dialogue has ended.
    bool IsFirstTimeOpen = true;
    /// Today's three shop offers; absent until first drawn (treat absent like empty).
    std::optional<std::vector<OfferInfo>> OfferInfos;
    game::TutorialInfo TutorialInfo;
    int32_t MaxStage = STAGE_COUNT;
    std::vector<StageInfo> ListStages = FreshStages(STAGE_COUNT);
    /// The stage selected on the Main screen (0-based).
    int32_t CurrentStage = 0;
    /// Today's quests (a list: stored items are appended on reading).
    std::vector<QuestInfo> QuestInfos;
    std::vector<AchieveInfo> AchieveInfos = FreshAchievements();
    int32_t StarColect = 0;
    int32_t MissionLevel = 0;
    int32_t BestKillEnemy = 0;
    int32_t EnermyKillInLevel = 0;

    /// `count` fresh stages, Id = index, only stage 0 open.
    static std::vector<StageInfo> FreshStages(int32_t count);
    /// One fresh achievement per AchieveType, in AchieveType order.
    static std::vector<AchieveInfo> FreshAchievements();

    template <class Self, class V>
    static void Fields(Self& self, V& visit) {
        visit("IsRateUs", self.IsRateUs);
        visit("IsMusic", self.IsMusic);
        visit("IsSound", self.IsSound);
        visit("IsVibrate", self.IsVibrate);
        visit("IsLoginGG", self.IsLoginGG);
        visit("ModeControl", self.ModeControl);
        visit("LastOnlineTime", self.LastOnlineTime);
        visit("DailyRewardLastTime", self.DailyRewardLastTime);
        visit("IsDailyBonus", self.IsDailyBonus);
        visit("IsClaimedGiftDaily", self.IsClaimedGiftDaily);
        visit("DailyGiftId", self.DailyGiftId);
        visit("DailyGiftValue", self.DailyGiftValue);
        visit("PlayerProfile", self.PlayerProfile);
        visit("ReceiveDailyCombo", self.ReceiveDailyCombo);
        visit("ReceiveLevelReward", self.ReceiveLevelReward);
        visit("IsFirstTimeOpen", self.IsFirstTimeOpen);
        visit("OfferInfos", self.OfferInfos);
        visit("TutorialInfo", self.TutorialInfo);
        visit("MaxStage", self.MaxStage);
        visit("ListStages", self.ListStages);
        visit("CurrentStage", self.CurrentStage);
        visit("QuestInfos", AsList(self.QuestInfos));
        visit("AchieveInfos", self.AchieveInfos);
        visit("StarColect", self.StarColect);
        visit("MissionLevel", self.MissionLevel);
        visit("BestKillEnemy", self.BestKillEnemy);
        visit("EnermyKillInLevel", self.EnermyKillInLevel);
    }
    bool operator==(const DataGame&) const = default;
};

}  // namespace game
