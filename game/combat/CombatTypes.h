// Kinds shared by everything that takes part in a match: what a combatant is
// (CharacterType; pickups' ItemType lives with the shared game types). Templates name
// them by their enumerator names.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "game/app/EnumNames.h"
#include "game/rules/StatKinds.h"

namespace game {

/// What kind of combatant a template describes.
enum class CharacterType : int32_t {
    SHIP = 0,
    ENEMY_SMALL = 1,
    ENEMY_PLANE_MEDIUM = 2,
    ENEMY_TOWER = 3,
    ENEMY_MEDIUM = 4,
    ENEMY_BOSS = 5,
    ENEMY_METEORITE = 6,
};

template <>
struct EnumNames<CharacterType> {
    static constexpr std::string_view TYPE_NAME = "CharacterType";
    static constexpr std::array<std::string_view, 7> NAMES = {"SHIP",         "ENEMY_SMALL", "ENEMY_PLANE_MEDIUM",
                                                              "ENEMY_TOWER",  "ENEMY_MEDIUM", "ENEMY_BOSS",
                                                              "ENEMY_METEORITE"};
};
}  // namespace game
