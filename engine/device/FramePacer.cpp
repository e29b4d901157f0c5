#include "engine/device/FramePacer.h"

#include <chrono>
#include <thread>

namespace engine {

namespace {
// The system's sleep can overshoot by scheduling slack; the last stretch is yielded away.
constexpr double SPIN_SECONDS = 0.0015;
}  // namespace

double FramePacer::Wait(double now, double presentSeconds) {
    if (presentSeconds >= VSYNC_SHARE * _interval) {
        // The display paced this frame; the schedule follows it.
        _deadline = now;
        _started = true;
        return 0;
    }
    if (!_started) {
        _deadline = now;
        _started = true;
    }
    _deadline += _interval;
    if (now >= _deadline) {
        // Late: the schedule starts again from now. Catching up instead would run the
        // next frames back to back, a visible stutter of its own.
        _deadline = now;
        return 0;
    }
    return _deadline - now;
}

double Seconds() {
    using Clock = std::chrono::steady_clock;
    return std::chrono::duration<double>(Clock::now().time_since_epoch()).count();
}

void SleepUntil(double until) {
    const double coarse = until - SPIN_SECONDS - Seconds();
    if (coarse > 0) std::this_thread::sleep_for(std::chrono::duration<double>(coarse));
    while (Seconds() < until) std::this_thread::yield();
}

}  // namespace engine
