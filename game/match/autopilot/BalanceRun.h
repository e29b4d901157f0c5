// BalanceRun: plays campaign matches headless with the autopilot, much faster than real
// time (fixed 1/60 s steps, nothing rendered), and reports each as one JSON line. It is
// `quorvex sim`:
//
//   quorvex sim [--stages 1-3 | --boss NAME | --endless] [--modes 0,1,2] [--seeds 1-5] [--levels 0,10]
//               [--max-time SECONDS] [--summary] [--verbose] [--jobs N]
//
// `--levels expected` flies, on each stage and mode, the levels of the expected-level
// table (ExpectedLevels: a player who won the campaign so far and spent it all).
//
// With --endless a run is an endless match at each asked level (the level its enemies start
// at: the player's best main ship); it ends only in defeat or at the time limit.
//
// With --boss a run is a boss practice (BossPractice): just that boss, as the stage that
// brings it would bring it; its line also tells the boss, its level and how long the
// fight took from the boss's arrival.
//
// Each run is a fresh launch in this process over a fresh saved record held in memory
// (starting parts, no cards, no boosters), with the flown main ship, sub ship and core
// all set to the run's level; the device clock and locale are pinned, so a run depends
// on its stage, mode, seed and level only.
//
// What must stay true: the same run gives the same line; bad flags print the usage on
// stderr and give status 2, and so does a stage without a file; a run the game cannot
// play (its content fails, engine::Application::Fail) prints no line and ends the sim
// with status 1 and the reason on stderr; a run never waits on a revive offer (the
// first loss of the ship is the defeat).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "game/match/autopilot/MatchWatch.h"
#include "game/rules/ExpectedLevels.h"

namespace game {

/// One match to play.
struct BalanceCase {
    int Stage = 0;  // 0-based
    int Mode = 0;
    uint64_t Seed = 1;
    int Level = 0;  // level of the main ship, sub ship and core flown
    /// When set, the parts fly the expected-level table's levels of this stage and mode instead.
    bool UseExpectedLevels = false;
    /// Game seconds after which an undecided match is a timeout.
    float MaxTime = 600.0f;
    /// When set, a boss practice of this boss (a template name) instead of the stage.
    std::string Boss;
    /// When set, an endless match instead of the stage (it ends only in defeat or the time limit).
    bool Endless = false;
    /// When set, only the first this many waves of the stage are sent (tests).
    int WaveLimit = -1;
    /// Lets the game's log through to stderr.
    bool Verbose = false;
    /// When set, the launch draws every frame and loads pixels and sound as a windowed game
    /// does, instead of being simulation-only (tests: the two must play alike).
    bool Drawn = false;
};

/// The runs asked for on the command line.
struct BalancePlan {
    std::vector<int> Stages{0};
    /// A boss practice instead of the stages (a template name), when set.
    std::string Boss;
    /// Endless matches instead of the stages (each ends in defeat or at the time limit).
    bool Endless = false;
    std::vector<int> Modes{0};
    std::vector<uint64_t> Seeds{1};
    std::vector<int> Levels{0};
    /// `--levels expected`: each stage and mode at its expected levels (Levels is then unused).
    bool UseExpectedLevels = false;
    float MaxTime = 600.0f;
    bool Summary = false;
    bool Verbose = false;
    /// Worker processes playing the runs (BalanceWorkers); the lines are the same for any number.
    int Jobs = 1;
};

/// Plays one match to its end (or the time limit) and reports it.
MatchReport PlayBalanceCase(const BalanceCase& run);

/// The levels `run` flies: its Level for every part, or its stage's expected levels.
PartLevels BalanceLevels(const BalanceCase& run);

/// Reads the sim flags (argv[0] is "sim"); on a bad flag returns nothing and sets `error`.
std::optional<BalancePlan> ParseBalancePlan(int argc, const char* const* argv, std::string& error);
/// The usage text of `quorvex sim`.
std::string BalanceUsage();
/// `quorvex sim ...`: plays the plan, one JSON line per run on stdout; the exit status.
int RunBalance(int argc, const char* const* argv);

}  // namespace game
