// LoadController: the controller of the Load screen. When it first runs it shows the
// loading overlay and prepares the game: the data tables are imported, the current
// parts are taken from the profile (the first look at the saved record loads or
// creates it), the daily roll-over runs, and WAIT_BEFORE_SWITCH seconds later the game
// goes to the Play screen on the very first launch (the tutorial stage) or to Main.
//
// A level that cannot be loaded is never entered: a tutorial stage that does not load
// counts the tutorial as seen and the game goes to Main; a stage asked for on the
// command line (DirectStart) that does not load, or a missing screen switcher, ends
// the run (engine::Application::Fail), since the game cannot do what it was asked.
//
// What must stay true: everything happens in that order, once per visit of the Load
// screen, and the screen switch is asked for through the screen switcher only.
#pragma once

#include "engine/routine/Routine.h"
#include "game/app/StageController.h"

namespace game {

class LoadController : public StageController {
public:
    /// Seconds between the preparation and the switch.
    static constexpr float WAIT_BEFORE_SWITCH = 0.5f;

    /// Shows the overlay and starts the preparation.
    void Start() override;

private:
    engine::Routine Prepare();
};

}  // namespace game
