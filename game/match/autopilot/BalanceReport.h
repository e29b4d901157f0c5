// BalanceReport: `quorvex balance-report`, the balance runner's verdict on the campaign.
// It plays every asked stage and mode at the expected levels (ExpectedLevels) over the
// asked seeds and prints a Markdown table, one row per stage and mode: wins/seeds, mean
// time, mean damage, kills %, the levels flown and a flag for each target missed:
//
//   NORMAL  wins ≥ 9/10, won in 2 to 5 minutes on average
//   HARD    wins 6/10 to 9/10, more damage taken than in NORMAL
//   HELL    wins 3/10 to 8/10, more damage taken than in HARD
//   any     no run over 6 minutes
//
//   quorvex balance-report [--seeds 1-2] [--stages 1-50] [--modes 0-2] [--max-time S] [--jobs N]
//
// What must stay true: a flag is raised exactly when a target is missed (rows with no
// flag meet every target); the damage comparisons are made with the same stage of the
// easier mode, and only when that mode was played; bad flags print the usage and give
// status 2; content the game cannot play gives status 1 and no table.
#pragma once

#include <string>
#include <vector>

namespace game {

/// One stage and mode, summed over its seeds.
struct BalanceRow {
    int Stage = 0;  // 0-based
    int Mode = 0;
    int Runs = 0, Wins = 0;
    float MeanTime = 0.0f;     // game seconds, all runs
    float MeanWinTime = 0.0f;  // game seconds, won runs (0 when none)
    float MaxTime = 0.0f;      // the longest run
    float MeanDamage = 0.0f;   // hit points lost
    float KillPercent = 0.0f;  // kills over the stage's enemies, all runs
    int Ship = 0, Sub = 0, Core = 0;
};

/// The targets `row` misses, as short words ("wins<9/10", "time>5min", ...); `easier` is the
/// same stage one mode lower, when it was played.
std::vector<std::string> BalanceFlags(const BalanceRow& row, const BalanceRow* easier);

/// The Markdown report of `rows` (any order; sorted by stage, then mode).
std::string BalanceReportText(std::vector<BalanceRow> rows, const std::string& command);

/// The usage text of `quorvex balance-report`.
std::string BalanceReportUsage();
/// `quorvex balance-report ...`: plays and prints the report on stdout; the exit status.
int RunBalanceReport(int argc, const char* const* argv);

}  // namespace game
