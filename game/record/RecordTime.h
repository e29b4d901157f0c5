// Time values of the saved record. Two forms are stored, both 64-bit:
//  - ticks: 100-nanosecond units since 0001-01-01 00:00 of the local wall clock
//    (`LastOnlineTime`, `DailyRewardLastTime`);
//  - the packed date (`Profile.TimeEnergy`): the instant's universal time in ticks with
//    bit 63 set as the mark of a local time, so the stored integer is negative. Bit 62
//    alone marks a universal time; neither bit, a plain local tick count. Unpacking a
//    local-marked date gives the device's current local time of that instant.
// "Now" comes from engine::Clock, so tests pin it there.
//
// What must stay true: Pack and Unpack round-trip every instant from year 1 to 9999;
// 0 is never a valid packed date (it means "unset"); a value that cannot be decoded
// unpacks to nothing, never to a wrong instant.
#pragma once

#include <cstdint>
#include <optional>
#include <type_traits>

#include "engine/device/Clock.h"

namespace game {

struct RecordTime {
    static constexpr int64_t TICKS_PER_SECOND = 10'000'000;
    static constexpr int64_t TICKS_PER_DAY = 86'400 * TICKS_PER_SECOND;
    /// Ticks of 1970-01-01 00:00.
    static constexpr int64_t UNIX_EPOCH_TICKS = 621'355'968'000'000'000;
    /// Ticks of 9999-12-31 23:59:59.9999999, the last valid instant.
    static constexpr int64_t MAX_TICKS = 3'155'378'975'999'999'999;
    /// Bit 63 of a packed date: a local time stored as its universal ticks.
    static constexpr uint64_t LOCAL_MARK = 1ULL << 63;
    /// Bit 62 alone: a universal time.
    static constexpr uint64_t UNIVERSAL_MARK = 1ULL << 62;
    static constexpr uint64_t TICKS_MASK = UNIVERSAL_MARK - 1;

    /// Local wall-clock time now, in ticks.
    static int64_t NowLocalTicks() { return LocalTicks(engine::Clock::LocalNow()); }
    /// Universal time now, in ticks.
    static int64_t NowUniversalTicks() { return UniversalTicks(engine::Clock::UniversalNow()); }

    /// Ticks of a local wall-clock instant.
    static int64_t LocalTicks(engine::Clock::LocalTime t) { return UNIX_EPOCH_TICKS + ToTicks(t.time_since_epoch()); }
    /// Ticks of a universal instant.
    static int64_t UniversalTicks(engine::Clock::UniversalTime t) {
        return UNIX_EPOCH_TICKS + ToTicks(t.time_since_epoch());
    }
    /// The local wall-clock instant of `ticks`.
    static engine::Clock::LocalTime LocalTimeOf(int64_t ticks) { return engine::Clock::LocalTime{FromTicks(ticks)}; }
    /// The universal instant of universal `ticks`.
    static engine::Clock::UniversalTime UniversalTimeOf(int64_t ticks) {
        return engine::Clock::UniversalTime{FromTicks(ticks)};
    }

    /// The packed, local-marked form of an instant given in universal ticks.
    static int64_t Pack(int64_t universalTicks);
    /// Now, packed (what TimeEnergy is set to).
    static int64_t PackedNow() { return Pack(NowUniversalTicks()); }
    /// The universal ticks of a packed date; nothing for 0 or a value out of range.
    static std::optional<int64_t> UnpackUniversal(int64_t packed);
    /// The device's local wall-clock ticks of a packed date; nothing as UnpackUniversal.
    static std::optional<int64_t> UnpackLocal(int64_t packed);
    /// Seconds from a packed date to now (negative when the clock was set back);
    /// measured in universal time, so a daylight-saving change moves nothing.
    static std::optional<double> SecondsSince(int64_t packed);
    /// A packed date moved by `seconds` (keeps the local mark); nothing when undecodable.
    static std::optional<int64_t> AddSeconds(int64_t packed, double seconds);

private:
    /// Bit-62 ceiling of a packed date's tick field (negative instants wrap below it).
    static constexpr int64_t TICKS_CEILING = static_cast<int64_t>(UNIVERSAL_MARK);

    // The clock's step is one tick, so these conversions are exact.
    static_assert(std::is_same_v<engine::Clock::Duration::period, std::ratio<1, TICKS_PER_SECOND>>);
    static int64_t ToTicks(engine::Clock::Duration d) { return d.count(); }
    static engine::Clock::Duration FromTicks(int64_t ticks) {
        return engine::Clock::Duration{ticks - UNIX_EPOCH_TICKS};
    }
};

}  // namespace game
