// Start-up of the game: its flags, the five screens and the run of the program.
//
// The screens, in their order (GAME_SCENE): VN (the region check), Splash (waits for
// the remote settings), Load (creates the application root the first time, then the
// Load screen's controller), Main and Play. Each is built from its template under
// templates/screens/; the root is templates/app/game_controller.
//
// A game that cannot start says why. What the start-up builds from templates — the
// five screens, the application root, the remote settings holder — is required: one
// that does not load ends the run (engine::Application::Fail) naming the files at
// fault, on stderr, in the window and with exit status 1. What has a fallback that
// works is only logged: the data tables (a built-in copy), the game settings (their
// defaults), a font face that is not installed (DejaVu), a sound clip (silence), the
// first launch's tutorial stage (the tutorial counts as seen and Main opens). A run
// that has not reached Main or Play after START_LIMIT seconds is stuck and fails too,
// so the game is never left on a start-up screen. A --stage without a stage file, and a
// --boss that names no boss (BossPractice), are refused before anything starts (status 2).
//
// What must stay true: PrepareBoot runs before any template loads (templates name the
// game's layers), and there is never more than one application root or remote
// settings holder, however often their screens load.
#pragma once

#include <string>
#include <vector>

#include "engine/Runner.h"

namespace engine {
class Screens;
}

namespace game {

/// Seconds of unpaused running within which the start-up reaches Main or Play (the
/// splash waits at most Splash::FETCH_TIMEOUT of them).
constexpr float START_LIMIT = 30.0f;

/// The resource roots of the build tree: the generated assets, then the authored ones.
std::vector<std::string> ResourceRoots();
/// Where this run finds its assets, the first that exists of: --assets DIR; the
/// folder "assets" beside the program; share/quorvex/assets under the folder above the
/// program's (an installed copy, wherever its prefix was moved); the same under the
/// prefix it was built for; the build tree (ResourceRoots). `program` is the path of the
/// running executable ("" when unknown).
std::vector<std::string> FindResourceRoots(const engine::RunOptions& options, const std::string& program);
/// The path of the running executable ("" when it cannot be told).
std::string ProgramPath();
/// The game's version ("0.1").
const char* Version();
/// Adds the game's own flags to the command line.
void AddGameFlags(engine::CommandLine& cli);
/// Names the game's layers and reads the game's settings; before the first screen loads.
void PrepareBoot();
/// Registers the five screens, in GAME_SCENE order.
void RegisterScreens(engine::Screens& screens);
/// Forgets the process-wide state of an earlier run (saved record, tables, pools), so
/// a process can launch the game again (tests of several launches).
void ResetRunState();
/// Builds the engine over `roots` and the screens and runs until the game quits or
/// fails; the process exit status.
int Run(const engine::RunOptions& options, const std::vector<std::string>& roots = ResourceRoots());

}  // namespace game
