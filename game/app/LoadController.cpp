#include "game/app/LoadController.h"

#include "engine/core/ComponentType.h"
#include "engine/core/Log.h"
#include "engine/device/Application.h"
#include "game/app/GameController.h"
#include "game/app/GameTypes.h"
#include "game/app/ScreenManager.h"
#include "game/dialogs/DialogLoad.h"
#include "game/dialogs/DialogManager.h"
#include "game/match/DirectStart.h"
#include "game/match/PlayController.h"
#include "game/record/Preference.h"
#include "game/rules/DataManager.h"

namespace game {

QV_COMPONENT(LoadController, StageController) {}

void LoadController::Start() {
    StageController::Start();
    // The overlay is optional: without a dialog manager or a load dialog, the preparation still
    // starts.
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
    const bool direct = DirectStart::Take();
    DataGame& record = data.Record();
    GAME_SCENE next = direct || record.IsFirstTimeOpen ? GAME_SCENE::PLAY : GAME_SCENE::MAIN;
    if (next == GAME_SCENE::PLAY) {
        if (const std::string why = PlayController::LevelProblem(PlayController::LevelPath()); !why.empty()) {
            if (direct) {
                engine::Application::Fail("the stage asked for on the command line cannot be played: " + why);
                co_return;
            }
            engine::Log::Error("LoadController: the tutorial cannot be played (" + why + "); it counts as seen");
            record.IsFirstTimeOpen = false;
            next = GAME_SCENE::MAIN;
        }
    }
    if (game::ScreenManager* screens = GameController::ScreenManager.get()) {
        screens->OpenStage(next);
    } else {
        engine::Application::Fail("LoadController: there is no screen manager; the game cannot leave the Load screen");
    }
}

}  // namespace game
