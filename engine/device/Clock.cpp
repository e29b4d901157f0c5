/*
 * Answers for now and the zone offset from two independent pins that override the system, so a
 * pinned instant can still follow the system's zone rules.
 */
#include "engine/device/Clock.h"

#include <ctime>

namespace engine {

Clock::UniversalTime Clock::UniversalNow() {
    return s_now ? *s_now : std::chrono::floor<Duration>(std::chrono::system_clock::now());
}

std::chrono::seconds Clock::UtcOffsetAt(UniversalTime t) {
    if (s_offset) return *s_offset;
    // The C library knows the zone's rules (daylight saving included) for any instant.
    const std::time_t seconds =
        static_cast<std::time_t>(std::chrono::floor<std::chrono::seconds>(t).time_since_epoch().count());
    std::tm local{};
    // A failed conversion counts as offset zero, so local time then equals universal time.
    if (!localtime_r(&seconds, &local)) return std::chrono::seconds{0};
    return std::chrono::seconds{local.tm_gmtoff};
}

void Clock::PinNow(UniversalTime t) { s_now = t; }

void Clock::Advance(Duration d) {
    if (s_now) *s_now += d;
}

void Clock::PinUtcOffset(std::chrono::seconds offset) { s_offset = offset; }

void Clock::Unpin() {
    s_now.reset();
    s_offset.reset();
}

}  // namespace engine
