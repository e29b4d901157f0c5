// A turned interface element (a wiggling chest, a spinning reward icon) draws turned,
// not as its bounding box.
#include "UiFixture.h"
#include "engine/render/SdlRenderBackend.h"

using namespace engine;

namespace {

class RotatedImage : public uitest::UiFixture {};

}  // namespace

TEST_F(RotatedImage, QuarterTurnMakesAWideBarTall) {
    auto backend = std::make_unique<SdlRenderBackend>(720, 1280);
    SdlRenderBackend* sdl = backend.get();
    engine.render().SetBackend(std::move(backend));
    Image* bar = Panel("Bar", nullptr, {300, 40});
    bar->color = Color::FromHex(0xFF2040);
    Frame();
    // Unturned: wide across the centre.
    EXPECT_EQ(sdl->ReadPixel(360 + 120, 640), 0xFF2040u);
    EXPECT_EQ(sdl->ReadPixel(360, 640 - 120), 0x000000u);
    bar->transform()->SetLocalEulerAngles({0, 0, 90});
    Frame();
    EXPECT_EQ(sdl->ReadPixel(360, 640 - 120), 0xFF2040u) << "now tall";
    EXPECT_EQ(sdl->ReadPixel(360 + 120, 640), 0x000000u) << "and no longer wide";
    // 45°: the corners of the bounding box stay empty.
    bar->transform()->SetLocalEulerAngles({0, 0, 45});
    Frame();
    EXPECT_EQ(sdl->ReadPixel(360 + 100, 640 - 100), 0xFF2040u);
    EXPECT_EQ(sdl->ReadPixel(360 + 100, 640 + 100), 0x000000u);
}
