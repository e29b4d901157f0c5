// GameTags: the object tags the game's contact rules compare (templates set them with
// "tag"). A projectile, a pickup or an enemy asks what it touched by these names: the
// player's ship, its shield, magnet field and drone, an enemy's hull or one of its
// breakable parts, another projectile, a meteorite.
//
// What must stay true: each string is spelt exactly as the templates write it; code
// compares tags through these constants, never through a literal.
#pragma once

#include <string_view>

namespace game {

struct GameTags {
    /// The player's main ship and sub ships.
    static constexpr std::string_view PLAYER = "Player";
    /// The shield power core's bubble, which stops enemy shots.
    static constexpr std::string_view BULLETPROOF_SHIELD = "BulletproofShield";
    /// The drone picked up during a match.
    static constexpr std::string_view DRONE = "Drone";
    /// The field that pulls pickups in.
    static constexpr std::string_view MAGNET = "Magnet";
    /// An enemy's hull (bosses included).
    static constexpr std::string_view ENEMY = "Enemy";
    /// A separately breakable part of a boss or a many-part enemy.
    static constexpr std::string_view ENEMY_MAIN_PART = "EnemyMainPart";
    /// A projectile of either side.
    static constexpr std::string_view PROJECTILE = "Projectile";
    /// A meteorite.
    static constexpr std::string_view METEORITE = "Meteorite";
};

}  // namespace game
