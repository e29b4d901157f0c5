// PlayController: the controller of the Play screen, owner of one match.
//
// STAND-IN, TO BE REPLACED BY THE MATCH: it opens the Play screen with the play music
// over an empty play field, keeps the list of pickups the factories fill, and offers a
// way back to Main. The match replaces it with the real controller (levels, the match
// state machine, boosters, victory and defeat).
//
// The tutorial stage does not exist yet either; on the first launch the stand-in counts
// the tutorial as seen at once (IsFirstTimeOpen is cleared, and saved with the next save
// point), so the next launch goes from Load to Main as it will after the real tutorial.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Object.h"
#include "game/app/StageController.h"

namespace engine {
class Button;
}

namespace game {

class ItemObject;

class PlayController : public StageController {
public:
    /// The match state.
    enum class Game_Status : int32_t { PLAYING = 0, PAUSE = 1, START = 2, GAMEOVER = 3, WAIT = 4 };

    /// Current match state.
    Game_Status GameStatus = Game_Status::PLAYING;
    /// Every pickup on screen, in spawn order; entries whose object is gone are skipped.
    std::vector<engine::Ref<ItemObject>> ListItem;
    /// Back to the Main screen (stand-in).
    engine::Ref<engine::Button> ButtonHome;

    /// Wires ButtonHome.
    void Start() override;
    /// Play music; on the first launch, the tutorial counts as seen.
    void OnStageOpen() override;
};

}  // namespace game
