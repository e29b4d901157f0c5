// MatchQueries: the one door through which the rest of the game reaches the match in
// progress — the Play screen's controller, whether the match is playing, the player's
// rig and ship, the live enemies and the targeting query, the camera shake, and the
// HUD and results flow installed for the Play screen. In-play objects, weapons,
// projectiles, bosses, dialogs and the autopilot ask here instead of finding the
// controller themselves, so each of these questions has one answer and one owner.
//
// The other shared state has a door of its own: the application's services are the
// registry on GameController (GameController::AudioController, ...; a one-shot sound is
// AudioController::PlaySound), and the saved record is DataManager::Instance().Record().
//
// What must stay true: every query answers "nothing" (null, empty, false) when there is
// no match, no player, no HUD or no camera, and never fails; none of them allocates.
// The HUD and the results flow are held as weak handles (InterfaceRef): one that is
// destroyed reads as null, never dangles.
#pragma once

#include <string_view>
#include <vector>

#include "engine/core/InterfaceRef.h"
#include "engine/core/Object.h"

namespace game {

class Character;
class IngameObject;
class MainFighter;
class MatchHud;
class MatchResults;
class PlayController;
class Player;
class PlayerHud;

struct MatchQueries {
    // -- The match ------------------------------------------------------------------------
    /// The Play screen's controller (the live one, found again after it was replaced), or null.
    static game::PlayController* Play();
    /// True while the current match's state is PLAYING (false without a match).
    static bool IsPlaying();
    /// True while `play`'s state is PLAYING (false for null): the one match-state check.
    static bool IsPlaying(const game::PlayController* play);

    // -- The player ------------------------------------------------------------------------
    /// The player's ship rig, or null.
    static game::Player* Player();
    /// The player's main ship, or null.
    static game::MainFighter* PlayerShip();
    /// The same ship as a target of enemy weapons (for code that does not know MainFighter).
    static IngameObject* PlayerTarget();

    // -- Enemies and targets -----------------------------------------------------------------
    /// The match's live enemies in spawn order (entries may be gone), or null without a match.
    static const std::vector<engine::Ref<Character>>* Enemies();
    /// The match controller's weakest-target search; null without a match or a target.
    static IngameObject* FindWeakEnemy(bool isRandom);
    /// True when the object is an enemy (an Enemy or a subclass, bosses included).
    static bool IsEnemy(const IngameObject* object);
    /// Stuns an enemy for `seconds` (no effect on anything that is not an enemy).
    static void StunEnemy(IngameObject* enemy, float seconds);
    /// A clearing projectile or the screen clearer met a meteorite: it bursts and leaves play
    /// without a reward (once: a meteorite already down is left alone).
    static void ClearMeteorite(IngameObject* meteorite);
    /// Shakes the play camera with `force`, if there is one.
    static void ShakeCamera(float force);
    /// A sound effect of the match (AudioController::PlaySound), for the weapon and
    /// projectile code that includes only this header.
    static void PlaySound(std::string_view path);

    // -- What the Play screen shows -------------------------------------------------------------
    /// The in-play HUD, or null until one is installed.
    static MatchHud* Hud();
    /// The player's gauges on the HUD, or null.
    static game::PlayerHud* PlayerHud();
    /// The results and revive flow, or null.
    static MatchResults* Results();
    /// Installs the HUD (both of its faces); null uninstalls. An implementation installs
    /// itself when it wakes; a destroyed one reads as none.
    static void InstallHud(engine::InterfaceRef<MatchHud> hud);
    static void InstallPlayerHud(engine::InterfaceRef<game::PlayerHud> hud);
    /// Installs the results flow; null uninstalls.
    static void InstallResults(engine::InterfaceRef<MatchResults> results);

private:
    static inline engine::Ref<game::PlayController> s_play;
    static inline engine::InterfaceRef<MatchHud> s_hud;
    static inline engine::InterfaceRef<game::PlayerHud> s_playerHud;
    static inline engine::InterfaceRef<MatchResults> s_results;
};

}  // namespace game
