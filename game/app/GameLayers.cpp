/*
 * Enters the game's layer names in the engine's table; a layer constant added to the header needs
 * its own call here.
 */
#include "game/app/GameLayers.h"

#include "engine/core/Layers.h"

namespace game {

void GameLayers::Name() {
    engine::Layers::SetName(PLAYER, "Player");
    engine::Layers::SetName(ENEMY, "Enemy");
    engine::Layers::SetName(PLAYER_BULLET, "PlayerBullet");
    engine::Layers::SetName(ENEMY_BULLET, "EnemyBullet");
    engine::Layers::SetName(ITEM, "Item");
    engine::Layers::SetName(HAZARD, "Hazard");
}

}  // namespace game
