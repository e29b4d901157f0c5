// GameLayers: the object layers the game uses, named at boot before any template
// loads (templates name layers by these names). Physics filters contacts and ray
// casts by layer — the beams of both sides search the "Enemy" layer only — and the
// match decides which pairs of layers meet.
//
// What must stay true: the indices never change (templates and saved masks use the
// names, code uses these constants), and none of them takes one of the engine's own
// layers (0 to 5).
#pragma once

namespace game {

struct GameLayers {
    /// The player's ship, its sub ships, drone, magnet field and shields.
    static constexpr int PLAYER = 8;
    /// Enemies, bosses and their parts.
    static constexpr int ENEMY = 9;
    /// Projectiles and beams of the player's side.
    static constexpr int PLAYER_BULLET = 10;
    /// Projectiles, bomb rockets, fences and flames of the enemies.
    static constexpr int ENEMY_BULLET = 11;
    /// Pickups.
    static constexpr int ITEM = 12;
    /// Meteorites.
    static constexpr int HAZARD = 13;

    /// Gives every layer above its name ("Player", "Enemy", "PlayerBullet", "EnemyBullet", "Item", "Hazard").
    static void Name();
};

}  // namespace game
