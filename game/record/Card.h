// Card: one passive card kind and which of its three levels the player has unlocked.
//
// What must stay true: the profile's cards are indexed by CardType, and a fresh card
// has three locked levels.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "game/record/RecordFields.h"

namespace game {

struct Card {
    static constexpr std::string_view TYPE_NAME = "Card";
    /// Levels of each card kind.
    static constexpr int32_t LEVEL_COUNT = 3;

    /// The CardType value.
    int32_t Id = 0;
    /// One flag per card level.
    std::vector<bool> IsUnlock = std::vector<bool>(LEVEL_COUNT, false);

    Card() = default;
    explicit Card(int32_t id) : Id(id) {}

    template <class Self, class V>
    static void Fields(Self& self, V& visit) {
        visit("Id", self.Id);
        visit("IsUnlock", self.IsUnlock);
    }
    bool operator==(const Card&) const = default;
};

}  // namespace game
