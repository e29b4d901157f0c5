// Frame pacing and timings, on a clock the test moves: the pacer keeps the mean
// interval at the target where whole-millisecond sleeps fell short of it, restarts its
// schedule after a late frame, and adds nothing where vsync paced the frame; the
// timings keep a running mean and write one CSV row a frame.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/device/FramePacer.h"
#include "engine/device/FrameTimes.h"

using namespace engine;

namespace {

constexpr double INTERVAL = 1.0 / 60.0;

// Runs `frames` frames that each take `work(i)` seconds, paced by `pacer`, and gives
// the mean interval between frame starts from the second frame on (the first sets the
// schedule going).
template <class Work>
double MeanInterval(FramePacer& pacer, int frames, Work work) {
    double now = 0, firstStart = 0, lastStart = 0;
    for (int i = 0; i < frames; ++i) {
        if (i == 1) firstStart = now;
        lastStart = now;
        now += work(i);
        const double wait = pacer.Wait(now, 0.0);
        EXPECT_GE(wait, 0.0);
        EXPECT_LE(wait, INTERVAL + 1e-12);
        now += wait;
    }
    return (lastStart - firstStart) / (frames - 2);
}

}  // namespace

TEST(FramePacer, HoldsTheTargetRateWhateverEachFrameCosts) {
    for (double cost : {0.001, 0.0049, 0.0123, 0.0166}) {
        SCOPED_TRACE(cost);
        FramePacer pacer(INTERVAL);
        // Uneven costs too: the deadlines, not the costs, set the rate.
        const double mean = MeanInterval(pacer, 600, [cost](int i) { return cost * (i % 3 == 0 ? 0.5 : 1.0); });
        EXPECT_NEAR(mean * 1000.0, INTERVAL * 1000.0, 0.001);
    }
}

TEST(FramePacer, ALateFrameRestartsTheScheduleInsteadOfRacingToCatchUp) {
    FramePacer pacer(INTERVAL);
    double now = 0;
    now += 0.005;
    now += pacer.Wait(now, 0.0);  // on time: waits to the deadline
    now += 0.040;                 // a long frame (loading, a hitch)
    EXPECT_EQ(pacer.Wait(now, 0.0), 0.0);
    now += 0.005;
    // The next frame gets its whole interval from the late one's end, not a short one.
    EXPECT_NEAR(pacer.Wait(now, 0.0), INTERVAL - 0.005, 1e-9);
}

TEST(FramePacer, AddsNothingWhenThePresentWaitedForTheDisplay) {
    FramePacer pacer(INTERVAL);
    EXPECT_EQ(pacer.Wait(0.0166, 0.014), 0.0);
    EXPECT_EQ(pacer.Wait(0.0333, 0.015), 0.0);
    // Vsync stops working (a present that returns at once): the pacer takes over.
    EXPECT_NEAR(pacer.Wait(0.0343, 0.0), INTERVAL - 0.001, 1e-9);
}

TEST(FrameTimes, KeepsARunningMeanAndWritesOneRowAFrame) {
    const std::filesystem::path file =
        std::filesystem::temp_directory_path() / ("qv_frames_" + std::to_string(::getpid()) + ".csv");
    FrameTimes times;
    std::string error;
    ASSERT_TRUE(times.OpenReport(file.string(), error)) << error;
    for (int i = 1; i <= FrameTimes::MEAN_FRAMES + 10; ++i) {
        // The first ten frames are slow; the mean forgets them once MEAN_FRAMES have passed.
        const double f = i <= 10 ? 0.050 : 0.016;
        times.Add(FrameCost{i, f, 0.002, 0.004, 0.001, f - 0.007});
    }
    EXPECT_NEAR(times.Mean().frame, 0.016, 1e-9);
    EXPECT_NEAR(times.Mean().render, 0.004, 1e-9);
    ASSERT_TRUE(times.CloseReport());
    std::ifstream in(file);
    std::string line;
    ASSERT_TRUE(std::getline(in, line));
    EXPECT_EQ(line, FrameTimes::CSV_HEADER);
    ASSERT_TRUE(std::getline(in, line));
    EXPECT_EQ(line, "1,50.000,2.000,4.000,1.000,43.000");
    int rows = 1;
    while (std::getline(in, line)) ++rows;
    EXPECT_EQ(rows, FrameTimes::MEAN_FRAMES + 10);
    std::filesystem::remove(file);

    FrameTimes refused;
    EXPECT_FALSE(refused.OpenReport("/nonexistent/folder/times.csv", error));
    EXPECT_EQ(error, "/nonexistent/folder/times.csv: the frame report cannot be written");
}
