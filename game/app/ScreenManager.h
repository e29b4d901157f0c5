// ScreenManager: the screen switcher. It lives below the application root, so it and
// its switch routine survive the screens it replaces. OpenStage moves to the Load,
// Main or Play screen behind the loading overlay:
//
//   1. show the overlay; time scale 1; IsLoadScreen; abandon an unfinished switch
//   2. wait for the end of the frame
//   3. the current screen's controller closes; Back = GameScene, GameScene = the new one;
//      the screen named "Load", "Main" or "Play" starts loading
//   4. at the end of each frame, look at the load; once done, find Main's or Play's
//      controller (Load's leaves CurrentStage as it was); wait 1 s
//   5. hide the overlay; run the callback; if no newer switch was asked for, clear
//      IsLoadScreen and tell CurrentStage that it opens
//
// What must stay true:
// - A new request abandons the one in progress; only the latest request opens a screen.
// - The 1 s wait runs on real time, so a screen that freezes the game while it is
//   coming up cannot hold the overlay up for ever.
// - CurrentStage is a weak handle: a controller that went with its screen reads null
//   and is never called.
// - A screen that cannot be loaded leaves the game on the current screen, overlay down.
#pragma once

#include <cstdint>

#include "engine/core/Object.h"
#include "engine/routine/Routine.h"
#include "game/app/BaseController.h"
#include "game/app/CallBack.h"
#include "game/app/GameTypes.h"

namespace game {

class MainController;
class PlayController;
class StageController;

class ScreenManager : public BaseController {
public:
    /// The callback of OpenStage: no arguments, no result.
    using CallBack = game::CallBack;

    /// True from a switch request until the new screen has been opened.
    static inline bool IsLoadScreen = false;
    /// Seconds the overlay stays up after the new screen has loaded.
    static constexpr float WAIT_AFTER_LOAD = 1.0f;

    /// The Play screen's controller, set when Play has loaded.
    engine::Ref<game::PlayController> PlayController;
    /// The Main screen's controller, set when Main has loaded.
    engine::Ref<game::MainController> MainController;
    /// The controller of the screen shown now (Main or Play); empty until the first switch to one.
    engine::Ref<StageController> CurrentStage;
    /// The screen requested last (the switcher is born on the Load screen).
    GAME_SCENE GameScene = GAME_SCENE::LOAD;
    /// The screen that was current before it.
    GAME_SCENE Back = GAME_SCENE::LOAD;

    /// Switches to the Load, Main or Play screen.
    void OpenStage(GAME_SCENE gameScene);
    /// The same; `callBack` runs once the new screen is up, before its controller opens.
    void OpenStage(GAME_SCENE gameScene, CallBack callBack);

    /// The screen name a switch to `gameScene` loads: "Load", "Main", or "Play" for any other value.
    static const char* TargetName(GAME_SCENE gameScene);

private:
    engine::Routine Switch(GAME_SCENE gameScene, CallBack callBack, uint32_t request);
    static void HideOverlay();

    uint32_t _request = 0;  // number of the latest request; an older switch stops at its next step
};

}  // namespace game
