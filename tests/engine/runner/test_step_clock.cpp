// The windowed loop's steps: real time in, whole fixed steps out — a display at any
// rate plays the match at its one speed, a stall slows it rather than making it race,
// a fast display waits, and the viewer's speeds and pause multiply or stop the clock.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/device/StepClock.h"

namespace {

constexpr double STEP = 1.0 / 60.0;

// Frames at a fixed interval for `seconds`: the steps run and the most in one frame.
struct Tally {
    int steps = 0, most = 0, frames = 0;
};
Tally Frames(engine::StepClock& clock, double& now, double interval, double seconds, double speed = 1.0) {
    Tally r;
    for (const double end = now + seconds; now < end - 1e-9;) {
        now += interval;
        const int n = clock.Advance(now, speed);
        r.steps += n;
        r.most = std::max(r.most, n);
        ++r.frames;
    }
    return r;
}

TEST(StepClock, AnyDisplayRatePlaysTheSameStepsPerSecond) {
    struct Case {
        double hz;
        int most;  // the most steps one frame runs
    };
    const Case cases[] = {{60.0, 1}, {30.0, 2}, {24.0, 3}, {144.0, 1}, {59.0, 2}};
    for (const Case& c : cases) {
        double now = 0;
        engine::StepClock clock(STEP, now);
        EXPECT_EQ(clock.Advance(now), 1);  // the first frame's step is due at once
        const Tally r = Frames(clock, now, 1.0 / c.hz, 10.0);
        // 10 s of real time is 600 steps more.
        EXPECT_NEAR(r.steps, 600, 1) << c.hz << " Hz";
        EXPECT_EQ(r.most, c.most) << c.hz << " Hz";
    }
}

TEST(StepClock, AFastDisplayWaitsForTheNextStep) {
    double now = 0;
    engine::StepClock clock(STEP, now);
    EXPECT_EQ(clock.Due(now), 0.0);  // the first step at once
    EXPECT_EQ(clock.Advance(now), 1);
    now += 0.004;  // a 250 Hz display's frame
    EXPECT_NEAR(clock.Due(now), STEP - 0.004, 1e-9);
    now += clock.Due(now);
    EXPECT_EQ(clock.Advance(now), 1);
    EXPECT_GT(clock.Due(now), 0.0);
}

TEST(StepClock, AStallIsNotMadeUpFor) {
    double now = 0;
    engine::StepClock clock(STEP, now);
    clock.Advance(now);
    now += 2.0;  // the window was dragged for two seconds
    EXPECT_EQ(clock.Advance(now), engine::StepClock::MAX_CATCH_UP);
    // Afterwards one step a frame again, not the rest of the backlog.
    now += STEP;
    EXPECT_EQ(clock.Advance(now), 1);
}

TEST(StepClock, SpeedMultipliesTimeAndAPauseSkipsIt) {
    for (double speed : {2.0, 4.0}) {
        double now = 0;
        engine::StepClock clock(STEP, now);
        clock.Advance(now, speed);
        const Tally r = Frames(clock, now, STEP, 5.0, speed);
        EXPECT_NEAR(r.steps, 300 * speed, 1) << speed;
        EXPECT_LE(r.most, engine::StepClock::MaxSteps(speed));
    }
    double now = 0;
    engine::StepClock clock(STEP, now);
    clock.Advance(now);
    now += 3.0;
    clock.Skip(now);  // paused for three seconds
    now += STEP;
    EXPECT_EQ(clock.Advance(now), 1);
}

}  // namespace
