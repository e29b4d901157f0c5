// The soak run: a short one in the real game (stage 1 flown, lost on purpose and left
// through the pause dialog, four cycles in one launch through the real screens, the
// first two the warm-up) keeps every count flat from match to match — each leg leaves
// the game as it found it — and a run that leaves one object behind per match is called
// growing; the verdict's rules on made-up series; the soak flags, and the program's
// status for a bad one.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "game/match/autopilot/SoakRun.h"

namespace {

// The opening waves of stage 1 flown, stage 1 lost and stage 1 left: every way a match
// ends, in about two game minutes a cycle. Two cycles of warm-up: the first pickups of
// a kind (their sounds, their texts) may come as late as the second.
constexpr int CYCLES = 4;
constexpr int WARM_UP = 2;
// Objects a stand-in leak leaves behind per match.
constexpr int LEAK_SIZE = 16;

game::SoakPlan ShortPlan() {
    game::SoakPlan plan;
    plan.Stages = {0};
    plan.Modes = {0};
    plan.Minutes = 0;
    plan.Cycles = CYCLES;
    plan.WarmUpCycles = WARM_UP;
    plan.WaveLimit = 3;
    plan.Interval = 10;
    return plan;
}

// The values at rest of the counts (memory sizes and bounded records left out), per leg, per cycle.
using RestCounts = std::map<std::string, double>;

struct ShortRun {
    game::SoakResult result;
    std::map<int, std::map<int, RestCounts>> rest;  // cycle → leg → counts
};

ShortRun PlayShort(const std::function<void(const game::SoakSample&)>& also = {}) {
    ShortRun run;
    game::SoakWatchers watchers;
    const int legs = static_cast<int>(game::SoakLegs(ShortPlan()).size());
    watchers.Sample = [&](const game::SoakSample& s) {
        if (also) also(s);
        if (!s.AtRest || s.Match == 0) return;
        RestCounts& counts = run.rest[s.Cycle][(s.Match - 1) % legs];
        for (const game::SoakValue& v : s.Values)
            if (v.Kind == game::SoakKind::COUNT && v.Ceiling == 0) counts[v.Name] = v.Value;
    };
    run.result = game::PlaySoak(ShortPlan(), watchers);
    return run;
}

TEST(SoakRun, RepeatedMatchesLeaveEveryCountWhereItWas) {
    const ShortRun run = PlayShort();
    const game::SoakResult& r = run.result;
    ASSERT_TRUE(r.Failure.empty()) << r.Failure;
    ASSERT_EQ(r.Cycles, CYCLES);
    // Every way a match ends, in every cycle, through the real screens.
    EXPECT_EQ(r.Matches, 3 * CYCLES);
    EXPECT_EQ(r.Victories, CYCLES);
    EXPECT_EQ(r.Defeats, CYCLES);
    EXPECT_EQ(r.Left, CYCLES);

    // The verdict: every series but the memory sizes (noisy, the long run's business) flat.
    ASSERT_TRUE(r.Verdict.Enough);
    for (const game::SoakSeriesVerdict& s : r.Verdict.Series) {
        if (s.Kind == game::SoakKind::MEMORY) continue;
        EXPECT_TRUE(s.Flat) << s.Name << ": rest " << s.WarmRest << " -> " << s.LastRest << ", peak " << s.WarmPeak
                            << " -> " << s.LastPeak;
    }
    // Stronger than the verdict's slack: after the warm-up, home after the same leg, every
    // count is exactly what it was a cycle before.
    ASSERT_EQ(run.rest.count(CYCLES - 1), 1u);
    ASSERT_EQ(run.rest.count(CYCLES), 1u);
    for (const auto& [leg, counts] : run.rest.at(CYCLES)) {
        for (const auto& [name, value] : counts) {
            EXPECT_EQ(value, run.rest.at(CYCLES - 1).at(leg).at(name)) << name << " home after leg " << leg;
        }
    }
}

TEST(SoakRun, AnObjectLeftBehindByEveryMatchIsCalledGrowing) {
    // A stand-in for a leak: every time the game is home after a match, a small tree of
    // objects that survives screen loads is made and never destroyed — the size of one
    // stage-map point, so that two cycles of it rise above the slack of a hub of about
    // fifteen hundred objects (a single object a match shows in the long run instead).
    const ShortRun run = PlayShort([](const game::SoakSample& s) {
        if (!s.AtRest || s.Match == 0) return;
        engine::GameObject* leaked = engine::GameObject::Create("Leaked");
        for (int i = 1; i < LEAK_SIZE; ++i) engine::GameObject::Create("LeakedPart", leaked->transform());
        engine::DontDestroyOnLoad(leaked);
    });
    ASSERT_TRUE(run.result.Failure.empty()) << run.result.Failure;
    EXPECT_FALSE(run.result.Verdict.Flat());
    const game::SoakSeriesVerdict* objects = run.result.Verdict.Find("objects");
    ASSERT_NE(objects, nullptr);
    EXPECT_FALSE(objects->Flat);
    EXPECT_EQ(objects->LastRest - objects->WarmRest, 3 * LEAK_SIZE * (CYCLES - WARM_UP))
        << "one tree a match, three a cycle";
}

// -- The verdict ---------------------------------------------------------------------------------

struct Point {
    int cycle;
    bool atRest;
    double value;
};

game::SoakSample Sample(const Point& p, game::SoakKind kind = game::SoakKind::COUNT, double ceiling = 0) {
    game::SoakSample s;
    s.Cycle = p.cycle;
    s.AtRest = p.atRest;
    s.Values.push_back({"series", p.value, kind, ceiling});
    return s;
}

struct VerdictCase {
    const char* name;
    game::SoakKind kind;
    double ceiling;
    std::vector<Point> points;
    int completed;
    bool flat;
};

class SoakVerdictRules : public ::testing::TestWithParam<VerdictCase> {};

TEST_P(SoakVerdictRules, JudgeTheLastCompleteCycleAgainstTheWarmUp) {
    const VerdictCase& c = GetParam();
    game::SoakJudge judge;
    for (const Point& p : c.points) judge.Add(Sample(p, c.kind, c.ceiling));
    const game::SoakVerdict verdict = judge.Verdict(c.completed);
    EXPECT_EQ(verdict.Flat(), c.flat);
    if (c.completed >= 2) {
        ASSERT_NE(verdict.Find("series"), nullptr);
        EXPECT_EQ(verdict.Find("series")->Flat, c.flat);
    }
}

constexpr game::SoakKind COUNT = game::SoakKind::COUNT, HIGH_WATER = game::SoakKind::HIGH_WATER,
                         MEMORY = game::SoakKind::MEMORY;

INSTANTIATE_TEST_SUITE_P(
    Cases, SoakVerdictRules,
    ::testing::Values(
        VerdictCase{
            "TheSameEveryCycle", COUNT, 0, {{1, false, 500}, {1, true, 40}, {2, false, 500}, {2, true, 40}}, 2, true},
        // Rest: next to no slack (2 or 2 %).
        VerdictCase{"RestUpByTwo", COUNT, 0, {{1, true, 40}, {2, true, 42}}, 2, true},
        VerdictCase{"RestUpByThree", COUNT, 0, {{1, true, 40}, {2, true, 43}}, 2, false},
        VerdictCase{"RestDown", COUNT, 0, {{1, true, 40}, {2, true, 10}}, 2, true},
        // Peak: the slack of how a fight goes (128 or 35 %).
        VerdictCase{
            "PeakUpAThird", COUNT, 0, {{1, false, 1000}, {1, true, 5}, {2, false, 1340}, {2, true, 5}}, 2, true},
        VerdictCase{"PeakUpHalf", COUNT, 0, {{1, false, 1000}, {1, true, 5}, {2, false, 1500}, {2, true, 5}}, 2, false},
        // Only the last complete cycle counts against the warm-up; the one under way does not.
        VerdictCase{"AGrowingCycleBeforeTheLast", COUNT, 0, {{1, true, 40}, {2, true, 90}, {3, true, 40}}, 3, true},
        VerdictCase{"TheCycleUnderWay", COUNT, 0, {{1, true, 40}, {2, true, 40}, {3, true, 90}}, 2, true},
        // A high-water mark at rest holds what the busiest moment needed: the peak slack.
        VerdictCase{"HighWaterUpAQuarter", HIGH_WATER, 0, {{1, true, 2000}, {2, true, 2500}}, 2, true},
        VerdictCase{"HighWaterDoubled", HIGH_WATER, 0, {{1, true, 2000}, {2, true, 4000}}, 2, false},
        // Memory at rest: 1 MiB or 1 %.
        VerdictCase{"MemoryUpHalfAPercent", MEMORY, 0, {{1, true, 200'000}, {2, true, 201'000}}, 2, true},
        VerdictCase{"MemoryUpFivePercent", MEMORY, 0, {{1, true, 200'000}, {2, true, 210'000}}, 2, false},
        // A record of the latest N may fill up to N.
        VerdictCase{"FillingUpToItsCeiling", COUNT, 256, {{1, true, 60}, {2, true, 250}}, 2, true},
        VerdictCase{"PastItsCeiling", COUNT, 256, {{1, true, 60}, {2, true, 300}}, 2, false},
        // A series seen in the warm-up but not in the last cycle is not passed unseen.
        VerdictCase{"MissingFromTheLastCycle", COUNT, 0, {{1, true, 40}, {3, true, 40}}, 2, false},
        // Before the first match (cycle 0) nothing is judged.
        VerdictCase{"BootIsNotTheWarmUp", COUNT, 0, {{0, true, 9000}, {1, true, 40}, {2, true, 40}}, 2, true},
        // Fewer than two complete cycles: no verdict, never a pass.
        VerdictCase{"OneCycle", COUNT, 0, {{1, true, 40}, {2, true, 40}}, 1, false}),
    [](const ::testing::TestParamInfo<VerdictCase>& info) { return std::string(info.param.name); });

TEST(SoakVerdictRules, AWarmUpOfTwoCyclesTakesTheHighestOfBoth) {
    game::SoakJudge judge({}, 2);
    for (const Point& p : {Point{1, true, 40}, Point{2, true, 55}, Point{3, true, 55}}) judge.Add(Sample(p));
    EXPECT_FALSE(judge.Verdict(2).Enough) << "no complete cycle after the warm-up";
    const game::SoakVerdict verdict = judge.Verdict(3);
    ASSERT_TRUE(verdict.Enough);
    EXPECT_EQ(verdict.Find("series")->WarmRest, 55);
    EXPECT_TRUE(verdict.Flat());
}

TEST(SoakVerdictRules, ASeriesThatAppearsAfterTheWarmUpIsJudgedAgainstNothing) {
    game::SoakJudge judge;
    game::SoakSample warm;
    warm.Cycle = 1;
    warm.AtRest = true;
    judge.Add(warm);
    game::SoakSample later = warm;
    later.Cycle = 2;
    later.Pools.push_back({"bullet", 0, 40});
    judge.Add(later);
    const game::SoakVerdict verdict = judge.Verdict(2);
    const game::SoakSeriesVerdict* pool = verdict.Find("pool bullet");
    ASSERT_NE(pool, nullptr);
    EXPECT_EQ(pool->WarmRest, 0);
    EXPECT_FALSE(pool->Flat);
}

// -- Flags ----------------------------------------------------------------------------------------

struct FlagCase {
    std::vector<const char*> args;
    bool ok;
    const char* errorHas;  // part of the error text for a bad case
};

class SoakFlags : public ::testing::TestWithParam<FlagCase> {};

TEST_P(SoakFlags, AreReadOrRefusedWithAReason) {
    const FlagCase& c = GetParam();
    std::vector<const char*> argv{"soak"};
    argv.insert(argv.end(), c.args.begin(), c.args.end());
    std::string error;
    const auto plan = game::ParseSoakPlan(static_cast<int>(argv.size()), argv.data(), error);
    EXPECT_EQ(plan.has_value(), c.ok) << error;
    if (!c.ok) {
        EXPECT_NE(error.find(c.errorHas), std::string::npos) << error;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SoakFlags,
    ::testing::Values(
        FlagCase{{}, true, ""},
        FlagCase{{"--minutes", "240", "--cycles", "5", "--stages", "1-3", "--modes", "0,2"}, true, ""},
        FlagCase{{"--seed", "7", "--level", "10", "--interval", "15", "--max-time", "900"}, true, ""},
        FlagCase{{"--no-render", "--verbose", "--warm-up", "2"}, true, ""},
        FlagCase{{"--minutes", "0"}, false, "whole minutes"}, FlagCase{{"--minutes", "1.5"}, false, "whole minutes"},
        FlagCase{{"--cycles", "1"}, false, "the warm-up and one to judge"},
        FlagCase{{"--warm-up", "0"}, false, "from 1 to 1000"}, FlagCase{{"--stages", "51"}, false, "outside 1 to 50"},
        FlagCase{{"--stages", "50"}, true, ""}, FlagCase{{"--modes", "3"}, false, "outside 0 to 2"},
        FlagCase{{"--interval", "0"}, false, "whole seconds"}, FlagCase{{"--level", "71"}, false, "from 0 to 70"},
        FlagCase{{"--seed"}, false, "needs a value"}, FlagCase{{"--seeds", "1"}, false, "unknown flag '--seeds'"}));

TEST(SoakFlagsParsed, StagesAndModesBecomeTheCycleStageByStage) {
    const char* argv[] = {"soak", "--stages", "2,1", "--modes", "1-2", "--cycles", "3"};
    std::string error;
    const auto plan = game::ParseSoakPlan(static_cast<int>(std::size(argv)), argv, error);
    ASSERT_TRUE(plan) << error;
    EXPECT_EQ(plan->Cycles, 3);
    std::vector<std::string> names;
    for (const game::MatchLoop::Leg& leg : game::SoakLegs(*plan)) names.push_back(leg.Name());
    EXPECT_EQ(names, (std::vector<std::string>{"stage 2 HARD", "stage 2 HELL", "stage 1 HARD", "stage 1 HELL",
                                               "stage 2 NORMAL, lost", "stage 2 NORMAL, left"}));
}

TEST(SoakFlagsParsed, ByDefaultEveryStageWithALevelInEveryMode) {
    std::string error;
    const char* argv[] = {"soak"};
    const auto plan = game::ParseSoakPlan(1, argv, error);
    ASSERT_TRUE(plan) << error;
    const std::vector<int> stages = game::ExistingStages();
    ASSERT_FALSE(stages.empty());
    EXPECT_EQ(game::SoakLegs(*plan).size(), stages.size() * 3 + 2);
}

// The program itself: `quorvex soak` with a bad flag stops with status 2 and the usage.
TEST(SoakProgram, ABadFlagIsStatusTwoWithTheUsage) {
    for (const char* args : {"--minutes 0", "--stages", "--fast", "--cycles 1"}) {
        SCOPED_TRACE(args);
        const std::string out = ::testing::TempDir() + "/quorvex-soak-usage.txt";
        const std::string command = std::string(QUORVEX_BINARY) + " soak " + args + " > /dev/null 2> " + out;
        const int status = std::system(command.c_str());
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), 2);
        std::ifstream file(out);
        const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
        EXPECT_NE(text.find("usage: quorvex soak"), std::string::npos) << text;
    }
}

}  // namespace
