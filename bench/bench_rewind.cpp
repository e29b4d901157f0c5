// The trainer's rewind at the end of a long practice: a boss the ship cannot beat
// (boss 10 against level-1 parts), the ship kept alive, the autopilot flying for three
// minutes of play (10 800 steps, its pointer events recorded), then REWIND — the
// practice's replay so far played again from the start, drawing and sound off, up to
// five seconds before the end, and live again from there.
//   - BM_RewindAfterThreeMinutes: one rewind (between rewinds the match is flown on
//     by five seconds again, untimed, so each rewind starts from three minutes).
//   - BM_PracticeStep: one step of the same practice flown on live (the baseline: a
//     rewind costs about this times the steps it plays again).
#include <benchmark/benchmark.h>

#include <memory>
#include <stdexcept>
#include <string>

#include "engine/Engine.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/core/Time.h"
#include "game/app/GameTypes.h"
#include "game/match/BossPractice.h"
#include "game/match/DirectStart.h"
#include "game/match/MatchQueries.h"
#include "game/match/PlayController.h"
#include "game/match/Practice.h"
#include "game/match/PracticeRewind.h"
#include "game/match/autopilot/Autopilot.h"
#include "game/match/autopilot/HeadlessLaunch.h"
#include "game/replay/ReplayRecorder.h"

namespace {

constexpr int PRACTICE_STEPS = 3 * 60 * 60;

struct LongPractice {
    std::unique_ptr<game::HeadlessLaunch> launch;
    game::Autopilot pilot;

    LongPractice() {
        engine::NullAudioBackend::Install();
        launch = std::make_unique<game::HeadlessLaunch>(1, false);
        game::HeadlessLaunch::PrepareRecord(1);
        std::string why;
        const auto arena = game::BossPractice::Find("boss10", launch->Engine().resources().roots(), why);
        if (!arena) throw std::runtime_error(why);
        game::Practice::Begin(*arena, 0, true, {});
        game::DirectStart::Request(arena->Stage, 0);  // the launch goes straight to it
        engine::Engine& engine = launch->Engine();
        engine.SetRenderingEnabled(false);
        engine.SetExtraInput([this] { pilot.Feed(); });
        engine.screens().LoadAsync(static_cast<int>(game::GAME_SCENE::VN));
        while (game::ReplayRecorder::Instance().Step() < PRACTICE_STEPS - 1) Step();
    }
    ~LongPractice() {
        launch->Engine().SetExtraInput({});
        game::Practice::End();
    }
    void Step() { launch->Engine().Step(engine::Time::fixedDeltaTime); }
    int At() const { return game::ReplayRecorder::Instance().Step(); }
};

void BM_RewindAfterThreeMinutes(benchmark::State& state) {
    LongPractice practice;
    game::RewindOutcome last;
    for (auto _ : state) {
        last = game::PracticeRewind::Rewind(practice.launch->Engine());
        state.PauseTiming();
        while (practice.At() < PRACTICE_STEPS - 1) practice.Step();
        state.ResumeTiming();
    }
    state.counters["from_step"] = last.FromStep;
    state.counters["to_step"] = last.ToStep;
    state.counters["ship_alive"] = game::MatchQueries::IsPlaying(game::MatchQueries::Play()) ? 1 : 0;
}
BENCHMARK(BM_RewindAfterThreeMinutes)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_PracticeStep(benchmark::State& state) {
    LongPractice practice;
    for (auto _ : state) practice.Step();
}
BENCHMARK(BM_PracticeStep)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
