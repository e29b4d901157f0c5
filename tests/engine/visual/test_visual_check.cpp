// The visual check: a small scene built from a template with every kind of thing the
// presentation layer draws — sprites with sorting and rotation, an additive shield, a
// scrolling beam, an explosion's particles, a skeleton mid-animation, an interface
// panel with a 9-sliced image, a radial fill, rich text and a button — rendered with
// the software renderer into an output wider than 9:16, written to PNG and checked
// where it matters. The PNG is printed so a person can look at it.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <functional>

#include "engine/Engine.h"
#include "engine/assets/Templates.h"
#include "engine/render/SdlRenderBackend.h"
#include "support/ScreenProbe.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

using test_support::Near;
using test_support::Rgb;
using test_support::Split;

class VisualCheck : public ::testing::Test {
protected:
    void SetUp() override {
        EngineConfig config;
        config.resourceRoots = {(fs::path(__FILE__).parent_path() / "fixtures").string(), QUORVEX_ASSETS_DIR};
        engine = std::make_unique<Engine>(config);
        auto backend = std::make_unique<SdlRenderBackend>(900, 1280);
        sdl = backend.get();
        engine->render().SetBackend(std::move(backend));
        scene = InstantiateTemplate("templates/check_scene");
        ASSERT_NE(scene, nullptr);
        engine->StepFrames(24);  // 0.4 s: the explosion is spreading, the drone mid-hover
        shot = test_support::ShotPath("visual_check.png");
        ASSERT_TRUE(engine->render().SaveScreenshot(shot));
        std::printf("visual check written to %s\n", shot.c_str());
    }
    // Pixel of the 720 × 1280 game view (it sits 90 px in from the left).
    Rgb At(int x, int y) { return Split(sdl->ReadPixel(90 + x, y)); }
    // Pixels of a view rectangle satisfying a predicate.
    int Count(int x0, int y0, int w, int h, const std::function<bool(Rgb)>& pred) {
        return test_support::CountPixels(
            x0, y0, w, h, [this](int x, int y) { return At(x, y); }, pred);
    }
    std::unique_ptr<Engine> engine;
    SdlRenderBackend* sdl = nullptr;
    GameObject* scene = nullptr;
    std::string shot;
};

}  // namespace

TEST_F(VisualCheck, SceneShowsEveryElementInOrder) {
    // Letterbox: black bars on both sides of the 9:16 view, the camera's colour inside.
    EXPECT_EQ(sdl->ReadPixel(10, 640), 0x000000u);
    EXPECT_EQ(sdl->ReadPixel(895, 200), 0x000000u);
    EXPECT_TRUE(Near(At(20, 60), {0x06, 0x0a, 0x18}, 2));

    // Not blank: many distinct bright pixels across the frame.
    EXPECT_GT(Count(0, 0, 720, 1280, [](Rgb c) { return c.r + c.g + c.b > 300; }), 20000);

    // Sprites: the straight bullet's white core at world (-0.8, 0.2); a rotated one is
    // still a cyan streak around its position.
    EXPECT_GT(Count(278, 610, 4, 20, [](Rgb c) { return c.r > 200 && c.g > 220 && c.b > 220; }), 40);
    EXPECT_GT(Count(222, 567, 16, 26, [](Rgb c) { return c.b > 200 && c.g > 150 && c.r < 190; }), 60);

    // Draw order: the enemy (order 1) covers the tinted one behind it (order 0), so its
    // white-hot core shows at its centre; its shield is added on top and brightens the hull.
    EXPECT_GT(Count(355, 275, 10, 10, [](Rgb c) { return c.r > 230 && c.g > 200; }), 60);
    EXPECT_GT(Count(300, 240, 120, 80, [](Rgb c) { return c.r > 150 && c.g < 120; }), 300) << "magenta hull";

    // The beam: a bright vertical band along x = 360.
    EXPECT_GT(Count(356, 500, 8, 300, [](Rgb c) { return c.b > 230 && c.g > 200; }), 1500);

    // Particles: warm sparks spread around world (1.9, 2.3).
    EXPECT_GT(Count(480, 330, 140, 140, [](Rgb c) { return c.r > 180 && c.g > 80 && c.b < 150; }), 150);

    // The skeleton mid-animation: the drone's cyan eye and its pale blades near (-2.2, -1.8).
    EXPECT_GT(Count(120, 760, 60, 80, [](Rgb c) { return c.r < 90 && c.g > 180 && c.b > 220; }), 80);
    EXPECT_GT(Count(80, 700, 140, 120, [](Rgb c) { return c.r > 200 && c.g > 220 && c.b > 235; }), 150);

    // The panel (9-sliced, dark glass with a cyan rim) across the bottom.
    EXPECT_TRUE(Near(At(300, 1075), {0x0b, 0x1a, 0x3a}, 14));
    EXPECT_GT(Count(30, 960, 6, 260, [](Rgb c) { return c.g > 160 && c.b > 200 && c.r < 120; }), 200) << "left rim";

    // Rich text: the pale score label and its gold number.
    EXPECT_GT(Count(70, 976, 400, 40, [](Rgb c) { return Near(c, {0xe6, 0xf4, 0xff}, 30); }), 150);
    EXPECT_GT(Count(70, 976, 400, 40, [](Rgb c) { return Near(c, {0xff, 0xd2, 0x4a}, 40); }), 100);

    // The radial fill: about 65 % of the ring is drawn.
    int drawn = 0, samples = 180;
    const float cx = 585, cy = 1035, radius = 53.6f;
    for (int i = 0; i < samples; ++i) {
        float a = static_cast<float>(i) / samples * 6.2831853f;
        Rgb c = At(static_cast<int>(std::lround(cx + radius * std::cos(a))),
                   static_cast<int>(std::lround(cy + radius * std::sin(a))));
        drawn += (c.r > 200 && c.g > 150) ? 1 : 0;
    }
    EXPECT_NEAR(static_cast<float>(drawn) / samples, 0.65f, 0.06f);

    // The button: blue body and its white label.
    EXPECT_GT(Count(220, 1130, 280, 60, [](Rgb c) { return c.b > 200 && c.r < 80 && c.g > 90 && c.g < 150; }), 4000);
    EXPECT_GT(Count(300, 1135, 120, 50, [](Rgb c) { return c.r > 235 && c.g > 235 && c.b > 235; }), 300);
}
