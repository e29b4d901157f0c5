// BalanceWorkers: plays a list of balance runs in several worker processes at once, for
// `quorvex balance-report --jobs N` and `quorvex sim --jobs N`. The game keeps one world
// per process (the engine, the saved record, the rules), so the runs are spread over
// forked processes, not threads: worker k plays runs k, k + N, k + 2N, ... each as a fresh
// launch exactly as a serial run would, and sends its reports back over a pipe.
//
// What must stay true: the reports come back in the order of the runs and equal those of a
// serial run, whatever N; one job plays in this process; a run the game cannot play, or a
// worker that ends without all its reports, is a failure with its reason, never a result.
#pragma once

#include <string>
#include <vector>

#include "game/match/autopilot/BalanceRun.h"

namespace game {

/// Most worker processes one command starts.
constexpr int MAX_BALANCE_JOBS = 64;

/// Plays `runs` over `jobs` processes; the reports in the runs' order. On a failure returns
/// nothing else but sets `failure` (the first run that failed, or the worker that was lost).
std::vector<MatchReport> PlayBalanceCases(const std::vector<BalanceCase>& runs, int jobs, std::string& failure);

}  // namespace game
