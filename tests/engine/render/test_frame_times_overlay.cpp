// The timing overlay: hidden it draws nothing; shown it draws its panel and its text,
// which reads the running means of the frame times.
#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/device/FrameTimes.h"
#include "engine/render/FrameTimesOverlay.h"

using namespace engine;

TEST(FrameTimesOverlay, DrawsOnlyWhenShownAndSaysTheMeans) {
    Engine engine;
    engine.render().SetBackend(std::make_unique<NullRenderBackend>(720, 1280));
    FrameTimes times;
    for (int i = 1; i <= 10; ++i) times.Add(FrameCost{i, 0.020, 0.004, 0.003, 0.002, 0.011});
    FrameTimesOverlay overlay(engine.render(), times);
    engine.Step(1 / 60.f);
    EXPECT_EQ(engine.render().backend().stats().geometryBatches, 0);
    EXPECT_EQ(engine.render().backend().stats().sprites, 0);
    overlay.SetVisible(true);
    engine.Step(1 / 60.f);
    EXPECT_EQ(engine.render().backend().stats().geometryBatches, 1) << "its panel";
    EXPECT_GT(engine.render().backend().stats().sprites, 20) << "its glyphs (DejaVu is installed with the fonts)";
    const std::string text = overlay.Text();
    for (const char* part :
         {"50.0 fps", "frame    20.00 ms", "sim       4.00 ms", "render    3.00 ms", "present   2.00 ms"})
        EXPECT_NE(text.find(part), std::string::npos) << part << " in\n" << text;
}
