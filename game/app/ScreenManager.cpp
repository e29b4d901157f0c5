/*
 * Carries out screen changes as a coroutine that is started afresh for each request. OpenStage
 * raises the overlay, stops the routine still running and starts Switch with a new request number.
 * Switch closes the current controller, loads the target by name, looks its controller up in the
 * world, runs the callback and opens the controller. The number is passed by value and compared
 * with _request, so a routine can tell that a later OpenStage has replaced it.
 */
#include "game/app/ScreenManager.h"

#include "engine/Engine.h"
#include "engine/core/ComponentType.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "game/app/GameController.h"
#include "game/app/StageController.h"
#include "game/dialogs/DialogLoad.h"
#include "game/dialogs/DialogManager.h"
#include "game/match/PlayController.h"
#include "game/menus/MainController.h"

namespace game {

QV_COMPONENT(ScreenManager, BaseController) {}

const char* ScreenManager::TargetName(GAME_SCENE gameScene) {
    switch (gameScene) {
        case GAME_SCENE::LOAD:
            return "Load";
        case GAME_SCENE::MAIN:
            return "Main";
        default:
            return "Play";
    }
}

void ScreenManager::HideOverlay() {
    if (game::DialogManager* dialogs = GameController::DialogManager.get()) {
        if (game::DialogLoad* overlay = dialogs->DialogLoad()) overlay->Hide();
    }
}

void ScreenManager::OpenStage(GAME_SCENE gameScene) { OpenStage(gameScene, {}); }

void ScreenManager::OpenStage(GAME_SCENE gameScene, CallBack callBack) {
    if (game::DialogManager* dialogs = GameController::DialogManager.get()) {
        if (game::DialogLoad* overlay = dialogs->DialogLoad()) overlay->Show();
    }
    // A screen left while paused or slowed would otherwise pass its time scale on to the next one.
    engine::Time::timeScale = 1.0f;
    IsLoadScreen = true;
    // Must come before StartCoroutine; in the other order the new switch would be stopped along
    // with the old one.
    StopAllCoroutines();
    StartCoroutine(Switch(gameScene, std::move(callBack), ++_request));
}

engine::Routine ScreenManager::Switch(GAME_SCENE gameScene, CallBack callBack, uint32_t request) {
    // Lets the current frame finish with the overlay up before the closing and loading work
    // begins.
    co_await engine::WaitForEndOfFrame();

    if (StageController* closing = CurrentStage.get()) closing->OnStageClose();
    Back = GameScene;
    GameScene = gameScene;
    engine::Engine* engine = engine::Engine::Current();
    const char* name = TargetName(gameScene);
    engine::AsyncOperation load = engine ? engine->screens().LoadAsync(name) : engine::AsyncOperation();
    if (!load.valid()) {
        // Nothing will load (a screen missing from the list): the game stays where it is,
        // usable, rather than behind an overlay that never goes.
        engine::Log::Error(std::string("ScreenManager: the screen \"") + name + "\" cannot be loaded; staying");
        GameScene = Back;
        HideOverlay();
        // If a newer request exists, the flag stays set, because that request's own switch clears
        // it.
        if (request == _request) IsLoadScreen = false;
        co_return;
    }

    while (!load.isDone()) co_await engine::WaitForEndOfFrame();
    // The lookup has to wait until the load is done, since the controller comes with its screen.
    if (gameScene == GAME_SCENE::MAIN) {
        game::MainController* main = engine::FindObjectOfType<game::MainController>();
        MainController = main;
        CurrentStage = main;
    } else if (gameScene == GAME_SCENE::PLAY) {
        game::PlayController* play = engine::FindObjectOfType<game::PlayController>();
        PlayController = play;
        CurrentStage = play;
    }
    co_await engine::WaitForSecondsRealtime(WAIT_AFTER_LOAD);

    HideOverlay();
    // If the callback calls OpenStage during request 1, _request becomes 2; the check below then
    // sees 1 != 2 and ends this routine with IsLoadScreen still true for the new switch.
    if (callBack) callBack();
    // The callback may have asked for another switch; then that one opens its screen.
    if (request != _request || GameScene != gameScene) co_return;
    IsLoadScreen = false;
    engine::Log::Info(std::string("screen ") + name + " open");
    if (StageController* opening = CurrentStage.get()) opening->OnStageOpen();
}

}  // namespace game
