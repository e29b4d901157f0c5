// FramePacer: keeps a windowed run at the target frame rate. Each frame has a
// deadline one interval after the previous one's, so the sleeps add up to the rate
// exactly instead of drifting the way whole-millisecond sleeps measured from the end
// of each frame do (they rounded down: frames came 16.25 to 16.35 ms apart, not 16.67).
// A frame that ends past its deadline restarts the schedule from now rather than
// racing to catch up. Where the display's refresh already paced
// the frame (a present that waited for vsync), nothing is added.
//
// What must stay true: Wait never returns a negative time nor more than one interval;
// over many frames that all finish early, the mean interval is the target one.
#pragma once

namespace engine {

class FramePacer {
public:
    /// A frame whose present took at least this share of the interval waited for vsync.
    static constexpr double VSYNC_SHARE = 0.5;

    explicit FramePacer(double interval) : _interval(interval) {}
    /// Seconds to wait, from `now`, until the next frame should start; `presentSeconds`
    /// is what the frame's present took. Call once per frame, after it was drawn.
    double Wait(double now, double presentSeconds);
    double interval() const { return _interval; }

private:
    double _interval;
    double _deadline = 0;
    bool _started = false;
};

/// Sleeps until the monotonic clock reads `until` (seconds, as Seconds() counts):
/// the system's sleep for the bulk, then a short yield loop for the last part.
void SleepUntil(double until);
/// The monotonic clock, in seconds.
double Seconds();

}  // namespace engine
