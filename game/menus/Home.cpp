#include "game/menus/Home.h"

#include "engine/core/ComponentType.h"
#include "engine/ui/Button.h"
#include "game/app/GameTypes.h"
#include "game/record/Preference.h"
#include "game/rules/DataManager.h"

namespace game {

QV_COMPONENT(Home, GameState) { f.Add("ButtonPlay", &Home::ButtonPlay); }

void Home::Start() {
    GameState::Start();
    if (engine::Button* play = ButtonPlay.get()) play->onClick.AddListener([this] { Play(); });
}

void Home::Play() {
    // Until the stage map exists the home panel always starts the first stage.
    DataManager::Instance().Record().CurrentStage = 0;
    DataManager& data = DataManager::Instance();
    data.CurrentModeGame = GameMode::NORMAL;
    data.MatchData.IsEndless = false;
    GameState::Play();
}

}  // namespace game
