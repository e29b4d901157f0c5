// AchieveInfo: one achievement's stored state (tier, kind, progress, status). The
// record holds one per AchieveType; lookups go by AchieveType, never by position.
#pragma once

#include <cstdint>
#include <string_view>

#include "game/app/GameTypes.h"
#include "game/record/RecordFields.h"

namespace game {

struct AchieveInfo {
    static constexpr std::string_view TYPE_NAME = "AchieveInfo";

    /// Current tier 0 to 2.
    int32_t Level = 0;
    game::AchieveType AchieveType = game::AchieveType::KILL_ENEMY;
    /// Cumulative progress.
    int32_t CurrentValue = 0;
    /// AchieveStatus: 0 running, 1 tier reached, 2 all tiers claimed.
    int32_t Status = 0;

    AchieveInfo() = default;
    explicit AchieveInfo(game::AchieveType type) : AchieveType(type) {}

    template <class Self, class V>
    static void Fields(Self& self, V& visit) {
        visit("Level", self.Level);
        visit("AchieveType", self.AchieveType);
        visit("CurrentValue", self.CurrentValue);
        visit("Status", self.Status);
    }
    bool operator==(const AchieveInfo&) const = default;
};

}  // namespace game
