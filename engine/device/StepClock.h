// StepClock: turns a windowed run's real time into whole simulation steps of one fixed
// length, so a match advances by the same steps whatever the display does. Real time
// piles up; each frame runs the steps it holds (a slow frame runs two), at most
// MAX_CATCH_UP a frame per unit of speed — beyond that the game slows down rather than
// racing through a stall; a fast display waits until a step is due (Due). `speed`
// multiplies real time (the replay viewer's 2× and 4×); time while paused is skipped.
//
// What must stay true: over frames that keep up, the steps run equal the real time
// passed (times speed) divided by the step, to within one step; Advance never returns
// more than MaxSteps(speed) nor less than 0; Due is never negative.
#pragma once

namespace engine {

class StepClock {
public:
    /// Steps a frame may run to catch up at speed 1.
    static constexpr int MAX_CATCH_UP = 4;

    /// Starts at `now` with one step due at once (the first frame runs a step).
    StepClock(double step, double now) : _step(step), _last(now), _held(step) {}
    /// The steps to run for a frame starting at `now`.
    int Advance(double now, double speed = 1.0);
    /// Seconds from `now` until a step is due (0 when one is).
    double Due(double now, double speed = 1.0) const;
    /// Forgets the time since the last call (a pause): nothing piles up meanwhile.
    void Skip(double now) { _last = now; }
    /// The most steps one frame runs at `speed`.
    static int MaxSteps(double speed);
    double step() const { return _step; }

private:
    double _step;
    double _last;
    double _held;  // real time times speed not yet run as steps
};

}  // namespace engine
