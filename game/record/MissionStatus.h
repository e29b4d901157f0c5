// MissionStatus: one stage mission in one mode; each completed mission is one star.
//
// What must stay true: a stage's missions are indexed 3 × mode + mission, and a fresh
// mission's TaskType is its index modulo 3.
#pragma once

#include <cstdint>
#include <string_view>

#include "game/app/GameTypes.h"
#include "game/record/RecordFields.h"

namespace game {

struct MissionStatus {
    static constexpr std::string_view TYPE_NAME = "MissionStatus";

    /// Index within its stage (below StageInfo::MISSION_COUNT).
    int32_t Id = 0;
    game::TaskType TaskType = game::TaskType::LEVEL_COMPLETE;
    bool IsComplete = false;

    MissionStatus() = default;
    /// The fresh mission at index `id`.
    explicit MissionStatus(int32_t id) : Id(id), TaskType(static_cast<game::TaskType>(id % 3)) {}

    template <class Self, class V>
    static void Fields(Self& self, V& visit) {
        visit("Id", self.Id);
        visit("TaskType", self.TaskType);
        visit("IsComplete", self.IsComplete);
    }
    bool operator==(const MissionStatus&) const = default;
};

}  // namespace game
