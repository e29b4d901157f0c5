#include "game/rules/EnergyClock.h"

#include <algorithm>
#include <cmath>

#include "game/app/FormatUtil.h"
#include "game/record/Profile.h"
#include "game/record/RecordTime.h"

namespace game {

std::string EnergyClock::Check(Profile& profile, int maxEnergy) {
    if (profile.TimeEnergy == 0) {
        profile.Energy = maxEnergy;
        profile.TimeEnergy = RecordTime::PackedNow();
    }
    const std::optional<double> since = RecordTime::SecondsSince(profile.TimeEnergy);
    if (!since || !std::isfinite(*since)) {
        profile.TimeEnergy = RecordTime::PackedNow();
        return FormatUtil::FormatTime(static_cast<long>(REGEN_SECONDS));
    }
    const double elapsed = std::max(0.0, *since);
    const int64_t intervals = static_cast<int64_t>(elapsed) / REGEN_SECONDS;
    // In 64 bits, so years away cannot overflow the count before it is capped.
    int64_t energy = std::min<int64_t>(static_cast<int64_t>(profile.Energy) + intervals, maxEnergy);
    if (energy < 0) energy = 0;
    profile.Energy = static_cast<int32_t>(energy);
    if (intervals > 0) {
        const std::optional<int64_t> moved =
            RecordTime::AddSeconds(profile.TimeEnergy, static_cast<double>(intervals * REGEN_SECONDS));
        if (!moved) {
            profile.TimeEnergy = RecordTime::PackedNow();
            return FormatUtil::FormatTime(static_cast<long>(REGEN_SECONDS));
        }
        profile.TimeEnergy = *moved;
    }
    const double left = static_cast<double>(REGEN_SECONDS) - RecordTime::SecondsSince(profile.TimeEnergy).value_or(0.0);
    return FormatUtil::FormatTime(static_cast<long>(left));
}

}  // namespace game
