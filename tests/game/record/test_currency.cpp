// Adding to a count of the record saturates: no amount, and no count however close to the
// top or the bottom, wraps into a number the game would then save.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstdint>

#include "game/record/Currency.h"

namespace {

using game::Currency;

TEST(Currency, AddingSaturatesAtZeroAndAtTheLargestCount) {
    const struct {
        int32_t count;
        int64_t amount;
        int32_t after;
        int64_t added;
    } cases[] = {
        {500, 250, 750, 250},
        {INT_MAX - 10, 1'000, INT_MAX, 10},
        {INT_MAX, INT64_MAX, INT_MAX, 0},
        {100, -30, 70, -30},
        {100, -1'000, 0, -100},
        {0, INT64_MIN, 0, 0},
        {INT_MAX, INT64_MIN, 0, -int64_t{INT_MAX}},
        {-40, 10, 0, 40},  // a count already below zero comes back to it
    };
    for (const auto& c : cases) {
        int32_t count = c.count;
        EXPECT_EQ(Currency::Add(count, c.amount), c.added) << c.count << " + " << c.amount;
        EXPECT_EQ(count, c.after) << c.count << " + " << c.amount;
    }
}

TEST(Currency, AFractionalTotalBecomesAWholeCountWithinRange) {
    EXPECT_EQ(Currency::Whole(1234.9), 1234);
    EXPECT_EQ(Currency::Whole(-5.0), 0);
    EXPECT_EQ(Currency::Whole(std::nan("")), 0);
    EXPECT_EQ(Currency::Whole(1e30), INT_MAX);
    EXPECT_EQ(Currency::Whole(INFINITY), INT_MAX);
}

}  // namespace
