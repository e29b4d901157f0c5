// Time scaling in the frame loop and the range rules of the random generator.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "engine/Engine.h"
#include "engine/core/Random.h"

using namespace engine;

TEST(Time, ScaledClockFollowsTimeScaleUnscaledDoesNot) {
    Engine engine;
    engine.StepFrames(60);
    EXPECT_EQ(Time::frameCount, 60);
    EXPECT_NEAR(Time::time, 1.0f, 1e-4f);
    // The next 60 frames add 60 × 0.1/60 = 0.1 s to the scaled clock, giving 1.1, and a full
    // second to the unscaled one, giving 2.0.
    Time::timeScale = 0.1f;
    engine.StepFrames(60);
    EXPECT_NEAR(Time::time, 1.1f, 1e-4f);
    EXPECT_NEAR(Time::unscaledTime, 2.0f, 1e-4f);
    EXPECT_NEAR(Time::deltaTime, 0.1f / 60.0f, 1e-6f);
    Time::timeScale = 0.0f;
    engine.Step(1.0f / 60.0f);
    EXPECT_EQ(Time::deltaTime, 0.0f);
    engine.Step(5.0f);  // a stall is clamped
    // Read from the unscaled delta because the time scale is still 0 and the scaled delta would be
    // 0 for a step of any length.
    EXPECT_NEAR(Time::unscaledDeltaTime, Time::maximumDeltaTime, 1e-6f);
    Time::timeScale = -3.0f;  // nonsense is clamped to a freeze
    engine.Step(1.0f / 60.0f);
    EXPECT_EQ(Time::deltaTime, 0.0f);
}

TEST(Random, IntegerRangesExcludeTheUpperEnd) {
    // A fixed seed makes the draws repeatable, so the statistical checks cannot fail by chance
    // from one run to the next.
    Random::InitState(7);
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
        int v = Random::Range(0, 4);
        ASSERT_GE(v, 0);
        ASSERT_LT(v, 4);
        seen.insert(v);
    }
    EXPECT_EQ(seen.size(), 4u);
    // An empty range returns its bound instead of dividing by a zero width.
    EXPECT_EQ(Random::Range(5, 5), 5);
    // Reversed bounds give (max, min].
    std::set<int> rev;
    for (int i = 0; i < 500; ++i) rev.insert(Random::Range(5, 2));
    EXPECT_EQ(rev, (std::set<int>{3, 4, 5}));
    // Extreme span does not overflow.
    for (int i = 0; i < 100; ++i) {
        // The width is 2^32 - 1, which does not fit in an int.
        int v = Random::Range(INT32_MIN, INT32_MAX);
        ASSERT_LT(v, INT32_MAX);
    }
}

TEST(Random, FloatRangesIncludeBothEndsAndSeedReplays) {
    Random::InitState(99);
    float lo = 1, hi = 0;
    for (int i = 0; i < 20000; ++i) {
        float v = Random::Range(-0.5f, 0.5f);
        ASSERT_GE(v, -0.5f);
        ASSERT_LE(v, 0.5f);
        lo = std::min(lo, v);
        hi = std::max(hi, v);
    }
    // Each margin of 0.01 is 1% of the span, so about 200 of the 20000 draws should fall in it.
    EXPECT_LT(lo, -0.49f);
    EXPECT_GT(hi, 0.49f);
    EXPECT_EQ(Random::Range(2.0f, 2.0f), 2.0f);

    Random::InitState(1234);
    std::vector<uint32_t> a;
    for (int i = 0; i < 10; ++i) a.push_back(Random::NextUInt());
    Random::InitState(1234);
    for (int i = 0; i < 10; ++i) EXPECT_EQ(Random::NextUInt(), a[static_cast<size_t>(i)]);
}

TEST(Random, PercentRollIsUniform) {
    // "a percent roll draws an integer from 0 to 99": each bucket near 1 %.
    Random::InitState(5);
    std::map<int, int> counts;
    const int n = 100000;
    for (int i = 0; i < n; ++i) ++counts[Random::Range(0, 100)];
    // Must come before the loop, which visits just the values that were drawn and would not notice
    // a missing one.
    ASSERT_EQ(counts.size(), 100u);
    // The expected count is 1000 with a standard deviation of about 31, so a tolerance of 200
    // leaves room for chance but catches a skewed generator.
    for (auto& [v, c] : counts) EXPECT_NEAR(c, n / 100, 200) << v;
}
