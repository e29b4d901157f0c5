// AUDIO: the sound vocabulary of the game, every clip named by its resource path.
// Effects live under BASE ("Audios/Effect/"), the two music loops beside it. The
// build makes a clip for every path listed here (assets/audio), and ALL lists them
// so that a check can prove it.
//
// What must stay true: every path is a resource path (no extension), and an effect's
// path starts with BASE.
#pragma once

#include <array>
#include <string_view>

namespace game {

// Gives each sound a compile-time view of its resource path, which callers hand to
// AudioController. There the same text is the key of the clip cache and, on a miss, the path given
// to Resources::Load, so a changed path must still match an asset. The views point at string
// literals, which live as long as the program, so they may be stored freely. A new sound needs a
// constant, an entry in ALL and a larger array size: too small a size does not compile, while too
// large a one leaves an empty path at the end.
struct AUDIO {
    using Path = std::string_view;

    // Not joined into the paths below, which spell the prefix out in full; changing BASE alone
    // therefore moves no effect.
    static constexpr Path BASE = "Audios/Effect/";

    // The two loops do not start with BASE, so a prefix test separates music from effects:
    // "Audios/ss_background" fails it, "Audios/Effect/coin01" passes.
    static constexpr Path BACKGROUND_PLAY = "Audios/ss_background";
    static constexpr Path BACKGROUND_MENU = "Audios/ss_menu";

    static constexpr Path EFFECT_CLICK = "Audios/Effect/click_button";
    // AudioController::PlayOneShot compares its argument with this text and plays a match through
    // a coroutine, after stopping the controller's other coroutines. The comparison is by
    // characters, so an equal string from elsewhere takes the same route.
    static constexpr Path EFFECT_COIN = "Audios/Effect/coin01";
    // The numbers in names and paths run crosswise: EFFECT_EXPLO is explosion2, EFFECT_EXPLO2 is
    // explosion1. Go by the path when replacing a clip.
    static constexpr Path EFFECT_EXPLO = "Audios/Effect/explosion2";
    static constexpr Path EFFECT_EXPLO_BOSS = "Audios/Effect/explosion_boss";
    static constexpr Path PLAYER_DEAD = "Audios/Effect/player_dead";
    static constexpr Path PLAYER_HIT = "Audios/Effect/playerhit";
    static constexpr Path BOSS_WARNING = "Audios/Effect/bosswarning";
    static constexpr Path DEFEAT = "Audios/Effect/defeat";
    static constexpr Path EFFECT_EXPLO2 = "Audios/Effect/explosion1";
    static constexpr Path BOSS_LASER = "Audios/Effect/boss_laser";
    static constexpr Path FIRING = "Audios/Effect/firing";
    static constexpr Path FIRING2 = "Audios/Effect/boss_firing";
    static constexpr Path LOOT_BOX = "Audios/Effect/lootbox";
    // Lies under BASE, so it counts as an effect by its path; the menu's music loop is
    // BACKGROUND_MENU.
    static constexpr Path MENU = "Audios/Effect/menu_soundtrack";
    static constexpr Path POWER_UP = "Audios/Effect/power_up";
    static constexpr Path REGEN = "Audios/Effect/regen";
    static constexpr Path REVIVE = "Audios/Effect/revive";
    static constexpr Path ROCKET = "Audios/Effect/rocket";
    static constexpr Path SUPER = "Audios/Effect/super";
    static constexpr Path VICTORY = "Audios/Effect/victory";
    static constexpr Path CARD = "Audios/Effect/card";
    static constexpr Path CHANGE_SHIP = "Audios/Effect/changeship";
    static constexpr Path STAR = "Audios/Effect/star";
    static constexpr Path UNLOCK = "Audios/Effect/unlock";
    static constexpr Path UPGRADE = "Audios/Effect/upgrade";
    static constexpr Path CLAIM = "Audios/Effect/quest";
    // A different text from EFFECT_COIN, so it is played directly and leaves running coroutines
    // alone.
    static constexpr Path COIN_CLAIM = "Audios/Effect/coin_fly";
    static constexpr Path REWARD = "Audios/Effect/reward";

    /// Every path above but BASE, music first.
    static constexpr std::array<Path, 30> ALL = {BACKGROUND_PLAY,
                                                 BACKGROUND_MENU,
                                                 EFFECT_CLICK,
                                                 EFFECT_COIN,
                                                 EFFECT_EXPLO,
                                                 EFFECT_EXPLO_BOSS,
                                                 PLAYER_DEAD,
                                                 PLAYER_HIT,
                                                 BOSS_WARNING,
                                                 DEFEAT,
                                                 EFFECT_EXPLO2,
                                                 BOSS_LASER,
                                                 FIRING,
                                                 FIRING2,
                                                 LOOT_BOX,
                                                 MENU,
                                                 POWER_UP,
                                                 REGEN,
                                                 REVIVE,
                                                 ROCKET,
                                                 SUPER,
                                                 VICTORY,
                                                 CARD,
                                                 CHANGE_SHIP,
                                                 STAR,
                                                 UNLOCK,
                                                 UPGRADE,
                                                 CLAIM,
                                                 COIN_CLAIM,
                                                 REWARD};
};

}  // namespace game
