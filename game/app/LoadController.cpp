#include "game/app/LoadController.h"

#include "engine/core/ComponentType.h"
#include "engine/core/Log.h"
#include "game/app/GameController.h"
#include "game/app/GameTypes.h"
#include "game/record/Preference.h"
#include "game/app/ScreenManager.h"
#include "game/dialogs/DialogLoad.h"
#include "game/dialogs/DialogManager.h"
#include "game/match/DirectStart.h"
#include "game/rules/DataManager.h"

namespace game {

QV_COMPONENT(LoadController, StageController) {}

void LoadController::Start() {
    StageController::Start();
    if (game::DialogManager* dialogs = GameController::DialogManager.get()) {
        if (game::DialogLoad* overlay = dialogs->DialogLoad()) overlay->Show();
    }
    StartCoroutine(Prepare());
}

engine::Routine LoadController::Prepare() {
    DataManager& data = DataManager::Instance();
    data.ImportData();
    Preference::Instance();  // loads or creates the saved record
    data.ResetCurrentParts();
    data.InitDaily();
    // Real time: the Load screen must move on even if something froze the game.
    co_await engine::WaitForSecondsRealtime(WAIT_BEFORE_SWITCH);
    const GAME_SCENE next =
        DirectStart::Take() || DataManager::Instance().Record().IsFirstTimeOpen ? GAME_SCENE::PLAY : GAME_SCENE::MAIN;
    if (game::ScreenManager* screens = GameController::ScreenManager.get()) {
        screens->OpenStage(next);
    } else {
        engine::Log::Error("LoadController: no screen manager; the game cannot leave the Load screen");
    }
}

}  // namespace game
