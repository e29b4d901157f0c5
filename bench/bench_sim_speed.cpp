// How fast the headless simulation plays whole matches: each iteration is one balance
// run (PlayBalanceCase: a fresh launch over an in-memory record, the boot, the autopilot
// flying the match to its end), so what is measured is what re-simulating a match
// costs, start-up included.
//   - BM_SimStage: a campaign stage flown to victory (stage 10 NORMAL at level 10).
//   - BM_SimLateHell: a late stage in HELL at its expected levels (the busiest screens).
//   - BM_SimEndless: three minutes of endless play at level 10.
//   - BM_SimBoot: the launch alone, up to the match's first frames.
// Counters: `s_per_play_min` is wall seconds per minute of play (a 3-minute match
// verified in 0.2 s is 0.067), `x_real_time` its inverse in play seconds per second;
// `play_s` is the match's own length, so a change of play shows there too.
#include <benchmark/benchmark.h>

#include <chrono>

#include "game/match/autopilot/BalanceRun.h"

namespace {

game::BalanceCase Stage(int stage, int mode, int level) {
    game::BalanceCase run;
    run.Stage = stage;
    run.Mode = mode;
    run.Level = level;
    run.Seed = 1;
    return run;
}

void Measure(benchmark::State& state, const game::BalanceCase& run) {
    double wall = 0, play = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        const game::MatchReport report = game::PlayBalanceCase(run);
        wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        play += report.Time;
        if (report.Frames == 0) state.SkipWithError("the run never reached its match");
    }
    const double iterations = static_cast<double>(state.iterations());
    state.counters["play_s"] = play / iterations;
    state.counters["s_per_play_min"] = play > 0 ? wall / (play / 60.0) : 0.0;
    state.counters["x_real_time"] = wall > 0 ? play / wall : 0.0;
}

void BM_SimStage(benchmark::State& state) { Measure(state, Stage(9, 0, 10)); }

void BM_SimLateHell(benchmark::State& state) {
    game::BalanceCase run = Stage(37, 2, 0);
    run.UseExpectedLevels = true;
    Measure(state, run);
}

void BM_SimEndless(benchmark::State& state) {
    game::BalanceCase run = Stage(0, 0, 10);
    run.Endless = true;
    run.MaxTime = 180.0f;
    Measure(state, run);
}

void BM_SimBoot(benchmark::State& state) {
    game::BalanceCase run = Stage(9, 0, 10);
    run.MaxTime = 0.5f;
    for (auto _ : state) benchmark::DoNotOptimize(game::PlayBalanceCase(run).Frames);
}

}  // namespace

BENCHMARK(BM_SimStage)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_SimLateHell)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_SimEndless)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_SimBoot)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK_MAIN();
