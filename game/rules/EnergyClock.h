// EnergyClock: energy comes back one unit every REGEN_SECONDS, never above the
// maximum. Profile.TimeEnergy holds the packed date from which the current interval
// counts (0: never set); the Main screen runs Check once a second while energy is
// below the maximum, so time spent in a match or with the game closed is granted in
// one step, measured from TimeEnergy rather than counted by frames.
//
// What must stay true:
// - Only whole intervals are granted; the remainder carries over (TimeEnergy moves on
//   by the intervals granted, never to "now").
// - A clock set back (now before TimeEnergy) grants nothing and leaves TimeEnergy.
// - The result is never negative and never above the maximum; energy already above
//   the maximum (a reward) is not Check's business — the caller does not run it then.
// - A TimeEnergy that cannot be decoded restarts the interval from now.
#pragma once

#include <cstdint>
#include <string>

namespace game {

struct Profile;

class EnergyClock {
public:
    /// Seconds per unit of energy regained (20 minutes).
    static constexpr int64_t REGEN_SECONDS = 1200;

    /// One regeneration step on `profile` against `maxEnergy`; returns the countdown
    /// to the next unit ("19:59"), formatted as the top bar shows it.
    static std::string Check(Profile& profile, int maxEnergy);
};

}  // namespace game
