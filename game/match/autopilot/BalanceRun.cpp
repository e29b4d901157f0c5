#include "game/match/autopilot/BalanceRun.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <map>
#include <memory>
#include <sstream>
#include <tuple>

#include "engine/Engine.h"
#include "engine/Runner.h"
#include "engine/audio/Audio.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/device/Application.h"
#include "engine/device/Clock.h"
#include "engine/device/Device.h"
#include "engine/input/Input.h"
#include "engine/storage/MemoryPreferenceStore.h"
#include "engine/storage/Preferences.h"
#include "game/app/Boot.h"
#include "game/app/GameController.h"
#include "game/app/GameTypes.h"
#include "game/app/ScreenManager.h"
#include "game/match/DirectStart.h"
#include "game/match/PlayController.h"
#include "game/match/autopilot/Autopilot.h"
#include "game/match/waves/LevelController.h"
#include "game/record/DataGame.h"
#include "game/record/Preference.h"
#include "game/rules/DataManager.h"

namespace game {

namespace {

// A fixed instant for the device clock, so the daily roll-over draws the same every run.
constexpr std::chrono::seconds PINNED_NOW{1'767'261'600};  // 2026-01-01 10:00 UTC
// Start-up (region check, splash, loading, the screen switch) takes a few seconds; a
// run that has not reached the match by then never will.
constexpr int BOOT_FRAME_LIMIT = 60 * 60;

// Everything process-wide that one launch sets, restored when it ends.
class Launch {
public:
    Launch(uint64_t seed, bool verbose) {
        if (!verbose) _oldSink = engine::Log::SetSink([](engine::LogLevel, const std::string&) {});
        game::ResetRunState();
        engine::Input::Reset();
        engine::Preferences::SetStore(std::make_unique<engine::MemoryPreferenceStore>());
        engine::Application::SetHeadless(true);
        engine::Application::ResetQuit();
        engine::Device::PinLocale("en_GB.UTF-8");
        engine::Clock::PinUtcOffset(std::chrono::hours{0});
        engine::Clock::PinNow(engine::Clock::UniversalTime{PINNED_NOW});
        engine::Time::timeScale = 1.0f;
        engine::EngineConfig config;
        config.seed = seed;
        config.resourceRoots = game::ResourceRoots();
        engine = std::make_unique<engine::Engine>(config);
        engine->SetRenderingEnabled(false);
        game::PrepareBoot();
        game::RegisterScreens(engine->screens());
    }
    ~Launch() {
        engine->Quit();
        engine.reset();
        game::ResetRunState();
        engine::Input::Reset();
        engine::Preferences::SetStore(nullptr);
        engine::Device::UnpinLocale();
        engine::Clock::Unpin();
        engine::Time::timeScale = 1.0f;
        if (_oldSink) engine::Log::SetSink(std::move(_oldSink));
    }
    Launch(const Launch&) = delete;
    Launch& operator=(const Launch&) = delete;

    std::unique_ptr<engine::Engine> engine;

private:
    engine::Log::Sink _oldSink;
};

// A fresh record whose flown parts are at `level` (clamped to what their rank allows).
void PrepareRecord(int level) {
    DataGame& record = DataManager::Instance().Record();
    record.IsFirstTimeOpen = false;
    Profile& profile = record.PlayerProfile;
    for (Part* part : {profile.GetShipInfo(profile.DefaultShip), profile.GetTinyInfo(profile.DefaultTinyShip),
                       profile.GetPowerCoreInfo(profile.DefaultPowerCore)}) {
        if (part) part->Level = std::clamp(level, 0, part->MaxLevel());
    }
}

// Parses "3", "1-3" or "1,2,5" (ranges inclusive) into whole numbers within [lo, hi].
bool ParseList(const std::string& text, long long lo, long long hi, std::vector<long long>& out, std::string& why) {
    out.clear();
    if (text.empty() || text.back() == ',') {
        why = "'" + text + "' ends without a number";
        return false;
    }
    std::stringstream items(text);
    std::string item;
    while (std::getline(items, item, ',')) {
        long long a = 0, b = 0;
        const size_t dash = item.find('-', 1);
        const bool range = dash != std::string::npos;
        if (!engine::ParseInt(range ? item.substr(0, dash) : item, a) ||
            (range && !engine::ParseInt(item.substr(dash + 1), b))) {
            why = "'" + item + "' is not a whole number or a range like 1-3";
            return false;
        }
        if (!range) b = a;
        if (a > b || a < lo || b > hi) {
            why = "'" + item + "' is outside " + std::to_string(lo) + " to " + std::to_string(hi);
            return false;
        }
        for (long long v = a; v <= b; ++v) out.push_back(v);
    }
    if (out.empty()) {
        why = "the list is empty";
        return false;
    }
    return true;
}

}  // namespace

MatchReport PlayBalanceCase(const BalanceCase& run) {
    Launch launch(run.Seed, run.Verbose);
    engine::Engine& engine = *launch.engine;
    PrepareRecord(run.Level);
    DirectStart::Request(run.Stage, run.Mode);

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
            break;
        }
    }
    MatchReport report = watch.Report();
    report.Seed = run.Seed;
    report.Stage = run.Stage;
    report.Mode = run.Mode;
    engine.SetExtraInput({});
    return report;
}

std::string BalanceUsage() {
    return "usage: quorvex sim [--stages LIST] [--modes LIST] [--seeds LIST] [--levels LIST] [--max-time S]"
           " [--summary] [--verbose]\n"
           "  --stages LIST    campaign stages, 1-based (default 1); LIST is N, A-B or a comma list\n"
           "  --modes LIST     0 normal, 1 hard, 2 hell (default 0)\n"
           "  --seeds LIST     random seeds, one run each (default 1)\n"
           "  --levels LIST    level of the flown ship, sub ship and core (default 0, the starting parts)\n"
           "  --max-time S     game seconds before an undecided match is a timeout (default 600)\n"
           "  --summary        after the runs, a table per stage, mode and level on stderr\n"
           "  --verbose        let the game's log through to stderr\n"
           "Prints one JSON line per run on stdout.\n";
}

std::optional<BalancePlan> ParseBalancePlan(int argc, const char* const* argv, std::string& error) {
    BalancePlan plan;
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
        if (arg != "--stages" && arg != "--modes" && arg != "--seeds" && arg != "--levels" && arg != "--max-time") {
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
            ok = ParseList(value, 1, DirectStart::STAGE_COUNT, list, why);
            plan.Stages.assign(list.begin(), list.end());
            for (int& s : plan.Stages) s -= 1;
        } else if (arg == "--modes") {
            ok = ParseList(value, 0, DirectStart::MODE_COUNT - 1, list, why);
            plan.Modes.assign(list.begin(), list.end());
        } else if (arg == "--seeds") {
            ok = ParseList(value, 0, 1'000'000'000, list, why);
            plan.Seeds.assign(list.begin(), list.end());
        } else if (arg == "--levels") {
            ok = ParseList(value, 0, 70, list, why);
            plan.Levels.assign(list.begin(), list.end());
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
    return plan;
}

int RunBalance(int argc, const char* const* argv) {
    std::string error;
    const std::optional<BalancePlan> plan = ParseBalancePlan(argc, argv, error);
    if (!plan) {
        std::fprintf(stderr, "quorvex sim: %s\n%s", error.c_str(), BalanceUsage().c_str());
        return 2;
    }
    {
        // A stage without a file would only ever time out; refused before any run.
        const engine::Resources content(game::ResourceRoots());
        for (int stage : plan->Stages) {
            const std::string level = PlayController::StageTemplatePath(stage);
            if (content.Locate(level, {".json"})) continue;
            std::fprintf(stderr, "quorvex sim: --stages: there is no stage %d (no %s.json in the resource folders)\n",
                         stage + 1, level.c_str());
            return 2;
        }
    }
    struct Row {
        int runs = 0, wins = 0, hits = 0;
        float time = 0, damage = 0;
    };
    std::map<std::tuple<int, int, int>, Row> rows;
    for (int stage : plan->Stages)
        for (int mode : plan->Modes)
            for (int level : plan->Levels)
                for (uint64_t seed : plan->Seeds) {
                    BalanceCase run;
                    run.Stage = stage;
                    run.Mode = mode;
                    run.Seed = seed;
                    run.Level = level;
                    run.MaxTime = plan->MaxTime;
                    run.Verbose = plan->Verbose;
                    const MatchReport report = PlayBalanceCase(run);
                    // Content the game cannot play fails every later run too; a failure is not a result.
                    if (engine::Application::failed()) {
                        std::fprintf(stderr, "quorvex sim: stage %d, mode %d, seed %llu: %s\n", stage + 1, mode,
                                     static_cast<unsigned long long>(seed), engine::Application::failure().c_str());
                        return 1;
                    }
                    std::printf("%s\n", report.ToJsonLine().c_str());
                    std::fflush(stdout);
                    Row& row = rows[{stage, mode, level}];
                    ++row.runs;
                    row.wins += report.Outcome == MatchOutcome::VICTORY;
                    row.hits += report.Hits;
                    row.time += report.Time;
                    row.damage += report.Damage;
                }
    if (plan->Summary) {
        std::fprintf(stderr, "stage  mode    level  wins   mean time  mean hits  mean damage\n");
        static const char* const MODES[] = {"NORMAL", "HARD", "HELL"};
        for (const auto& [key, row] : rows) {
            const auto [stage, mode, level] = key;
            const float n = static_cast<float>(row.runs);
            std::fprintf(stderr, "%-6d %-7s %-6d %d/%-4d %9.1f  %9.1f  %11.1f\n", stage + 1, MODES[mode], level,
                         row.wins, row.runs, row.time / n, static_cast<float>(row.hits) / n, row.damage / n);
        }
    }
    return 0;
}

}  // namespace game
