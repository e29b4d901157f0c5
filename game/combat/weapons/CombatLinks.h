// CombatLinks: the few questions weapons and projectiles ask of the rest of the match
// — the live enemies, the targeting query, the player's ship, whether the match is
// playing, stunning an enemy, shaking the camera, playing a sound — gathered in one
// place, so that the weapon patterns and projectile kinds read as their own rules and
// the match's classes are named in one file only.
//
// What must stay true: every query answers "nothing" (null, empty, false) when there is
// no match, no player or no camera, never fails; none of them allocates.
#pragma once

#include <string_view>
#include <vector>

#include "engine/core/Object.h"
#include "engine/math/Vector.h"

namespace game {

class Character;
class IngameObject;

struct CombatLinks {
    /// The match's live enemies in spawn order (entries may be gone), or null without a match.
    static const std::vector<engine::Ref<Character>>* Enemies();
    /// The match controller's weakest-target search; null without a match or a target.
    static IngameObject* FindWeakEnemy(bool isRandom);
    /// The player's main ship, or null.
    static IngameObject* PlayerShip();
    /// True when the other object is an enemy (an Enemy or a subclass, bosses included).
    static bool IsEnemy(const IngameObject* object);
    /// Stuns an enemy for `seconds` (no effect on anything that is not an enemy).
    static void StunEnemy(IngameObject* enemy, float seconds);
    /// True while the match state is PLAYING (false without a match).
    static bool IsPlaying();
    /// Shakes the play camera with `force`, if there is one.
    static void ShakeCamera(float force);
    /// Plays a sound effect through the audio service, if there is one.
    static void PlaySound(std::string_view path);
    /// A clearing projectile met a meteorite: it explodes and leaves play without reward.
    static void ClearMeteorite(IngameObject* meteorite);
};

}  // namespace game
