// Start-up of the game: its flags, the five screens and the run of the program.
//
// The screens, in their order (GAME_SCENE): VN (the region check), Splash (waits for
// the remote settings), Load (creates the application root the first time, then the
// Load screen's controller), Main and Play. Each is built from its template under
// templates/screens/; the root is templates/app/game_controller.
//
// What must stay true: PrepareBoot runs before any template loads (templates name the
// game's layers), and there is never more than one application root or remote
// settings holder, however often their screens load.
#pragma once

#include "engine/Runner.h"

namespace engine {
class Screens;
}

namespace game {

/// Adds the game's own flags to the command line.
void AddGameFlags(engine::CommandLine& cli);
/// Names the game's layers and reads the game's settings; before the first screen loads.
void PrepareBoot();
/// Registers the five screens, in GAME_SCENE order.
void RegisterScreens(engine::Screens& screens);
/// Forgets the process-wide state of an earlier run (saved record, tables, pools), so
/// a process can launch the game again (tests of several launches).
void ResetRunState();
/// Builds the engine and the screens and runs until the game quits.
int Run(const engine::RunOptions& options);

}  // namespace game
