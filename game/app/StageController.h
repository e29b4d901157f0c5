// StageController: the base of every screen controller (LoadController,
// MainController, PlayController). The screen switcher tells the controller of the
// screen now shown that it opens (after the new screen is up and the loading
// overlay has gone) and that it closes (before the next screen starts loading).
//
// What must stay true: both hooks do nothing here, so a subclass overrides only the
// one it needs; the switcher calls them on the live controller only.
#pragma once

#include "game/app/BaseController.h"

namespace game {

class StageController : public BaseController {
public:
    /// The screen has been switched to and is shown.
    virtual void OnStageOpen() {}
    /// The screen is about to be replaced.
    virtual void OnStageClose() {}
};

}  // namespace game
