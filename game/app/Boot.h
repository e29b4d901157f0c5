// Start-up of the game: its flags and the run of the program.
#pragma once

#include "engine/Runner.h"

namespace game {

/// Adds the game's own flags (--autoplay, --stage, --mode, ...) to the command line.
void AddGameFlags(engine::CommandLine& cli);
/// Builds the engine and the screens and runs until the game quits.
int Run(const engine::RunOptions& options);

}  // namespace game
