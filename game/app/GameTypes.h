// Every enumeration the game shares between its subsystems — screens, match states,
// sides and kinds of in-play objects, parts, cards, boosters, pickups, quests,
// achievements, offers, box contents, stage missions and game modes — with the names
// the saved record stores and templates write ("PartType": "MAIN", "ENEMY_SMALL").
//
// EnumNames<E> gives an enum its names: TYPE_NAME and NAMES (one per enumerator, in
// value order from 0). The saved record reads and writes named enums by name, and the
// bridge at the end of this file lets any named enum be authored by name in templates.
//
// What must stay true: the numeric values are fixed (records, tables, templates and
// arrays indexed by them depend on it); NAMES[i] is spelt exactly as the enumerator
// whose value is i. Add new shared enums here, each with its values written out.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Fields.h"

namespace game {

// -- Stored names ------------------------------------------------------------------

/// Specialise for every stored enum: `TYPE_NAME` and `NAMES` (a std::array of names).
template <class E>
struct EnumNames;

/// True when E has stored names.
template <class E>
concept NamedEnum = std::is_enum_v<E> && requires {
    EnumNames<E>::TYPE_NAME;
    EnumNames<E>::NAMES;
};

/// The stored name of `value`; empty for a value outside the named range.
template <NamedEnum E>
constexpr std::string_view EnumName(E value) {
    const auto i = static_cast<long long>(value);
    const auto& names = EnumNames<E>::NAMES;
    return i >= 0 && i < static_cast<long long>(names.size()) ? names[static_cast<size_t>(i)] : std::string_view{};
}

/// The enumerator stored as `name` (exact match), or nothing.
template <NamedEnum E>
constexpr std::optional<E> ParseEnum(std::string_view name) {
    const auto& names = EnumNames<E>::NAMES;
    for (size_t i = 0; i < names.size(); ++i)
        if (names[i] == name) return static_cast<E>(i);
    return std::nullopt;
}

// -- Screens and the match ------------------------------------------------------------

/// The screens, in their order in the screen list: VN, SPLASH and LOAD are entered by
/// position at start-up, Load, Main and Play by name when the screen switcher moves
/// between them. The values match the order in which Boot registers the screens.
enum class GAME_SCENE : int32_t { VN = 0, SPLASH = 1, LOAD = 2, MAIN = 3, PLAY = 4 };

/// The name each screen is registered under, by GAME_SCENE value.
inline constexpr std::array<std::string_view, 5> SCENE_NAMES = {"VN", "Splash", "Load", "Main", "Play"};

/// The registered name of `scene`.
constexpr std::string_view SceneName(GAME_SCENE scene) { return SCENE_NAMES[static_cast<size_t>(scene)]; }

/// The match state (PlayController::GameStatus).
enum class Game_Status : int32_t { PLAYING = 0, PAUSE = 1, START = 2, GAMEOVER = 3, WAIT = 4 };

// -- Kinds -----------------------------------------------------------------------------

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
enum class ItemType : int32_t {
    GOLD = 0,
    POWER_UP = 1,
    SHIP = 2,
    TINY_SHIP = 3,
    POWER_CORE = 4,
    AURA = 5,
    REGEN = 6,
    DRONE = 7
};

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

/// A prize of the daily bonus and the star chest: the six boosters (same order as
/// BoosterType), four coin prizes, two gem prizes and energy.
enum class PrizeId : int32_t {
    BOOSMAGNET = 0,
    POWER_UP = 1,
    COIN = 2,
    HP = 3,
    SHIELD = 4,
    CLEAR_ENEMYTER = 5,
    BONUS_COIN1 = 6,
    BONUS_COIN2 = 7,
    BONUS_COIN3 = 8,
    BONUS_COIN4 = 9,
    BONUS_GEM1 = 10,
    BONUS_GEM2 = 11,
    ENERGY = 12,
    SIZE = 13,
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

/// Sizes of a meteor shower: its rows are all big, medium or small rocks, or a MIX of the three.
enum class MateoriteGroupType : int32_t { BIG = 0, MEDIUM = 1, SMALL = 2, MIX = 3 };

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

/// Game modes, by the number the record and the command line use; COUNT of them.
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

template <>
struct EnumNames<IngameType> {
    static constexpr std::string_view TYPE_NAME = "IngameType";
    static constexpr std::array<std::string_view, 7> NAMES = {"ALLIANCE",     "ENEMY",        "BULLET", "ITEM",
                                                              "MAIN_FIGHTER", "DUMMY_TARGET", "PET"};
};
template <>
struct EnumNames<PrizeId> {
    static constexpr std::string_view TYPE_NAME = "PrizeId";
    static constexpr std::array<std::string_view, 14> NAMES = {
        "BOOSMAGNET",  "POWER_UP",    "COIN",        "HP",         "SHIELD",     "CLEAR_ENEMYTER", "BONUS_COIN1",
        "BONUS_COIN2", "BONUS_COIN3", "BONUS_COIN4", "BONUS_GEM1", "BONUS_GEM2", "ENERGY",         "SIZE"};
};

template <>
struct EnumNames<BoxItemType> {
    static constexpr std::string_view TYPE_NAME = "BoxItemType";
    static constexpr std::array<std::string_view, 13> NAMES = {
        "BOOSMAGNET",      "POWER_UP",         "COIN",      "HP",  "SHIELD",
        "CLEAR_ENEMYTER",  "BONUS_COIN",       "BONUS_GEM", "KEY", "SHIP_PIECES",
        "TINYSHIP_PIECES", "POWERCORE_PIECES", "SIZE"};
};

template <>
struct EnumNames<CharacterType> {
    static constexpr std::string_view TYPE_NAME = "CharacterType";
    static constexpr std::array<std::string_view, 7> NAMES = {
        "SHIP", "ENEMY_SMALL", "ENEMY_PLANE_MEDIUM", "ENEMY_TOWER", "ENEMY_MEDIUM", "ENEMY_BOSS", "ENEMY_METEORITE"};
};
template <>
struct EnumNames<MateoriteGroupType> {
    static constexpr std::string_view TYPE_NAME = "MateoriteGroupType";
    static constexpr std::array<std::string_view, 4> NAMES = {"BIG", "MEDIUM", "SMALL", "MIX"};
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
