#include "game/match/autopilot/BalanceRun.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <tuple>

#include "engine/Engine.h"
#include "engine/Runner.h"
#include "engine/core/Time.h"
#include "engine/device/Application.h"
#include "game/app/Boot.h"
#include "game/app/GameController.h"
#include "game/app/GameTypes.h"
#include "game/app/ScreenManager.h"
#include "game/combat/Character.h"
#include "game/match/BossPractice.h"
#include "game/match/DirectStart.h"
#include "game/match/PlayController.h"
#include "game/match/autopilot/Autopilot.h"
#include "game/match/autopilot/BalanceWorkers.h"
#include "game/match/autopilot/HeadlessLaunch.h"
#include "game/match/autopilot/NumberList.h"
#include "game/match/waves/LevelController.h"
#include "game/record/DataGame.h"
#include "game/record/Preference.h"
#include "game/rules/DataManager.h"

namespace game {

namespace {

// Start-up (region check, splash, loading, the screen switch) takes a few seconds; a
// run that has not reached the match by then never will.
constexpr int BOOT_FRAME_LIMIT = 60 * 60;

// What an undecided stage still waits for: the enemies left in the match's list, each with
// its place, so that a timed-out run says why it did not end.
std::string EnemiesLeft() {
    const game::PlayController* play = nullptr;
    if (game::ScreenManager* screens = GameController::ScreenManager.get()) play = screens->PlayController.get();
    if (!play) return "no match";
    std::string text;
    char line[160];
    for (const engine::Ref<Character>& entry : play->ListEnemy) {
        const Character* enemy = entry.get();
        if (!enemy) continue;
        const engine::Vector3 at = enemy->transform()->position();
        std::snprintf(line, sizeof line, "%s%s at (%.1f, %.1f)%s%s", text.empty() ? "" : ", ",
                      enemy->gameObject()->name.c_str(), at.x, at.y, enemy->IsDead ? " dead" : "",
                      enemy->IsInsideCamera() ? "" : " off screen");
        text += line;
    }
    return text.empty() ? "no enemy left" : text;
}

}  // namespace

PartLevels BalanceLevels(const BalanceCase& run) {
    if (!run.UseExpectedLevels) return {run.Level, run.Level, run.Level};
    // The table reads the price tables the game plays with.
    DataManager& data = DataManager::Instance();
    if (data.PriceUpgradeShipData.Params.empty()) data.ImportData();
    static const ExpectedLevels table = ExpectedLevels::FromRules(DirectStart::STAGE_COUNT);
    return table.At(run.Stage, run.Mode).Levels;
}

MatchReport PlayBalanceCase(const BalanceCase& run) {
    HeadlessLaunch launch(run.Seed, run.Verbose, !run.Drawn);
    engine::Engine& engine = launch.Engine();
    HeadlessLaunch::PrepareRecord(BalanceLevels(run));
    std::optional<BossPractice::Arena> arena;
    if (!run.Boss.empty()) {
        std::string why;
        arena = BossPractice::Find(run.Boss, ResourceRoots(), why);
        if (!arena) {
            engine::Application::Fail(why);
            return {};
        }
        BossPractice::Request(*arena, run.Mode);
    } else if (run.Endless) {
        DirectStart::RequestEndless();
    } else {
        DirectStart::Request(run.Stage, run.Mode);
    }

    Autopilot pilot;
    MatchWatch watch;
    bool trimmed = run.WaveLimit < 0;
    engine.SetExtraInput([&] {
        game::PlayController* play = nullptr;
        if (game::ScreenManager* screens = GameController::ScreenManager.get()) play = screens->PlayController.get();
        // A shortened stage: the level's first waves only, before the level starts them.
        if (!trimmed && play && play->LevelController) {
            auto& waves = play->LevelController->enemyWaves;
            if (static_cast<int>(waves.size()) > run.WaveLimit) waves.resize(static_cast<size_t>(run.WaveLimit));
            DataManager::Instance().MatchData.TotalEnemy = play->LevelController->TotalEnemy();
            trimmed = true;
        }
        pilot.Feed();
    });
    engine.screens().LoadAsync(static_cast<int>(GAME_SCENE::VN));

    const float maxTime = run.MaxTime;
    for (int frame = 0; !engine::Application::quitRequested(); ++frame) {
        engine.Step(engine::Time::fixedDeltaTime);
        watch.Observe();
        if (watch.Decided()) break;
        if (!watch.Started() && frame > BOOT_FRAME_LIMIT) break;
        if (watch.Started() && DataManager::Instance().MatchData.TimePlay > maxTime) {
            watch.TimeOut();
            std::fprintf(stderr, "stage %d, mode %d, seed %llu: timed out waiting for %s\n", run.Stage + 1, run.Mode,
                         static_cast<unsigned long long>(run.Seed), EnemiesLeft().c_str());
            break;
        }
    }
    MatchReport report = watch.Report();
    report.Seed = run.Seed;
    report.Stage = arena ? arena->Stage : run.Stage;
    report.Mode = run.Mode;
    if (arena) {
        report.Boss = arena->Name;
        report.BossLevel = LevelController::AdjustedLevel(arena->Level, run.Mode);
    }
    engine.SetExtraInput({});
    return report;
}

std::string BalanceUsage() {
    return "usage: quorvex sim [--stages LIST | --boss NAME | --endless] [--modes LIST] [--seeds LIST] [--levels LIST]"
           " [--max-time S] [--summary] [--verbose] [--jobs N]\n"
           "  --stages LIST    campaign stages, 1-based (default 1); LIST is N, A-B or a comma list\n"
           "  --boss NAME      just boss NAME (a template of templates/bosses), as its stage brings it\n"
           "  --endless        endless matches instead (they end in defeat or at the time limit)\n"
           "  --modes LIST     0 normal, 1 hard, 2 hell (default 0)\n"
           "  --seeds LIST     random seeds, one run each (default 1)\n"
           "  --levels LIST    level of the flown ship, sub ship and core (default 0, the starting parts),\n"
           "                   or 'expected': each stage and mode at the levels the campaign so far buys\n"
           "  --max-time S     game seconds before an undecided match is a timeout (default 600)\n"
           "  --summary        after the runs, a table per stage, mode and level on stderr\n"
           "  --verbose        let the game's log through to stderr\n"
           "  --jobs N         play in N processes at once (default 1); the lines come in the same order\n"
           "Prints one JSON line per run on stdout.\n";
}

std::optional<BalancePlan> ParseBalancePlan(int argc, const char* const* argv, std::string& error) {
    BalancePlan plan;
    bool stagesGiven = false;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--summary") {
            plan.Summary = true;
            continue;
        }
        if (arg == "--verbose") {
            plan.Verbose = true;
            continue;
        }
        if (arg == "--endless") {
            plan.Endless = true;
            continue;
        }
        if (arg == "--boss") {
            if (i + 1 >= argc) {
                error = "--boss needs a value";
                return std::nullopt;
            }
            plan.Boss = argv[++i];
            continue;
        }
        if (arg != "--stages" && arg != "--modes" && arg != "--seeds" && arg != "--levels" && arg != "--max-time" &&
            arg != "--jobs") {
            error = "unknown flag '" + arg + "'";
            return std::nullopt;
        }
        if (i + 1 >= argc) {
            error = arg + " needs a value";
            return std::nullopt;
        }
        const std::string value = argv[++i];
        std::vector<long long> list;
        std::string why;
        bool ok = true;
        if (arg == "--stages") {
            stagesGiven = true;
            ok = ParseNumberList(value, 1, DirectStart::STAGE_COUNT, list, why);
            plan.Stages.assign(list.begin(), list.end());
            for (int& s : plan.Stages) s -= 1;
        } else if (arg == "--modes") {
            ok = ParseNumberList(value, 0, DirectStart::MODE_COUNT - 1, list, why);
            plan.Modes.assign(list.begin(), list.end());
        } else if (arg == "--seeds") {
            ok = ParseNumberList(value, 0, 1'000'000'000, list, why);
            plan.Seeds.assign(list.begin(), list.end());
        } else if (arg == "--levels" && value == "expected") {
            plan.UseExpectedLevels = true;
            plan.Levels = {0};
        } else if (arg == "--levels") {
            plan.UseExpectedLevels = false;
            ok = ParseNumberList(value, 0, 70, list, why);
            plan.Levels.assign(list.begin(), list.end());
        } else if (arg == "--jobs") {
            long long n = 0;
            ok = engine::ParseInt(value, n) && n >= 1 && n <= MAX_BALANCE_JOBS;
            if (!ok) why = "expected a whole number from 1 to " + std::to_string(MAX_BALANCE_JOBS);
            plan.Jobs = static_cast<int>(n);
        } else {
            long long seconds = 0;
            ok = engine::ParseInt(value, seconds) && seconds > 0 && seconds <= 36000;
            if (!ok) why = "expected whole seconds from 1 to 36000";
            plan.MaxTime = static_cast<float>(seconds);
        }
        if (!ok) {
            error = arg + ": " + why;
            return std::nullopt;
        }
    }
    if (stagesGiven && !plan.Boss.empty()) {
        error = "--stages and --boss cannot go together";
        return std::nullopt;
    }
    if (plan.Endless && (stagesGiven || !plan.Boss.empty())) {
        error = "--endless cannot go together with --stages or --boss";
        return std::nullopt;
    }
    return plan;
}

int RunBalance(int argc, const char* const* argv) {
    std::string error;
    const std::optional<BalancePlan> plan = ParseBalancePlan(argc, argv, error);
    if (!plan) {
        std::fprintf(stderr, "quorvex sim: %s\n%s", error.c_str(), BalanceUsage().c_str());
        return 2;
    }
    std::vector<int> stages = plan->Stages;
    if (!plan->Boss.empty()) {
        // An unknown boss is refused before any run, with the bosses there are.
        std::string why;
        const std::optional<BossPractice::Arena> arena = BossPractice::Find(plan->Boss, ResourceRoots(), why);
        if (!arena) {
            std::fprintf(stderr, "quorvex sim: --boss: %s\n", why.c_str());
            return 2;
        }
        stages = {arena->Stage};
    }
    // A stage without a file would only ever time out; refused before any run.
    for (int stage : plan->Boss.empty() ? plan->Stages : std::vector<int>()) {
        if (PlayController::StageFileExists(stage, ResourceRoots())) continue;
        std::fprintf(stderr, "quorvex sim: --stages: there is no stage %d (no %s.json in the resource folders)\n",
                     stage + 1, PlayController::StageTemplatePath(stage).c_str());
        return 2;
    }
    struct Row {
        int runs = 0, wins = 0, hits = 0, defeats = 0, kills = 0;
        float time = 0, damage = 0, fight = 0;
    };
    std::map<std::tuple<int, int, int>, Row> rows;
    std::vector<BalanceCase> runs;
    std::vector<int> runLevels;
    for (int stage : stages)
        for (int mode : plan->Modes)
            for (int level : plan->Levels)
                for (uint64_t seed : plan->Seeds) {
                    BalanceCase run;
                    run.Stage = stage;
                    run.Mode = mode;
                    run.Seed = seed;
                    run.Level = level;
                    run.UseExpectedLevels = plan->UseExpectedLevels;
                    run.MaxTime = plan->MaxTime;
                    run.Verbose = plan->Verbose;
                    run.Boss = plan->Boss;
                    run.Endless = plan->Endless;
                    runs.push_back(run);
                    runLevels.push_back(level);
                }
    // One job prints each line as its run ends; several print them all, in order, at the end.
    const auto take = [&](size_t i, const MatchReport& report) {
        std::printf("%s\n", report.ToJsonLine().c_str());
        std::fflush(stdout);
        // At expected levels the summary names the main ship's level.
        Row& row = rows[{runs[i].Stage, runs[i].Mode, plan->UseExpectedLevels ? report.ShipLevel : runLevels[i]}];
        ++row.runs;
        row.wins += report.Outcome == MatchOutcome::VICTORY;
        row.defeats += report.Outcome == MatchOutcome::DEFEAT;
        row.kills += report.Kills;
        row.hits += report.Hits;
        row.time += report.Time;
        row.damage += report.Damage;
        row.fight += std::max(report.BossTime, 0.0f);
    };
    if (plan->Jobs <= 1) {
        for (size_t i = 0; i < runs.size(); ++i) {
            const MatchReport report = PlayBalanceCase(runs[i]);
            // Content the game cannot play fails every later run too; a failure is not a result.
            if (engine::Application::failed()) {
                std::fprintf(stderr, "quorvex sim: stage %d, mode %d, seed %llu: %s\n", runs[i].Stage + 1, runs[i].Mode,
                             static_cast<unsigned long long>(runs[i].Seed), engine::Application::failure().c_str());
                return 1;
            }
            take(i, report);
        }
    } else {
        const std::vector<MatchReport> reports = PlayBalanceCases(runs, plan->Jobs, error);
        if (!error.empty()) {
            std::fprintf(stderr, "quorvex sim: %s\n", error.c_str());
            return 1;
        }
        for (size_t i = 0; i < runs.size(); ++i) take(i, reports[i]);
    }
    if (plan->Summary) {
        static const char* const MODES[] = {"NORMAL", "HARD", "HELL"};
        if (plan->Endless) {
            // No victory there: a run ends in defeat or at the time limit, its score the kills.
            std::fprintf(stderr, "endless  level  defeats  mean time  mean kills  mean damage\n");
            for (const auto& [key, row] : rows) {
                const float n = static_cast<float>(row.runs);
                std::fprintf(stderr, "         %-6d %d/%-6d %9.1f  %10.1f  %11.1f\n", std::get<2>(key), row.defeats,
                             row.runs, row.time / n, static_cast<float>(row.kills) / n, row.damage / n);
            }
            return 0;
        }
        if (plan->Boss.empty()) {
            std::fprintf(stderr, "stage  mode    level  wins   mean time  mean hits  mean damage\n");
        } else {
            // The fight is timed from the boss's arrival to the end of its death sequence.
            std::fprintf(stderr, "boss %s, met on stage %d\n", plan->Boss.c_str(), stages.front() + 1);
            std::fprintf(stderr, "stage  mode    level  wins   mean time  mean hits  mean damage  mean fight\n");
        }
        for (const auto& [key, row] : rows) {
            const auto [stage, mode, level] = key;
            const float n = static_cast<float>(row.runs);
            std::fprintf(stderr, "%-6d %-7s %-6d %d/%-4d %9.1f  %9.1f  %11.1f", stage + 1, MODES[mode], level, row.wins,
                         row.runs, row.time / n, static_cast<float>(row.hits) / n, row.damage / n);
            if (plan->Boss.empty()) {
                std::fprintf(stderr, "\n");
            } else {
                std::fprintf(stderr, "  %10.1f\n", row.fight / n);
            }
        }
    }
    return 0;
}

}  // namespace game
