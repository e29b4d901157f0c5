/*
 * Switches every pair of the six match layers on or off in the physics step, from one short table
 * of pairs that meet.
 */
#include "game/match/LayerCollisions.h"

#include <array>
#include <utility>

#include "engine/physics/Physics2D.h"
#include "game/app/GameLayers.h"

namespace game {

void LayerCollisions::Apply() {
    constexpr int P = GameLayers::PLAYER, E = GameLayers::ENEMY, PB = GameLayers::PLAYER_BULLET,
                  EB = GameLayers::ENEMY_BULLET, I = GameLayers::ITEM, H = GameLayers::HAZARD;
    constexpr std::array<std::pair<int, int>, 7> MEET = {{{P, E}, {P, EB}, {P, I}, {P, H}, {E, PB}, {PB, EB}, {PB, H}}};
    constexpr std::array<int, 6> MATCH = {P, E, PB, EB, I, H};
    for (int a : MATCH) {
        for (int b : MATCH) {
            bool meet = false;
            // The table lists each pair once, so both orders are tried; a layer against itself
            // matches nothing and is switched off.
            for (const auto& [x, y] : MEET) meet = meet || (x == a && y == b) || (x == b && y == a);
            engine::Physics2D::IgnoreLayerCollision(a, b, !meet);
        }
    }
}

}  // namespace game
