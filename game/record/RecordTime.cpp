#include "game/record/RecordTime.h"

#include <cmath>

namespace game {
namespace {

bool InRange(int64_t ticks) { return ticks >= 0 && ticks <= RecordTime::MAX_TICKS; }

std::chrono::seconds OffsetAtUniversalTicks(int64_t universalTicks) {
    return engine::Clock::UtcOffsetAt(RecordTime::UniversalTimeOf(universalTicks));
}

constexpr int64_t SecondsToTicks(std::chrono::seconds s) { return s.count() * RecordTime::TICKS_PER_SECOND; }

}  // namespace

int64_t RecordTime::Pack(int64_t universalTicks) {
    // A local time early on 0001-01-01 east of universal time has negative universal
    // ticks; they wrap below the ceiling, as the packed form has always done.
    int64_t stored = universalTicks < 0 ? universalTicks + TICKS_CEILING : universalTicks;
    return static_cast<int64_t>(static_cast<uint64_t>(stored) | LOCAL_MARK);
}

std::optional<int64_t> RecordTime::UnpackUniversal(int64_t packed) {
    if (packed == 0) return std::nullopt;
    const uint64_t bits = static_cast<uint64_t>(packed);
    int64_t ticks = static_cast<int64_t>(bits & TICKS_MASK);
    if (bits & LOCAL_MARK) {
        if (ticks > TICKS_CEILING - TICKS_PER_DAY) ticks -= TICKS_CEILING;
        const int64_t local = ticks + SecondsToTicks(OffsetAtUniversalTicks(ticks));
        if (!InRange(local)) return std::nullopt;
        return ticks;
    }
    if (bits & UNIVERSAL_MARK) {
        if (!InRange(ticks)) return std::nullopt;
        return ticks;
    }
    // A plain tick count is a local wall-clock time; its offset is found at the
    // instant it names (close enough everywhere but inside a daylight-saving jump).
    if (!InRange(ticks)) return std::nullopt;
    return ticks - SecondsToTicks(OffsetAtUniversalTicks(ticks));
}

std::optional<int64_t> RecordTime::UnpackLocal(int64_t packed) {
    const uint64_t bits = static_cast<uint64_t>(packed);
    if (packed != 0 && !(bits & (LOCAL_MARK | UNIVERSAL_MARK))) {
        const int64_t ticks = static_cast<int64_t>(bits);
        return InRange(ticks) ? std::optional<int64_t>(ticks) : std::nullopt;
    }
    const auto universal = UnpackUniversal(packed);
    if (!universal) return std::nullopt;
    const int64_t local = *universal + SecondsToTicks(OffsetAtUniversalTicks(*universal));
    if (!InRange(local)) return std::nullopt;
    return local;
}

std::optional<double> RecordTime::SecondsSince(int64_t packed) {
    const auto universal = UnpackUniversal(packed);
    if (!universal) return std::nullopt;
    return static_cast<double>(NowUniversalTicks() - *universal) / TICKS_PER_SECOND;
}

std::optional<int64_t> RecordTime::AddSeconds(int64_t packed, double seconds) {
    const auto universal = UnpackUniversal(packed);
    if (!universal || !std::isfinite(seconds)) return std::nullopt;
    const double delta = seconds * TICKS_PER_SECOND;
    if (std::abs(delta) > static_cast<double>(MAX_TICKS)) return std::nullopt;
    const int64_t moved = *universal + std::llround(delta);
    if (!InRange(moved)) return std::nullopt;
    return Pack(moved);
}

}  // namespace game
