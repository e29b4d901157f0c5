// The balance report's verdicts, and the runner flying the expected levels: a row is
// flagged exactly for the targets it misses, and `--levels expected` flies each stage
// and mode at the expected-level table's levels.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/device/Application.h"
#include "game/match/autopilot/BalanceReport.h"
#include "game/match/autopilot/BalanceRun.h"
#include "game/match/autopilot/BalanceWorkers.h"
#include "game/rules/DataManager.h"
#include "game/rules/ExpectedLevels.h"

namespace {

game::BalanceRow Row(int mode, int wins, int runs, float winTime, float damage, float maxTime = 200.0f) {
    game::BalanceRow row;
    row.Mode = mode;
    row.Wins = wins;
    row.Runs = runs;
    row.MeanWinTime = winTime;
    row.MeanTime = winTime;
    row.MaxTime = maxTime;
    row.MeanDamage = damage;
    return row;
}

struct FlagCase {
    const char* name;
    game::BalanceRow row;
    bool withEasier;
    game::BalanceRow easier;
    std::vector<std::string> flags;
};

TEST(BalanceReportFlags, EachMissedTargetIsFlaggedAndNothingElse) {
    const FlagCase cases[] = {
        {"NORMAL on target", Row(0, 10, 10, 200, 50), false, {}, {}},
        {"NORMAL at the lowest share", Row(0, 9, 10, 200, 50), false, {}, {}},
        {"NORMAL one win short", Row(0, 8, 10, 200, 50), false, {}, {"wins<9/10"}},
        {"NORMAL one of two", Row(0, 1, 2, 200, 50), false, {}, {"wins<9/10"}},
        {"NORMAL too quick", Row(0, 2, 2, 90, 50), false, {}, {"time<2min"}},
        {"NORMAL too slow", Row(0, 2, 2, 310, 50, 330), false, {}, {"time>5min"}},
        {"NORMAL lost, no time verdict", Row(0, 0, 2, 0, 50), false, {}, {"wins<9/10"}},
        {"a run over six minutes", Row(0, 2, 2, 250, 50, 361), false, {}, {"run>6min"}},
        {"HARD on target", Row(1, 7, 10, 250, 80), true, Row(0, 10, 10, 200, 50), {}},
        {"HARD always won", Row(1, 2, 2, 250, 80), true, Row(0, 2, 2, 200, 50), {"wins>9/10"}},
        {"HARD too hard and too gentle",
         Row(1, 5, 10, 250, 50),
         true,
         Row(0, 10, 10, 200, 50),
         {"wins<6/10", "damage<=NORMAL"}},
        {"HARD without NORMAL played", Row(1, 7, 10, 250, 0), false, {}, {}},
        {"HELL on target", Row(2, 3, 10, 250, 120), true, Row(1, 7, 10, 250, 80), {}},
        {"HELL at the top share", Row(2, 8, 10, 250, 120), true, Row(1, 7, 10, 250, 80), {}},
        {"HELL too easy, less damage than HARD",
         Row(2, 9, 10, 250, 70),
         true,
         Row(1, 7, 10, 250, 80),
         {"wins>8/10", "damage<=HARD"}},
        {"no runs", Row(0, 0, 0, 0, 0), false, {}, {"no runs"}},
    };
    for (const FlagCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(game::BalanceFlags(c.row, c.withEasier ? &c.easier : nullptr), c.flags);
    }
}

TEST(BalanceReportText, ComparesWithTheSameStageOfTheEasierModeAndCountsFlaggedRows) {
    // Stage 2's HARD took less damage than stage 2's NORMAL, but more than stage 1's.
    std::vector<game::BalanceRow> rows = {Row(1, 7, 10, 250, 60), Row(0, 10, 10, 200, 40), Row(0, 10, 10, 200, 80)};
    rows[0].Stage = 1;
    rows[1].Stage = 0;
    rows[2].Stage = 1;
    const std::string text = game::BalanceReportText(rows, "quorvex balance-report --stages 1-2 --modes 0-1");
    EXPECT_NE(text.find("`quorvex balance-report --stages 1-2 --modes 0-1`"), std::string::npos);
    EXPECT_NE(text.find("| 2 | HARD | 0/0/0 | 7/10 | 250.0 | 60.0 | 0 | damage<=NORMAL |"), std::string::npos) << text;
    EXPECT_NE(text.find("| 1 | NORMAL | 0/0/0 | 10/10 | 200.0 | 40.0 | 0 |  |"), std::string::npos) << text;
    EXPECT_NE(text.find("1 of 3 rows flagged: 2 HARD."), std::string::npos) << text;
    // Sorted by stage, then mode.
    EXPECT_LT(text.find("| 1 | NORMAL"), text.find("| 2 | NORMAL"));
    EXPECT_LT(text.find("| 2 | NORMAL"), text.find("| 2 | HARD"));
}

TEST(BalanceExpectedLevels, TheFlagIsReadAndAMisspellingRefused) {
    std::string error;
    const char* expected[] = {"sim", "--levels", "expected"};
    const auto plan = game::ParseBalancePlan(3, expected, error);
    ASSERT_TRUE(plan) << error;
    EXPECT_TRUE(plan->UseExpectedLevels);
    const char* misspelt[] = {"sim", "--levels", "expect"};
    EXPECT_FALSE(game::ParseBalancePlan(3, misspelt, error));
    EXPECT_NE(error.find("--levels"), std::string::npos) << error;
    // A later list of levels wins over an earlier 'expected'.
    const char* both[] = {"sim", "--levels", "expected", "--levels", "5"};
    const auto last = game::ParseBalancePlan(5, both, error);
    ASSERT_TRUE(last) << error;
    EXPECT_FALSE(last->UseExpectedLevels);
    EXPECT_EQ(last->Levels, (std::vector<int>{5}));
}

TEST(BalanceExpectedLevels, ARunFliesItsStagesLevelsFromTheTable) {
    game::BalanceCase run;
    run.Stage = 29;
    run.Mode = 1;
    run.Seed = 3;
    run.WaveLimit = 1;
    run.MaxTime = 30.0f;
    run.UseExpectedLevels = true;
    const game::MatchReport report = game::PlayBalanceCase(run);
    game::DataManager::Instance().ImportData();
    const game::PartLevels want = game::ExpectedLevels::FromRules(50).At(29, 1).Levels;
    EXPECT_GT(want.Ship, 0);
    EXPECT_EQ(report.ShipLevel, want.Ship);
    EXPECT_EQ(report.TinyLevel, want.Sub);
    EXPECT_EQ(report.CoreLevel, want.Core);
    EXPECT_EQ(game::BalanceLevels(run), want);
}

}  // namespace

namespace {

// Short runs (the first waves of a stage) over two stages, modes and seeds.
std::vector<game::BalanceCase> ShortRuns() {
    std::vector<game::BalanceCase> runs;
    for (int stage : {0, 11})
        for (int mode : {0, 2})
            for (uint64_t seed : {1u, 2u}) {
                game::BalanceCase run;
                run.Stage = stage;
                run.Mode = mode;
                run.Seed = seed;
                run.UseExpectedLevels = true;
                run.WaveLimit = 2;
                run.MaxTime = 20.0f;
                runs.push_back(run);
            }
    return runs;
}

TEST(BalanceWorkers, SeveralProcessesGiveTheSerialReportsInTheRunsOrder) {
    const std::vector<game::BalanceCase> runs = ShortRuns();
    std::string failure;
    const std::vector<game::MatchReport> serial = game::PlayBalanceCases(runs, 1, failure);
    ASSERT_EQ(failure, "");
    ASSERT_EQ(serial.size(), runs.size());
    // More jobs than runs, and a share that does not divide evenly.
    for (int jobs : {3, 100}) {
        SCOPED_TRACE("jobs " + std::to_string(jobs));
        const std::vector<game::MatchReport> parallel = game::PlayBalanceCases(runs, jobs, failure);
        ASSERT_EQ(failure, "");
        ASSERT_EQ(parallel.size(), runs.size());
        for (size_t i = 0; i < runs.size(); ++i) {
            EXPECT_EQ(parallel[i].ToJsonLine(), serial[i].ToJsonLine()) << "run " << i;
            EXPECT_EQ(parallel[i].Stage, runs[i].Stage);
            EXPECT_EQ(parallel[i].Seed, runs[i].Seed);
        }
    }
}

TEST(BalanceWorkers, ARunTheGameCannotPlayIsAFailureNotAResult) {
    std::vector<game::BalanceCase> runs = ShortRuns();
    runs[5].Boss = "no_such_boss";
    for (int jobs : {1, 3}) {
        SCOPED_TRACE("jobs " + std::to_string(jobs));
        std::string failure;
        const std::vector<game::MatchReport> reports = game::PlayBalanceCases(runs, jobs, failure);
        EXPECT_TRUE(reports.empty());
        EXPECT_NE(failure.find("seed 2"), std::string::npos) << failure;
        EXPECT_NE(failure.find("no_such_boss"), std::string::npos) << failure;
        engine::Application::ResetQuit();
    }
}

}  // namespace
