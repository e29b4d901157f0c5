#include "game/match/PracticeRewind.h"

#include <chrono>

#include "engine/Engine.h"
#include "engine/audio/Audio.h"
#include "engine/core/Log.h"
#include "game/match/MatchQueries.h"
#include "game/match/PlayController.h"
#include "game/match/Practice.h"
#include "game/replay/ReplayRecorder.h"
#include "game/replay/ReplayVerifier.h"

namespace game {

bool PracticeRewind::Available() {
    const ReplayRecorder& recorder = ReplayRecorder::Instance();
    return Practice::Active() && recorder.Recording() && recorder.Step() >= 0 &&
           MatchQueries::IsPlaying(MatchQueries::Play());
}

bool PracticeRewind::Request() {
    engine::Engine* engine = engine::Engine::Current();
    if (!engine || !Available() || s_pending) return false;
    s_pending = true;
    engine->RunAfterStep([engine] {
        s_pending = false;
        if (Available()) Rewind(*engine);
    });
    return true;
}

RewindOutcome PracticeRewind::Rewind(engine::Engine& engine) {
    ReplayRecorder& recorder = ReplayRecorder::Instance();
    RewindOutcome outcome;
    if (!recorder.Recording() || recorder.Step() < 0) return outcome;
    outcome.FromStep = recorder.Step();
    const int target = TargetStep(outcome.FromStep);
    const auto started = std::chrono::steady_clock::now();
    // Sound would replay every shot of the seconds played again at once.
    engine::Audio::SetPaused(true);
    {
        ReplayPlayer player(recorder.Current());
        // SeekTo(n) plays the replay's steps 0 to n - 1.
        outcome.ToStep = player.SeekTo(engine, target + 1);
        player.Release();
    }
    engine::Audio::SetPaused(false);
    outcome.Milliseconds =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();
    engine::Log::Info("practice rewind: step " + std::to_string(outcome.FromStep) + " to " +
                      std::to_string(outcome.ToStep) + " in " + std::to_string(static_cast<int>(outcome.Milliseconds)) +
                      " ms");
    s_last = outcome;
    return outcome;
}

}  // namespace game
