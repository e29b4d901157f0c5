// DroneInfo: one drone the player can own and level up.
#pragma once

#include <cstdint>
#include <string_view>

#include "game/record/RecordFields.h"

namespace game {

struct DroneInfo {
    static constexpr std::string_view TYPE_NAME = "DroneInfo";

    int32_t Id = 0;
    int32_t Level = 0;
    bool IsUnlock = false;

    DroneInfo() = default;
    DroneInfo(int32_t id, bool isUnlock) : Id(id), IsUnlock(isUnlock) {}

    template <class Self, class V>
    static void Fields(Self& self, V& visit) {
        visit("Id", self.Id);
        visit("Level", self.Level);
        visit("IsUnlock", self.IsUnlock);
    }
    bool operator==(const DroneInfo&) const = default;
};

}  // namespace game
