// The kinds that the authored stat records need and the shared types header does not
// (yet) carry: the side an in-play object is on (PartInfo.EnemyTarget) and the kinds of
// box results (BoxItemInfo). Also makes every stored game enum authorable by name in
// templates ("PartType": "MAIN").
//
// What must stay true: the numeric values are fixed; names match the enumerators.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Fields.h"
#include "game/app/EnumNames.h"
#include "game/app/GameTypes.h"

namespace game {

/// Side or kind of an in-play object; a weapon's PartInfo.EnemyTarget names the side it hurts.
enum class IngameType : int32_t {
    ALLIANCE = 0,
    ENEMY = 1,
    BULLET = 2,
    ITEM = 3,
    MAIN_FIGHTER = 4,
    DUMMY_TARGET = 5,
    PET = 6,
};

/// What a box gives: the six boosters, coins, gems, a key or pieces of a part.
enum class BoxItemType : int32_t {
    BOOSMAGNET = 0,
    POWER_UP = 1,
    COIN = 2,
    HP = 3,
    SHIELD = 4,
    CLEAR_ENEMYTER = 5,
    BONUS_COIN = 6,
    BONUS_GEM = 7,
    KEY = 8,
    SHIP_PIECES = 9,
    TINYSHIP_PIECES = 10,
    POWERCORE_PIECES = 11,
    SIZE = 12,
};

template <>
struct EnumNames<IngameType> {
    static constexpr std::string_view TYPE_NAME = "IngameType";
    static constexpr std::array<std::string_view, 7> NAMES = {"ALLIANCE",     "ENEMY",        "BULLET", "ITEM",
                                                              "MAIN_FIGHTER", "DUMMY_TARGET", "PET"};
};
template <>
struct EnumNames<BoxItemType> {
    static constexpr std::string_view TYPE_NAME = "BoxItemType";
    static constexpr std::array<std::string_view, 13> NAMES = {
        "BOOSMAGNET",      "POWER_UP",         "COIN",      "HP",  "SHIELD",
        "CLEAR_ENEMYTER",  "BONUS_COIN",       "BONUS_GEM", "KEY", "SHIP_PIECES",
        "TINYSHIP_PIECES", "POWERCORE_PIECES", "SIZE"};
};

}  // namespace game

namespace engine::detail {

/// Templates may name any game enum that has stored names.
template <class E>
requires game::NamedEnum<E>
struct EnumNames<E> {
    static std::vector<std::pair<std::string, int64_t>> Get() {
        std::vector<std::pair<std::string, int64_t>> names;
        const auto& all = game::EnumNames<E>::NAMES;
        for (size_t i = 0; i < all.size(); ++i) names.emplace_back(std::string(all[i]), static_cast<int64_t>(i));
        return names;
    }
};

}  // namespace engine::detail
