#include "engine/device/StepClock.h"

#include <algorithm>
#include <cmath>

namespace engine {

int StepClock::MaxSteps(double speed) { return MAX_CATCH_UP * std::max(1, static_cast<int>(std::ceil(speed))); }

int StepClock::Advance(double now, double speed) {
    _held += std::max(0.0, now - _last) * std::max(0.0, speed);
    _last = now;
    // A hair of tolerance: frames exactly one step apart run one step, not none.
    const int steps = static_cast<int>(std::floor(_held / _step + 1e-6));
    const int cap = MaxSteps(speed);
    if (steps > cap) {
        _held = 0;  // a stall is not made up for: the game slows down instead
        return cap;
    }
    _held = std::max(0.0, _held - steps * _step);
    return steps;
}

double StepClock::Due(double now, double speed) const {
    if (speed <= 0) return 0;
    const double held = _held + std::max(0.0, now - _last) * speed;
    return held + 1e-6 * _step >= _step ? 0.0 : (_step - held) / speed;
}

}  // namespace engine
