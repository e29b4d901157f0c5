// QuestInfo: one of today's daily quests as stored in the record. How quests are drawn,
// advanced and claimed belongs to the daily cycle; this is the stored state.
#pragma once

#include <cstdint>
#include <string_view>

#include "game/app/GameTypes.h"
#include "game/record/RecordFields.h"

namespace game {

struct QuestInfo {
    static constexpr std::string_view TYPE_NAME = "QuestInfo";

    game::QuestType QuestType = game::QuestType::WATCH_ADS;
    /// Target count.
    int32_t Value = 0;
    int32_t CurrentValue = 0;
    /// Coins paid when claimed.
    int32_t Reward = 0;
    /// First and last stage (0-based) of the window of WIN_GAME and DESTROY_BOSS quests.
    int32_t Value1 = 0;
    int32_t Value2 = 0;
    /// QuestStatus: 0 running, 1 done, 2 claimed.
    int32_t Status = 0;

    template <class Self, class V>
    static void Fields(Self& self, V& visit) {
        visit("QuestType", self.QuestType);
        visit("Value", self.Value);
        visit("CurrentValue", self.CurrentValue);
        visit("Reward", self.Reward);
        visit("Value1", self.Value1);
        visit("Value2", self.Value2);
        visit("Status", self.Status);
    }
    bool operator==(const QuestInfo&) const = default;
};

}  // namespace game
