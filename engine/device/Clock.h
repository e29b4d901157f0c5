// The device's clocks: universal time now, and the local zone's offset from it, which
// together give local wall-clock time. Everything that reads "now" for the saved
// record, the daily cycle, energy or the region check asks here, so tests (and tools
// that replay a day) can pin the instant and the zone in one place.
//
// What must stay true: LocalNow() == UniversalNow() + UtcOffsetAt(UniversalNow()); with
// nothing pinned both follow the system clock and the system's zone rules (daylight
// saving included); a pinned instant stands still until moved.
#pragma once

#include <chrono>
#include <cstdint>
#include <optional>

namespace engine {

class Clock {
public:
    /// Steps of 100 ns: as fine as device clocks agree on, and wide enough (about
    /// 29 000 years either side of 1970) for every date from year 1 to 9999.
    using Duration = std::chrono::duration<int64_t, std::ratio<1, 10'000'000>>;
    /// A universal instant.
    using UniversalTime = std::chrono::time_point<std::chrono::system_clock, Duration>;
    /// A local wall-clock instant (the local calendar's date and time of day).
    using LocalTime = std::chrono::local_time<Duration>;

    /// Universal time now (the pinned instant while one is pinned).
    static UniversalTime UniversalNow();
    /// Local wall-clock time now.
    static LocalTime LocalNow() { return ToLocal(UniversalNow()); }
    /// Local time minus universal time at `t` (the pinned offset while one is pinned).
    static std::chrono::seconds UtcOffsetAt(UniversalTime t);
    /// The local wall-clock time of the universal instant `t`.
    static LocalTime ToLocal(UniversalTime t) { return LocalTime{t.time_since_epoch() + UtcOffsetAt(t)}; }

    /// Pins "now" to the universal instant `t` (tests, replays).
    static void PinNow(UniversalTime t);
    /// Moves a pinned "now" forward by `d` (no effect when not pinned).
    static void Advance(Duration d);
    /// Pins the local zone to a fixed offset from universal time.
    static void PinUtcOffset(std::chrono::seconds offset);
    /// Back to the system clock and zone.
    static void Unpin();
    /// True while "now" is pinned.
    static bool nowPinned() { return s_now.has_value(); }

private:
    static inline std::optional<UniversalTime> s_now;
    static inline std::optional<std::chrono::seconds> s_offset;
};

}  // namespace engine
