// SoakRun: `quorvex soak` — the campaign played back to back in one launch, headless,
// for a long stretch of game time, watching what accumulates from match to match:
//
//   quorvex soak [--minutes 60] [--cycles 2] [--warm-up 1] [--stages 1-3] [--modes 0-2]
//                [--seed S] [--level L] [--interval 30] [--max-time 600] [--no-render]
//                [--verbose]
//
// One launch, one saved record in memory, the real screens: the MatchLoop goes Main →
// Play → results → Main through every stage × mode in order with the autopilot flying,
// then stage 1 once more lost on purpose and once more left through the pause dialog,
// so that every way a match ends is in every cycle; and that, over and over. Each
// match's random sequence starts from the run's seed and its place in the cycle. Frames
// are drawn on the null backend (texts laid out, glyphs cached, draw lists sorted)
// unless --no-render, so what drawing keeps is seen too.
// Every --interval seconds of game time, and home after every match, a sample
// (SoakProbe) goes to stdout as one JSON line; so does every match's result. The run
// lasts at least --minutes of game time and --cycles complete cycles (one more than the
// --warm-up cycles at least) and ends home at the end of a cycle; the verdict (SoakVerdict) is the last JSON line, and
// its table goes to stderr. Status 0: every series flat; 1: something grows, the loop got stuck, or the run was too
// short for a verdict; 2: a bad flag (with the usage).
//
// What must stay true: the same plan gives the same matches (the samples' memory sizes
// aside); only stages whose level exists are played; the run itself keeps a fixed
// amount whatever its length (samples are judged as they come, not stored), so what it
// measures is the game's; endless mode joins a cycle with one line in SoakLegs
// (SoakRun.cpp) once it exists.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "game/match/autopilot/MatchLoop.h"
#include "game/match/autopilot/SoakProbe.h"
#include "game/match/autopilot/SoakVerdict.h"

namespace game {

/// What a soak run plays and how it watches.
struct SoakPlan {
    /// 0-based campaign stages; empty: every stage whose level exists.
    std::vector<int> Stages;
    std::vector<int> Modes{0, 1, 2};
    /// Game minutes the run lasts at least (it ends at the end of a cycle).
    double Minutes = 60;
    /// Complete cycles the run plays at least (one more than the warm-up at least).
    int Cycles = 2;
    /// Cycles of warm-up.
    int WarmUpCycles = 1;
    uint64_t Seed = 1;
    /// Level of the flown ship, sub ship and core.
    int Level = 0;
    /// Game seconds between samples.
    double Interval = 30;
    /// Game seconds of play after which an undecided match is left.
    float MaxTime = 600.0f;
    /// Draw every frame on the null backend.
    bool Render = true;
    /// Lets the game's log through to stderr.
    bool Verbose = false;
    /// Each cycle also plays stage 1 lost on purpose and stage 1 left through the pause dialog.
    bool EveryEnding = true;
    /// When set, a flown campaign match sends only its first this many waves (tests).
    int WaveLimit = -1;
    SoakTolerance Tolerance;
};

/// What a soak run saw.
struct SoakResult {
    SoakVerdict Verdict;
    int Cycles = 0;
    int Matches = 0;
    int Victories = 0, Defeats = 0, Left = 0;
    int Refills = 0;
    double GameMinutes = 0;
    /// Empty unless the run could not go on (the loop got stuck, the game quit, no level).
    std::string Failure;

    bool Passed() const { return Failure.empty() && Verdict.Flat(); }
};

/// The campaign stages (0-based) whose level exists, in order.
std::vector<int> ExistingStages();
/// One cycle of `plan`: every stage × mode flown, stage by stage, then the other endings.
std::vector<MatchLoop::Leg> SoakLegs(const SoakPlan& plan);

/// Who looks at a soak run while it plays (either may be empty).
struct SoakWatchers {
    /// Every JSON line: the samples, the matches, the verdict.
    std::function<void(const std::string&)> Line;
    /// Every sample, as taken.
    std::function<void(const SoakSample&)> Sample;
};
/// Plays `plan`, showing it to `watchers`.
SoakResult PlaySoak(const SoakPlan& plan, const SoakWatchers& watchers = {});

/// Reads the soak flags (argv[0] is "soak"); on a bad flag returns nothing and sets `error`.
std::optional<SoakPlan> ParseSoakPlan(int argc, const char* const* argv, std::string& error);
/// The usage text of `quorvex soak`.
std::string SoakUsage();
/// `quorvex soak ...`: plays the plan, JSON lines on stdout, the table on stderr; the exit status.
int RunSoak(int argc, const char* const* argv);

}  // namespace game
