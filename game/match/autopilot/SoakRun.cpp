#include "game/match/autopilot/SoakRun.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/Engine.h"
#include "engine/Runner.h"
#include "engine/core/Time.h"
#include "engine/device/Application.h"
#include "game/app/Boot.h"
#include "game/app/GameTypes.h"
#include "game/match/DirectStart.h"
#include "game/match/PlayController.h"
#include "game/match/autopilot/HeadlessLaunch.h"
#include "game/match/autopilot/NumberList.h"
#include "game/record/DataGame.h"
#include "game/rules/DataManager.h"

namespace game {

namespace {

// A match's line: the balance runner's fields, after where it was in the run.
std::string MatchLine(const MatchLoop::Finished& finished, const MatchLoop::Leg& leg) {
    const std::string report = finished.Report.ToJsonLine();
    return "{\"kind\":\"match\",\"cycle\":" + std::to_string(finished.Cycle) + ",\"leg\":" + SoakJsonText(leg.Name()) +
           ",\"abandoned\":" + (finished.Abandoned ? "true" : "false") + "," + report.substr(1);
}

bool WholeNumber(const std::string& text, long long lo, long long hi, long long& out) {
    return engine::ParseInt(text, out) && out >= lo && out <= hi;
}

}  // namespace

std::vector<int> ExistingStages() {
    std::vector<int> stages;
    const std::vector<std::string> roots = ResourceRoots();
    for (int stage = 0; stage < DirectStart::STAGE_COUNT; ++stage)
        if (PlayController::StageFileExists(stage, roots)) stages.push_back(stage);
    return stages;
}

std::vector<MatchLoop::Leg> SoakLegs(const SoakPlan& plan) {
    using Ending = MatchLoop::Ending;
    std::vector<MatchLoop::Leg> legs;
    const std::vector<int> stages = plan.Stages.empty() ? ExistingStages() : plan.Stages;
    for (int stage : stages)
        for (int mode : plan.Modes) legs.push_back(MatchLoop::Leg::Campaign(stage, mode));
    if (plan.EveryEnding && !stages.empty()) {
        legs.push_back(MatchLoop::Leg::Campaign(stages.front(), 0, Ending::LOSE));
        legs.push_back(MatchLoop::Leg::Campaign(stages.front(), 0, Ending::QUIT));
    }
    // Endless mode, once its driver exists:
    //   legs.push_back(MatchLoop::Leg::EndlessRun());
    return legs;
}

SoakResult PlaySoak(const SoakPlan& plan, const SoakWatchers& watchers) {
    SoakResult result;
    const auto emit = [&watchers](const std::string& text) {
        if (watchers.Line) watchers.Line(text);
    };
    const std::vector<MatchLoop::Leg> legs = SoakLegs(plan);
    if (legs.empty()) {
        result.Failure = "no campaign stage has a level to play";
        return result;
    }

    HeadlessLaunch launch(plan.Seed, plan.Verbose);
    engine::Engine& engine = launch.Engine();
    engine.SetRenderingEnabled(plan.Render);
    HeadlessLaunch::PrepareRecord(plan.Level);
    // A player past the upgrade lesson: the lesson comes once, in whichever cycle the coins
    // first allow, and what it opens (the revive offer) would read as growth after the warm-up.
    DataManager::Instance().Record().TutorialInfo.FirstUpgrade = false;
    MatchLoop loop(legs, MatchLoop::Options{plan.MaxTime, plan.WaveLimit, plan.Seed});
    engine.SetExtraInput([&loop] { loop.Feed(); });
    engine.screens().LoadAsync(static_cast<int>(GAME_SCENE::VN));

    SoakJudge judge(plan.Tolerance, plan.WarmUpCycles);
    const int cycles = std::max(plan.Cycles, std::max(plan.WarmUpCycles, 1) + 1);
    SoakPeaks peaks;
    const int every = std::max(1, static_cast<int>(std::lround(plan.Interval / engine::Time::fixedDeltaTime)));
    const double minimumFrames = plan.Minutes * 60.0 / engine::Time::fixedDeltaTime;
    const auto sample = [&](bool atRest) {
        SoakSample s = TakeSoakSample(engine);
        if (!atRest) peaks.Apply(s);  // at rest: the quiet point itself
        s.Cycle = loop.Cycle();
        s.Match = loop.MatchesStarted();
        s.AtRest = atRest;
        s.Doing = loop.Doing();
        judge.Add(s);
        if (watchers.Sample) watchers.Sample(s);
        emit(s.ToJsonLine());
    };
    for (int frame = 1;; ++frame) {
        engine.Step(engine::Time::fixedDeltaTime);
        peaks.Track(engine);
        if (auto finished = loop.TakeFinished()) {
            finished->Report.Seed = plan.Seed;
            ++result.Matches;
            if (finished->Abandoned) {
                ++result.Left;
            } else if (finished->Report.Outcome == MatchOutcome::VICTORY) {
                ++result.Victories;
            } else if (finished->Report.Outcome == MatchOutcome::DEFEAT) {
                ++result.Defeats;
            }
            emit(MatchLine(*finished, legs[static_cast<size_t>(finished->Leg)]));
        }
        if (loop.TakeArrival()) {
            sample(true);
            const bool cycleEnd = loop.MatchesStarted() % static_cast<int>(legs.size()) == 0;
            if (cycleEnd && loop.CompletedCycles() >= cycles && engine::Time::frameCount >= minimumFrames) break;
        } else if (frame % every == 0) {
            sample(false);
        }
        if (!loop.Stuck().empty()) {
            result.Failure = "the match loop got stuck: " + loop.Stuck();
            break;
        }
        if (engine::Application::quitRequested()) {
            result.Failure = "the game quit during the run";
            break;
        }
    }
    engine.SetExtraInput({});
    result.Cycles = loop.CompletedCycles();
    result.Refills = loop.Refills();
    result.GameMinutes = engine::Time::frameCount * engine::Time::fixedDeltaTime / 60.0;
    result.Verdict = judge.Verdict(result.Cycles);
    emit(result.Verdict.ToJsonLine());
    return result;
}

std::string SoakUsage() {
    return "usage: quorvex soak [--minutes M] [--cycles N] [--warm-up N] [--stages LIST] [--modes LIST] [--seed S] "
           "[--level L]"
           " [--interval S] [--max-time S] [--no-render] [--verbose]\n"
           "  --minutes M      game minutes to play at least (default 60); the run ends at the end of a\n"
           "                   cycle (every stage x mode flown, then stage 1 lost and stage 1 left)\n"
           "  --cycles N       complete cycles to play at least (default 2: the warm-up and one to judge)\n"
           "  --warm-up N      cycles of warm-up, the reference the last cycle is judged against (default 1)\n"
           "  --stages LIST    campaign stages, 1-based (default: every stage that has a level)\n"
           "  --modes LIST     0 normal, 1 hard, 2 hell (default 0-2); LIST is N, A-B or a comma list\n"
           "  --seed S         random seed of the launch (default 1)\n"
           "  --level L        level of the flown ship, sub ship and core (default 0)\n"
           "  --interval S     game seconds between samples (default 30)\n"
           "  --max-time S     game seconds of play before an undecided match is left (default 600)\n"
           "  --no-render      skip the draw phase (faster; textures and glyphs are then not exercised)\n"
           "  --verbose        let the game's log through to stderr\n"
           "Prints one JSON line per sample and per match on stdout, then the verdict; the table of\n"
           "every series on stderr. Status 0 when every series is flat after the warm-up, 1 when not.\n";
}

std::optional<SoakPlan> ParseSoakPlan(int argc, const char* const* argv, std::string& error) {
    SoakPlan plan;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--no-render") {
            plan.Render = false;
            continue;
        }
        if (arg == "--verbose") {
            plan.Verbose = true;
            continue;
        }
        if (arg != "--minutes" && arg != "--cycles" && arg != "--warm-up" && arg != "--stages" && arg != "--modes" &&
            arg != "--seed" && arg != "--level" && arg != "--interval" && arg != "--max-time") {
            error = "unknown flag '" + arg + "'";
            return std::nullopt;
        }
        if (i + 1 >= argc) {
            error = arg + " needs a value";
            return std::nullopt;
        }
        const std::string value = argv[++i];
        std::vector<long long> list;
        long long n = 0;
        std::string why;
        bool ok = true;
        if (arg == "--stages") {
            ok = ParseNumberList(value, 1, DirectStart::STAGE_COUNT, list, why);
            plan.Stages.clear();
            const std::vector<int> existing = ExistingStages();
            for (long long s : list) {
                if (std::find(existing.begin(), existing.end(), s - 1) == existing.end()) {
                    ok = false;
                    why = "stage " + std::to_string(s) + " has no level yet (" +
                          PlayController::StageTemplatePath(static_cast<int>(s - 1)) + ")";
                    break;
                }
                plan.Stages.push_back(static_cast<int>(s - 1));
            }
        } else if (arg == "--modes") {
            ok = ParseNumberList(value, 0, DirectStart::MODE_COUNT - 1, list, why);
            plan.Modes.assign(list.begin(), list.end());
        } else if (arg == "--minutes") {
            ok = WholeNumber(value, 1, 100'000, n);
            if (!ok) why = "expected whole minutes from 1 to 100000";
            plan.Minutes = static_cast<double>(n);
        } else if (arg == "--cycles") {
            ok = WholeNumber(value, 2, 10'000, n);
            if (!ok) why = "expected whole cycles from 2 to 10000 (the warm-up and one to judge at least)";
            plan.Cycles = static_cast<int>(n);
        } else if (arg == "--warm-up") {
            ok = WholeNumber(value, 1, 1000, n);
            if (!ok) why = "expected whole cycles from 1 to 1000";
            plan.WarmUpCycles = static_cast<int>(n);
        } else if (arg == "--seed") {
            ok = WholeNumber(value, 0, 1'000'000'000, n);
            if (!ok) why = "expected a whole number from 0 to 1000000000";
            plan.Seed = static_cast<uint64_t>(n);
        } else if (arg == "--level") {
            ok = WholeNumber(value, 0, 70, n);
            if (!ok) why = "expected a level from 0 to 70";
            plan.Level = static_cast<int>(n);
        } else if (arg == "--interval") {
            ok = WholeNumber(value, 1, 3600, n);
            if (!ok) why = "expected whole seconds from 1 to 3600";
            plan.Interval = static_cast<double>(n);
        } else {
            ok = WholeNumber(value, 1, 36000, n);
            if (!ok) why = "expected whole seconds from 1 to 36000";
            plan.MaxTime = static_cast<float>(n);
        }
        if (!ok) {
            error = arg + ": " + why;
            return std::nullopt;
        }
    }
    return plan;
}

int RunSoak(int argc, const char* const* argv) {
    std::string error;
    const std::optional<SoakPlan> plan = ParseSoakPlan(argc, argv, error);
    if (!plan) {
        std::fprintf(stderr, "quorvex soak: %s\n%s", error.c_str(), SoakUsage().c_str());
        return 2;
    }
    SoakWatchers watchers;
    watchers.Line = [](const std::string& text) {
        std::printf("%s\n", text.c_str());
        std::fflush(stdout);
    };
    const SoakResult result = PlaySoak(*plan, watchers);
    std::fprintf(stderr, "%s", result.Verdict.Table().c_str());
    std::fprintf(stderr,
                 "quorvex soak: %.1f game minutes, %d matches (%d won, %d lost, %d left) in %d complete cycles, %d "
                 "energy refills\n",
                 result.GameMinutes, result.Matches, result.Victories, result.Defeats, result.Left, result.Cycles,
                 result.Refills);
    if (!result.Failure.empty()) {
        std::fprintf(stderr, "quorvex soak: %s\n", result.Failure.c_str());
        return 1;
    }
    if (!result.Verdict.Enough) {
        std::fprintf(stderr, "quorvex soak: too short for a verdict (no complete cycle after the warm-up)\n");
        return 1;
    }
    const auto growing = result.Verdict.Growing();
    if (!growing.empty()) {
        std::string names;
        for (const SoakSeriesVerdict* s : growing) names += (names.empty() ? "" : ", ") + s->Name;
        std::fprintf(stderr, "quorvex soak: not flat after the warm-up: %s\n", names.c_str());
        return 1;
    }
    std::fprintf(stderr, "quorvex soak: every series is flat after the warm-up\n");
    return 0;
}

}  // namespace game
