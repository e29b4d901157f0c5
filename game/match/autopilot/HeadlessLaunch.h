// HeadlessLaunch: one launch of the game inside this process, as the headless runners
// (`quorvex sim`, `quorvex soak`) play it: the game's boot preparation and its real
// screens, over a fresh saved record held in memory, with the device clock and locale
// pinned, no sound card and no window, stepped by the caller at the fixed step.
//
// What must stay true: everything process-wide that a launch sets is restored when it
// ends, so launches follow one another in one process (a balance run per match) and a
// run depends only on what it was given (seed, record, input).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "game/rules/ExpectedLevels.h"

namespace engine {
class Engine;
}

namespace game {

class HeadlessLaunch {
public:
    /// Builds the engine and registers the screens; nothing loads until the caller asks.
    /// Unless `verbose`, the game's log is silenced for the launch. A `simulationOnly`
    /// launch is never drawn (engine::EngineConfig::simulationOnly): the same play, faster.
    /// `roots` are the content to play with (empty: the build's, ResourceRoots()).
    HeadlessLaunch(uint64_t seed, bool verbose, bool simulationOnly = false, std::vector<std::string> roots = {});
    /// Quits the run (the quit hooks run) and restores what the launch set.
    ~HeadlessLaunch();
    HeadlessLaunch(const HeadlessLaunch&) = delete;
    HeadlessLaunch& operator=(const HeadlessLaunch&) = delete;

    engine::Engine& Engine() { return *_engine; }

    /// The record of a player past the first-launch tutorial whose flown main ship, sub
    /// ship and core are at `level` (clamped to what their rank allows).
    static void PrepareRecord(int level);
    /// The same with a level of its own for each of the three parts.
    static void PrepareRecord(const PartLevels& levels);

private:
    engine::Log::Sink _oldSink;
    std::unique_ptr<engine::Engine> _engine;
};

}  // namespace game
