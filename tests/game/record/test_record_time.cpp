// The record's time values: local ticks since year 1, and the packed (negative) form
// of TimeEnergy, decoded in the device's zone. "Now" and the zone are pinned.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

#include "engine/device/Clock.h"
#include "game/record/RecordTime.h"

namespace {

using namespace std::chrono;
using engine::Clock;
using game::RecordTime;

constexpr int64_t TICKS_2024 = 638'396'640'000'000'000;  // 2024-01-01 00:00
constexpr int64_t HOUR = 3600 * RecordTime::TICKS_PER_SECOND;

class PinnedClock : public ::testing::Test {
protected:
    void TearDown() override { Clock::Unpin(); }
    static void Pin(sys_seconds universal, hours offset) {
        Clock::PinNow(universal);
        Clock::PinUtcOffset(offset);
    }
};

TEST_F(PinnedClock, TicksCountFromYearOneInLocalAndUniversalTime) {
    EXPECT_EQ(RecordTime::UniversalTicks(Clock::UniversalTime{sys_days{1970y / 1 / 1}}), RecordTime::UNIX_EPOCH_TICKS);
    EXPECT_EQ(RecordTime::UniversalTicks(Clock::UniversalTime{sys_days{2024y / 1 / 1}}), TICKS_2024);
    EXPECT_EQ(RecordTime::LocalTicks(Clock::LocalTime{local_days{1y / 1 / 1}}), 0);
    EXPECT_EQ(RecordTime::LocalTicks(Clock::LocalTime{local_days{9999y / 12 / 31} + days{1}}) - 1,
              RecordTime::MAX_TICKS);

    Pin(sys_days{2024y / 1 / 1} + hours{20}, hours{7});
    EXPECT_EQ(RecordTime::NowUniversalTicks(), TICKS_2024 + 20 * HOUR);
    EXPECT_EQ(RecordTime::NowLocalTicks(), TICKS_2024 + 27 * HOUR) << "local time is already the next day";
    EXPECT_EQ(year_month_day{floor<days>(RecordTime::LocalTimeOf(RecordTime::NowLocalTicks()))}, 2024y / 1 / 2);
    Clock::Advance(seconds{90});
    EXPECT_EQ(RecordTime::NowUniversalTicks(), TICKS_2024 + 20 * HOUR + 90 * RecordTime::TICKS_PER_SECOND);
}

TEST_F(PinnedClock, TimeEnergyIsUniversalTicksWithTheLocalMark) {
    Pin(sys_days{2024y / 1 / 1}, hours{7});
    const int64_t packed = RecordTime::PackedNow();
    EXPECT_EQ(packed, -8'584'975'396'854'775'808) << "2024-01-01 00:00 universal, marked local";
    EXPECT_LT(packed, 0);
    EXPECT_EQ(RecordTime::UnpackUniversal(packed), TICKS_2024);
    EXPECT_EQ(RecordTime::UnpackLocal(packed), TICKS_2024 + 7 * HOUR);
    Clock::PinUtcOffset(hours{-5});
    EXPECT_EQ(RecordTime::UnpackLocal(packed), TICKS_2024 - 5 * HOUR) << "decoded in the device's current zone";
}

TEST_F(PinnedClock, UnpackingEveryKindOfStoredValue) {
    Pin(sys_days{2024y / 6 / 1}, hours{2});
    struct Case {
        const char* what;
        int64_t packed;
        std::optional<int64_t> universal, local;
    };
    const int64_t universalMarked =
        static_cast<int64_t>(static_cast<uint64_t>(TICKS_2024) | RecordTime::UNIVERSAL_MARK);
    const Case cases[] = {
        {"unset", 0, std::nullopt, std::nullopt},
        {"local mark", RecordTime::Pack(TICKS_2024), TICKS_2024, TICKS_2024 + 2 * HOUR},
        {"universal mark", universalMarked, TICKS_2024, TICKS_2024 + 2 * HOUR},
        {"plain local ticks", TICKS_2024, TICKS_2024 - 2 * HOUR, TICKS_2024},
        {"year 1, east of universal time", RecordTime::Pack(-HOUR), -HOUR, HOUR},
        {"beyond year 9999", static_cast<int64_t>(0x3000'0000'0000'0000ULL | RecordTime::LOCAL_MARK), std::nullopt,
         std::nullopt},
        {"plain, beyond year 9999", 0x3FFF'FFFF'FFFF'FFFF, std::nullopt, std::nullopt},
        {"universal mark, beyond year 9999",
         static_cast<int64_t>(0x3FFF'FFFF'FFFF'FFFFULL | RecordTime::UNIVERSAL_MARK), std::nullopt, std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(RecordTime::UnpackUniversal(c.packed), c.universal) << c.what;
        EXPECT_EQ(RecordTime::UnpackLocal(c.packed), c.local) << c.what;
    }
}

TEST_F(PinnedClock, PackingRoundTripsAcrossTheCalendarAndZones) {
    const int64_t instants[] = {HOUR * 15, TICKS_2024, RecordTime::UNIX_EPOCH_TICKS + 1,
                                RecordTime::MAX_TICKS - 15 * HOUR};
    for (int offset : {-12, -5, 0, 7, 14}) {
        Clock::PinUtcOffset(hours{offset});
        for (int64_t t : instants) {
            const int64_t packed = RecordTime::Pack(t);
            EXPECT_LT(packed, 0);
            EXPECT_EQ(RecordTime::UnpackUniversal(packed), t) << offset;
            EXPECT_EQ(RecordTime::UnpackLocal(packed), t + offset * HOUR) << offset;
        }
    }
}

TEST_F(PinnedClock, ElapsedTimeAndMovingAPackedDate) {
    Pin(sys_days{2024y / 3 / 10} + hours{12}, hours{7});
    const int64_t fiftyMinutesAgo =
        RecordTime::Pack(RecordTime::NowUniversalTicks() - 50 * 60 * RecordTime::TICKS_PER_SECOND);
    EXPECT_DOUBLE_EQ(*RecordTime::SecondsSince(fiftyMinutesAgo), 3000.0);
    const auto moved = RecordTime::AddSeconds(fiftyMinutesAgo, 2 * 1200);
    ASSERT_TRUE(moved.has_value());
    EXPECT_LT(*moved, 0) << "still marked local";
    EXPECT_DOUBLE_EQ(*RecordTime::SecondsSince(*moved), 600.0);

    Clock::Advance(-hours{2});  // the device clock set back
    EXPECT_DOUBLE_EQ(*RecordTime::SecondsSince(fiftyMinutesAgo), 3000.0 - 7200.0);

    EXPECT_EQ(RecordTime::SecondsSince(0), std::nullopt) << "an unset date is not decoded";
    EXPECT_EQ(RecordTime::AddSeconds(0, 60), std::nullopt);
    EXPECT_EQ(RecordTime::AddSeconds(fiftyMinutesAgo, 1e300), std::nullopt);
    EXPECT_EQ(RecordTime::AddSeconds(RecordTime::Pack(RecordTime::MAX_TICKS), 1), std::nullopt);
}

// The zone's own rules apply when nothing is pinned: daylight saving changes the offset.
class SystemZone : public ::testing::Test {
protected:
    void SetUp() override {
        if (const char* tz = std::getenv("TZ")) _previous = tz;
        setenv("TZ", "America/New_York", 1);
        tzset();
        Clock::Unpin();
    }
    void TearDown() override {
        Clock::Unpin();
        if (_previous)
            setenv("TZ", _previous->c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }
    std::optional<std::string> _previous;
};

TEST_F(SystemZone, TheOffsetFollowsDaylightSaving) {
    EXPECT_EQ(Clock::UtcOffsetAt(Clock::UniversalTime{sys_days{2024y / 1 / 15}}), hours{-5});
    EXPECT_EQ(Clock::UtcOffsetAt(Clock::UniversalTime{sys_days{2024y / 7 / 15}}), hours{-4});
    const int64_t winter = RecordTime::Pack(RecordTime::UniversalTicks(Clock::UniversalTime{sys_days{2024y / 1 / 15}}));
    EXPECT_EQ(RecordTime::UnpackLocal(winter),
              RecordTime::LocalTicks(Clock::LocalTime{local_days{2024y / 1 / 14} + hours{19}}));
    Clock::PinNow(Clock::UniversalTime{sys_days{2024y / 7 / 15} + hours{3}});  // the zone stays the system's
    EXPECT_EQ(Clock::LocalNow(), Clock::LocalTime{local_days{2024y / 7 / 14} + hours{23}});
}

}  // namespace
