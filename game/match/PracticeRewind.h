// PracticeRewind: REWIND in a boss trainer practice (Practice). It takes the match back
// REWIND_STEPS simulation steps (Practice::REWIND_SECONDS of play), or to its start when
// it is younger than that: the match's replay so far is played again from the start with
// drawing and sound off, up to that step, and from there play goes on live, still
// recording (so a second rewind goes back from there).
//
// A rewind steps the engine, so it never runs inside a step: Request queues it to run
// once the step that asked has ended (Engine::RunAfterStep).
//
// What must stay true: after a rewind the match is at the state it had at the target
// step (its state hash is the one recorded there); a rewind outside a practice in play
// does nothing.
#pragma once

namespace engine {
class Engine;
}

namespace game {

/// What a rewind did.
struct RewindOutcome {
    int FromStep = -1;  // the step played last before it
    int ToStep = -1;    // the step the match is at after it
    double Milliseconds = 0.0;
};

struct PracticeRewind {
    /// Steps one rewind goes back (REWIND_SECONDS at the fixed 1/60 s step).
    static constexpr int REWIND_STEPS = 300;

    /// The step a rewind from `step` goes to: REWIND_STEPS before it, the start at the most.
    static int TargetStep(int step) { return step > REWIND_STEPS ? step - REWIND_STEPS : 0; }
    /// True while a rewind can be asked for: a practice in play that is recording.
    static bool Available();
    /// Asks for a rewind once this step ends (the HUD button, R, a controller's left
    /// shoulder); false, and nothing asked, when none is available.
    static bool Request();
    /// The rewind itself, between two steps of `engine`.
    static RewindOutcome Rewind(engine::Engine& engine);
    /// The last rewind of the run.
    static const RewindOutcome& Last() { return s_last; }

private:
    static inline RewindOutcome s_last;
    static inline bool s_pending = false;
};

}  // namespace game
