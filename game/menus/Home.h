// Home: the home panel of the Main screen.
//
// INTERIM: a plain panel with one play button that starts stage 1 in NORMAL mode
// through the common play step (GameState::Play). The menus replace it with the full
// home tab (ship, sub ship and core selection, stage map, boxes, daily bonus, VIP,
// ranking, drones).
#pragma once

#include "engine/core/Object.h"
#include "game/menus/GameState.h"

namespace engine {
class Button;
}

namespace game {

class Home : public GameState {
public:
    /// Starts a match.
    engine::Ref<engine::Button> ButtonPlay;

    /// Wires ButtonPlay.
    void Start() override;
    /// Stage 1, NORMAL, campaign, then the common play step.
    void Play() override;
};

}  // namespace game
