// The game's shared enumerations: kinds of parts, cards, boosters, quests,
// achievements, offers and stage missions. Every subsystem uses these; the ones
// the saved record stores by name also carry their stored names (EnumNames).
//
// What must stay true: the numeric values are fixed (records, tables and arrays
// indexed by them depend on it), and stored names match the enumerators exactly.
// Add new shared enums here; keep each with its values written out.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "game/app/EnumNames.h"

namespace game {

/// Kind of an owned ship part; `Part.Type` holds it as a number.
enum class PartType : int32_t { MAIN = 0, SUB = 1, COREPOWER = 2, NONE = 3 };

/// Passive card kinds; `Profile.CardsInfo` is indexed by it.
enum class CardType : int32_t {
    MAGNET_POWER = 0,
    LUCKY = 1,
    GOLD_POWER = 2,
    SUPER_TIME = 3,
    MAIN_SHIP_DAMAGE = 4,
    SUB_SHIP_DAMAGE = 5,
    HP_MAXIMIZED = 6,
};

/// Boosters taken into a match; `Profile.NumBoosters` is indexed by it.
enum class BoosterType : int32_t { MAGNET = 0, POWER_UP = 1, COIN = 2, HP = 3, SHIELD = 4, CLEAR_ENEMY = 5 };

/// Kinds of daily quest.
enum class QuestType : int32_t {
    WATCH_ADS = 0,
    KILL_ENEMY = 1,
    KILL_ENEMY_ENDLESS = 2,
    UPGRADE_SHIP = 3,
    UPGRADE_TINY = 4,
    UPGRADE_POWER_CORE = 5,
    WIN_GAME = 6,
    USER_SUPER_BOOSTER = 7,
    PLAY_ENDLESS_MODE = 8,
    PLAY_NORMAL = 9,
    DESTROY_BOSS = 10,
    USE_BOOSTER = 11,
};

/// Kinds of achievement; `DataGame.AchieveInfos` holds one of each.
enum class AchieveType : int32_t {
    KILL_ENEMY = 0,
    DESTROY_BOSS = 1,
    COLLECT_STARS = 2,
    UNLOCK_CARD = 3,
    UPGRADE_MAIN = 4,
    UPGRADE_TINY = 5,
    UPGRADE_POWER_CORE = 6,
    PLAY = 7,
};

/// Kinds of the shop's daily gem offers.
enum class OfferType : int32_t { SUPER_BOX = 0, KEY = 1, SHIP_PIECES = 2, TINY_PIECES = 3, CORE_PIECES = 4 };

/// Stage missions; a stage has one of each per mode (index 3 × mode + mission).
enum class TaskType : int32_t { LEVEL_COMPLETE = 0, KILL_ALL_ENEMY = 1, UNDAMAGED = 2 };

/// Kinds of pickups (`ItemObject.ItemType`).
enum class ItemType : int32_t { GOLD = 0, POWER_UP = 1, SHIP = 2, TINY_SHIP = 3, POWER_CORE = 4, AURA = 5, REGEN = 6, DRONE = 7 };

/// Status values of a daily quest (`QuestInfo.Status`).
struct QuestStatus {
    static constexpr int32_t RUNNING = 0;
    static constexpr int32_t DONE = 1;
    static constexpr int32_t CLAIMED = 2;
};

/// Status values of an achievement (`AchieveInfo.Status`).
struct AchieveStatus {
    static constexpr int32_t RUNNING = 0;
    static constexpr int32_t CLAIMABLE = 1;
    static constexpr int32_t FINISHED = 2;
};

/// Game modes: 0 NORMAL, 1 HARD, 2 HELL.
struct GameMode {
    static constexpr int32_t NORMAL = 0;
    static constexpr int32_t HARD = 1;
    static constexpr int32_t HELL = 2;
    static constexpr int32_t COUNT = 3;
};

template <>
struct EnumNames<PartType> {
    static constexpr std::string_view TYPE_NAME = "PartType";
    static constexpr std::array<std::string_view, 4> NAMES = {"MAIN", "SUB", "COREPOWER", "NONE"};
};
template <>
struct EnumNames<CardType> {
    static constexpr std::string_view TYPE_NAME = "CardType";
    static constexpr std::array<std::string_view, 7> NAMES = {
        "MAGNET_POWER", "LUCKY", "GOLD_POWER", "SUPER_TIME", "MAIN_SHIP_DAMAGE", "SUB_SHIP_DAMAGE", "HP_MAXIMIZED"};
};
template <>
struct EnumNames<BoosterType> {
    static constexpr std::string_view TYPE_NAME = "BoosterType";
    static constexpr std::array<std::string_view, 6> NAMES = {"MAGNET", "POWER_UP", "COIN",
                                                              "HP",     "SHIELD",   "CLEAR_ENEMY"};
};
template <>
struct EnumNames<QuestType> {
    static constexpr std::string_view TYPE_NAME = "QuestType";
    static constexpr std::array<std::string_view, 12> NAMES = {
        "WATCH_ADS", "KILL_ENEMY",         "KILL_ENEMY_ENDLESS", "UPGRADE_SHIP", "UPGRADE_TINY", "UPGRADE_POWER_CORE",
        "WIN_GAME",  "USER_SUPER_BOOSTER", "PLAY_ENDLESS_MODE",  "PLAY_NORMAL",  "DESTROY_BOSS", "USE_BOOSTER"};
};
template <>
struct EnumNames<AchieveType> {
    static constexpr std::string_view TYPE_NAME = "AchieveType";
    static constexpr std::array<std::string_view, 8> NAMES = {"KILL_ENEMY",         "DESTROY_BOSS", "COLLECT_STARS",
                                                              "UNLOCK_CARD",        "UPGRADE_MAIN", "UPGRADE_TINY",
                                                              "UPGRADE_POWER_CORE", "PLAY"};
};
template <>
struct EnumNames<OfferType> {
    static constexpr std::string_view TYPE_NAME = "OfferType";
    static constexpr std::array<std::string_view, 5> NAMES = {"SUPER_BOX", "KEY", "SHIP_PIECES", "TINY_PIECES",
                                                              "CORE_PIECES"};
};
template <>
struct EnumNames<TaskType> {
    static constexpr std::string_view TYPE_NAME = "TaskType";
    static constexpr std::array<std::string_view, 3> NAMES = {"LEVEL_COMPLETE", "KILL_ALL_ENEMY", "UNDAMAGED"};
};

}  // namespace game
