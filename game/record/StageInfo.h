// StageInfo: the player's progress on one campaign stage — its nine missions (three
// per mode), whether it is open, and the mode last chosen for it.
//
// What must stay true: a fresh stage has nine missions with Id = index; StarRequire is
// derived from Id and never stored.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "game/record/MissionStatus.h"
#include "game/record/RecordFields.h"

namespace game {

struct StageInfo {
    static constexpr std::string_view TYPE_NAME = "StageInfo";
    /// Missions per stage: three for each of the three modes.
    static constexpr int32_t MISSION_COUNT = 9;

    int32_t Id = 0;
    /// Three entries per mode, NORMAL's first, then HARD's and HELL's (MISSION_COUNT in all).
    std::vector<MissionStatus> MissionsStatus = FreshMissions();
    bool IsOpen = false;
    /// The mode last chosen for this stage.
    int32_t CurrentMode = 0;

    StageInfo() = default;
    /// The fresh stage `id`; only stage 0 starts open.
    explicit StageInfo(int32_t id) : Id(id), IsOpen(id == 0) {}

    /// Total stars needed to open this stage: 30, 60, 100, 150 for stages 10, 20, 30, 40.
    int32_t StarRequire() const { return StarRequireOf(Id); }
    static int32_t StarRequireOf(int32_t id) {
        switch (id) {
            case 10:
                return 30;
            case 20:
                return 60;
            case 30:
                return 100;
            case 40:
                return 150;
            default:
                return 0;
        }
    }

    static std::vector<MissionStatus> FreshMissions() {
        std::vector<MissionStatus> missions;
        missions.reserve(MISSION_COUNT);
        for (int32_t i = 0; i < MISSION_COUNT; ++i) missions.emplace_back(i);
        return missions;
    }

    template <class Self, class V>
    static void Fields(Self& self, V& visit) {
        visit("Id", self.Id);
        visit("MissionsStatus", self.MissionsStatus);
        visit("IsOpen", self.IsOpen);
        visit("CurrentMode", self.CurrentMode);
    }
    bool operator==(const StageInfo&) const = default;
};

}  // namespace game
