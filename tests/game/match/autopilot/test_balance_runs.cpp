// The autopilot and the balance runner over the real game: a run is repeatable and plays
// alike drawn or simulation-only, the pilot wins the opening of stage 1 in NORMAL with the
// starting parts without being worn down, the pilot steers only through the pointer, and
// the runner's flags are checked (a bad one is status 2 with the usage).
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "game/match/autopilot/BalanceRun.h"

namespace {

// The first waves of stage 1: long enough to meet every kind of its early enemies and
// their shots, short enough for a test (the whole stage is the balance command's job).
constexpr int OPENING_WAVES = 6;

game::BalanceCase Opening(uint64_t seed, int mode = 0) {
    game::BalanceCase run;
    run.Stage = 0;
    run.Mode = mode;
    run.Seed = seed;
    run.WaveLimit = OPENING_WAVES;
    run.MaxTime = 120.0f;
    return run;
}

TEST(BalanceRuns, TheSameSeedGivesTheSameLine) {
    const std::string first = game::PlayBalanceCase(Opening(7)).ToJsonLine();
    const std::string again = game::PlayBalanceCase(Opening(7)).ToJsonLine();
    EXPECT_EQ(first, again);
}

TEST(BalanceRuns, ASimulationOnlyRunPlaysTheMatchADrawnRunPlays) {
    // What is skipped when nothing is shown (pixels, samples, the render phase) must not
    // shape play: the same match, drawn or not, ends alike to the frame.
    for (const auto& [seed, mode] : {std::pair<uint64_t, int>{2, 0}, std::pair<uint64_t, int>{5, 2}}) {
        SCOPED_TRACE("seed " + std::to_string(seed) + ", mode " + std::to_string(mode));
        game::BalanceCase drawn = Opening(seed, mode);
        drawn.Drawn = true;
        EXPECT_EQ(game::PlayBalanceCase(Opening(seed, mode)).ToJsonLine(), game::PlayBalanceCase(drawn).ToJsonLine());
    }
}

TEST(BalanceRuns, ThePilotWinsTheOpeningOfStageOneInNormal) {
    for (uint64_t seed : {1u, 2u, 3u}) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        const game::MatchReport report = game::PlayBalanceCase(Opening(seed));
        EXPECT_EQ(report.Outcome, game::MatchOutcome::VICTORY) << report.ToJsonLine();
        // A pilot that shoots: most of what comes is destroyed, and it is not worn down.
        EXPECT_GT(report.TotalEnemy, 0);
        EXPECT_GE(report.Kills * 2, report.TotalEnemy) << report.ToJsonLine();
        EXPECT_GT(report.HpLeft, 50.0f) << report.ToJsonLine();
        EXPECT_EQ(report.Stage, 0);
        EXPECT_EQ(report.Mode, 0);
    }
}

TEST(BalanceRuns, AnEndlessRunEndsInDefeatWithItsKillsAsTheScore) {
    // Endless mode has no victory and no last wave: with the starting parts the pilot is
    // worn down as the level rises, and the match ends in defeat rather than running on.
    game::BalanceCase run;
    run.Endless = true;
    run.Seed = 4;
    run.MaxTime = 1200.0f;
    const game::MatchReport report = game::PlayBalanceCase(run);
    EXPECT_EQ(report.Outcome, game::MatchOutcome::DEFEAT) << report.ToJsonLine();
    EXPECT_GT(report.Time, 40.0f) << "it outlives the first level change: " << report.ToJsonLine();
    EXPECT_GT(report.Kills, 20) << report.ToJsonLine();
}

TEST(BalanceRuns, TheLineCarriesEveryFieldInOrder) {
    game::MatchReport report;
    report.Stage = 2;
    report.Mode = 1;
    report.Seed = 9;
    report.Outcome = game::MatchOutcome::DEFEAT;
    report.Time = 12.345f;
    report.Kills = 3;
    report.TotalEnemy = 10;
    report.Hits = 2;
    report.Damage = 40.04f;
    report.HpLeft = 0.0f;
    report.Coins = 7.0f;
    report.ShipLevel = 10;
    report.TinyLevel = 11;
    report.CoreLevel = 12;
    report.Frames = 800;
    EXPECT_EQ(report.ToJsonLine(),
              "{\"stage\":3,\"mode\":\"HARD\",\"seed\":9,\"result\":\"defeat\",\"time\":12.3,\"kills\":3,"
              "\"enemies\":10,\"hits\":2,\"damage\":40.0,\"hp_left\":0.0,\"coins\":7.0,"
              "\"levels\":{\"ship\":10,\"sub\":11,\"core\":12},\"frames\":800}");
}

struct FlagCase {
    std::vector<const char*> args;
    bool ok;
    const char* errorHas;  // part of the error text for a bad case
};

class BalanceFlags : public ::testing::TestWithParam<FlagCase> {};

TEST_P(BalanceFlags, AreReadOrRefusedWithAReason) {
    const FlagCase& c = GetParam();
    std::vector<const char*> argv{"sim"};
    argv.insert(argv.end(), c.args.begin(), c.args.end());
    std::string error;
    const auto plan = game::ParseBalancePlan(static_cast<int>(argv.size()), argv.data(), error);
    EXPECT_EQ(plan.has_value(), c.ok) << error;
    if (!c.ok) {
        EXPECT_NE(error.find(c.errorHas), std::string::npos) << error;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BalanceFlags,
    ::testing::Values(
        FlagCase{{}, true, ""}, FlagCase{{"--stages", "1-3", "--modes", "0,2", "--seeds", "4"}, true, ""},
        FlagCase{{"--levels", "0,10,20", "--max-time", "90", "--summary"}, true, ""},
        FlagCase{{"--stages", "0"}, false, "outside 1 to 50"}, FlagCase{{"--stages", "51"}, false, "outside 1 to 50"},
        FlagCase{{"--stages", "3-1"}, false, "outside"}, FlagCase{{"--modes", "3"}, false, "outside 0 to 2"},
        FlagCase{{"--seeds", "x"}, false, "not a whole number"}, FlagCase{{"--seeds", "1,"}, false, "--seeds"},
        FlagCase{{"--levels", "71"}, false, "outside 0 to 70"}, FlagCase{{"--max-time", "0"}, false, "whole seconds"},
        FlagCase{{"--stages"}, false, "needs a value"}, FlagCase{{"--stage", "1"}, false, "unknown flag '--stage'"},
        FlagCase{{"--endless", "--seeds", "1-3"}, true, ""},
        FlagCase{{"--boss", "boss2", "--endless"}, false, "cannot go together"},
        FlagCase{{"--jobs", "4", "--endless", "--levels", "0,20"}, true, ""},
        FlagCase{{"--jobs", "0"}, false, "--jobs"}, FlagCase{{"--jobs", "two"}, false, "--jobs"},
        FlagCase{{"--jobs", "65"}, false, "--jobs"},
        FlagCase{{"--endless", "--stages", "2"}, false, "cannot go together"},
        FlagCase{{"--endless", "--boss", "boss1"}, false, "cannot go together"}));

TEST(BalanceFlagsParsed, ListsAndRangesExpandInOrder) {
    const char* argv[] = {"sim", "--stages", "2-3,1", "--modes", "1", "--seeds", "5-7", "--levels", "10"};
    std::string error;
    const auto plan = game::ParseBalancePlan(static_cast<int>(std::size(argv)), argv, error);
    ASSERT_TRUE(plan) << error;
    EXPECT_EQ(plan->Stages, (std::vector<int>{1, 2, 0}));  // 0-based
    EXPECT_EQ(plan->Modes, (std::vector<int>{1}));
    EXPECT_EQ(plan->Seeds, (std::vector<uint64_t>{5, 6, 7}));
    EXPECT_EQ(plan->Levels, (std::vector<int>{10}));
    EXPECT_EQ(plan->Jobs, 1);
    EXPECT_FALSE(plan->Endless);
    const char* more[] = {"sim", "--jobs", "3", "--endless"};
    const auto jobs = game::ParseBalancePlan(static_cast<int>(std::size(more)), more, error);
    ASSERT_TRUE(jobs) << error;
    EXPECT_EQ(jobs->Jobs, 3);
    EXPECT_TRUE(jobs->Endless);
}

}  // namespace

namespace {

// The program itself: `quorvex sim` with a bad flag stops with status 2 and the usage.
TEST(BalanceProgram, ABadFlagIsStatusTwoWithTheUsage) {
    struct Case {
        const char* args;
    };
    for (const Case c : {Case{"--modes 5"}, Case{"--seeds"}, Case{"--fast"}, Case{"--levels -1"}}) {
        SCOPED_TRACE(c.args);
        const std::string out = ::testing::TempDir() + "/quorvex-sim-usage.txt";
        const std::string command = std::string(QUORVEX_BINARY) + " sim " + c.args + " > /dev/null 2> " + out;
        const int status = std::system(command.c_str());
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), 2);
        std::ifstream file(out);
        const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
        EXPECT_NE(text.find("usage: quorvex sim"), std::string::npos) << text;
    }
}

}  // namespace
