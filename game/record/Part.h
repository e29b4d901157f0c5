// Part: one owned ship part of the profile — a main ship, a sub ship or a power core —
// with its upgrade level, evolution rank, ownership and collected pieces.
//
// What must stay true: MaxLevel and NameSkin are derived from Rank, Type and Id and are
// never stored; Type holds a PartType value as a number.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "game/app/GameTypes.h"
#include "game/record/RecordFields.h"

namespace game {

struct Part {
    static constexpr std::string_view TYPE_NAME = "Part";

    /// The PartType value as a number.
    int32_t Type = 0;
    int32_t Id = 0;
    int32_t Level = 0;
    /// Evolution rank: 0 (no letter), 1 "S", 2 "SS".
    int32_t Rank = 0;
    bool IsUnlock = false;
    int32_t Piece = 0;

    Part() = default;
    Part(PartType type, int32_t id, bool isUnlock) : Type(static_cast<int32_t>(type)), Id(id), IsUnlock(isUnlock) {}

    /// Highest upgrade level at the current rank: 40, 60, then 70.
    int32_t MaxLevel() const { return MaxLevelAt(Rank); }
    /// Highest upgrade level at `rank`.
    static int32_t MaxLevelAt(int32_t rank) { return rank <= 0 ? 40 : rank == 1 ? 60 : 70; }
    /// Skeletal skin at the current rank.
    std::string NameSkin() const { return GetNameSkin(Rank); }
    /// Skeletal skin at `rank`: "lv1".."lv3" for main ships, "s<Id+1>" with "", "_lv2"
    /// or "_lv3" for sub ships, nothing for power cores.
    std::string GetNameSkin(int32_t rank) const;

    template <class Self, class V>
    static void Fields(Self& self, V& visit) {
        visit("Type", self.Type);
        visit("Id", self.Id);
        visit("Level", self.Level);
        visit("Rank", self.Rank);
        visit("IsUnlock", self.IsUnlock);
        visit("Piece", self.Piece);
    }
    bool operator==(const Part&) const = default;
};

}  // namespace game
