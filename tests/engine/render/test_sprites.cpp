// The world render path: cameras, sprite placement, sorting, blending, the
// pre-rotated frame cache and the letterboxed game view, checked on real pixels.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/SdlRenderBackend.h"
#include "engine/render/SortingLayers.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"

using namespace engine;

namespace {

// The caller owns the surface and must free it. SDL_FillRect takes a pixel in the surface's own
// format, so with ARGB8888 the value can be passed unconverted.
SDL_Surface* Solid(int w, int h, uint32_t argb) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_FillRect(s, nullptr, argb);
    return s;
}

// Draws through a real engine into a 720 × 1280 software output. Add places plain squares, Pixel
// runs a frame and reads from it, and PixelNow reads again from the frame already drawn.
class RenderTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto backend = std::make_unique<SdlRenderBackend>(720, 1280);
        sdl = backend.get();
        engine.render().SetBackend(std::move(backend));
        auto* cam = GameObject::Create("Camera");
        cam->tag = "MainCamera";
        camera = cam->AddComponent<Camera>();
        camera->backgroundColor = Color::FromHex(0x101830);
    }
    // Makes a square of px pixels with its pivot in the centre, so pos is the middle of the
    // picture. At scale 1 and the camera's 100 px per unit, px = 100 covers one world unit.
    SpriteRenderer* Add(const std::string& name, uint32_t argb, int px, Vector3 pos, int order = 0) {
        SDL_Surface* s = Solid(px, px, argb);
        Sprite* sprite = atlas.Add(s, name, {0.5f, 0.5f}, 1.0f, {});
        SDL_FreeSurface(s);
        auto* go = GameObject::Create(name);
        go->transform()->SetPosition(pos);
        auto* r = go->AddComponent<SpriteRenderer>();
        r->sprite = sprite;
        r->sortingOrder = order;
        return r;
    }
    // Pixel of the output, top-left origin, as 0xRRGGBB.
    uint32_t Pixel(int x, int y) {
        // Changes to objects show up only after a step. To check several pixels of one picture,
        // call this once and PixelNow for the rest.
        engine.Step(1.0f / 60.0f);
        return PixelNow(x, y);
    }
    uint32_t PixelNow(int x, int y) { return sdl->ReadPixel(x, y); }
    Engine engine;
    SdlRenderBackend* sdl = nullptr;
    Camera* camera = nullptr;
    SpriteAtlas atlas;
};

}  // namespace

TEST_F(RenderTest, SpritesLandWhereTheCameraSaysAndSortByOrder) {
    // World (0, 0) is the centre of the 720 × 1280 output; 100 px per unit.
    Add("red", 0xFFFF0000, 100, {0, 0, 0}, 0);
    Add("green", 0xFF00FF00, 100, {0.5f, 0, 0}, 1);  // overlaps red's right half, drawn on top
    Add("blue", 0xFF0000FF, 50, {-2, 3, 0}, 0);
    // Red covers x 310 to 410 and green 360 to 460. At 330 there is only red; at 390 both are
    // present and green has the higher order.
    EXPECT_EQ(Pixel(360 - 30, 640), 0xFF0000u);
    EXPECT_EQ(PixelNow(360 + 30, 640), 0x00FF00u);
    EXPECT_EQ(PixelNow(360 - 200, 640 - 300), 0x0000FFu) << "world y up is output y down";
    EXPECT_EQ(PixelNow(10, 10), 0x101830u) << "the camera clears to its background colour";
}

TEST_F(RenderTest, SortingLayerBeatsOrderAndHierarchyBreaksTies) {
    // Listed from back to front. The layer is compared before the order, so "back" stays under
    // "mid" although its order is 100 against -5.
    SortingLayers::Set({"Background", "Default", "Front"});
    auto* back = Add("back", 0xFFFF0000, 100, {0, 0, 0}, 100);
    back->sortingLayerName = "Background";
    Add("mid", 0xFF00FF00, 100, {0, 0, 0}, -5);
    EXPECT_EQ(Pixel(360, 640), 0x00FF00u);
    auto* front = Add("front", 0xFF0000FF, 100, {0, 0, 0}, -100);
    front->sortingLayerName = "Front";
    EXPECT_EQ(Pixel(360, 640), 0x0000FFu);
    // Same layer and order: the later object in the hierarchy is drawn on top.
    front->sortingLayerName = "Default";
    front->sortingOrder = -5;
    EXPECT_EQ(Pixel(360, 640), 0x0000FFu);
    front->transform()->SetParent(nullptr);
    // The layer list is static and outlives this test's engine, so the extra layers are taken out
    // again for the tests that follow.
    SortingLayers::Set({"Default"});
}

TEST_F(RenderTest, AdditiveBlendingAndTint) {
    auto* a = Add("a", 0xFF800000, 100, {0, 0, 0});
    auto* b = Add("b", 0xFF008000, 100, {0, 0, 0}, 1);
    // Adding keeps the red below and gives 0x80 in both channels. Plain blending of an opaque
    // sprite would have left no red.
    b->material = SpriteMaterial::Additive;
    uint32_t p = Pixel(360, 640);
    EXPECT_NEAR(static_cast<int>((p >> 16) & 0xFF), 0x80, 2);
    EXPECT_NEAR(static_cast<int>((p >> 8) & 0xFF), 0x80, 2);
    // With the green sprite gone, the pixel shows the tinted one over the background alone.
    b->SetEnabled(false);
    a->color = Color(1, 1, 1, 0.5f);
    p = Pixel(360, 640);
    // Half of 0x80 red over the 0x101830 background.
    EXPECT_NEAR(static_cast<int>((p >> 16) & 0xFF), (0x80 + 0x10) / 2, 3);
}

TEST_F(RenderTest, RotatedSpritesUsePreRotatedFramesOnceStable) {
    auto* r = Add("bar", 0xFFFFFFFF, 40, {0, 0, 0});
    r->transform()->SetLocalScale({3, 0.25f, 1});     // a 120 × 10 bar
    r->transform()->SetLocalEulerAngles({0, 0, 90});  // now vertical
    for (int i = 0; i < 5; ++i) engine.Step(1.0f / 60.0f);
    EXPECT_EQ(sdl->stats().sprites, 1);
    EXPECT_EQ(sdl->stats().spritesFromCache, 1);
    EXPECT_EQ(PixelNow(360, 640 - 50), 0xFFFFFFu) << "vertical after a 90° turn";
    EXPECT_EQ(PixelNow(360 + 40, 640), 0x101830u);
    // The same picture without the cache.
    sdl->SetRotationCache(false);
    EXPECT_EQ(Pixel(360, 640 - 50), 0xFFFFFFu);
    EXPECT_EQ(sdl->stats().spritesFromCache, 0);
}

TEST_F(RenderTest, GameViewIsLetterboxedOnOtherShapes) {
    auto square = std::make_unique<SdlRenderBackend>(1000, 1000);
    // The new backend takes the place of the one from SetUp, so sdl has to follow it before a
    // pixel is read.
    sdl = square.get();
    engine.render().SetBackend(std::move(square));
    Add("white", 0xFFFFFFFF, 100, {0, 0, 0});
    engine.Step(1.0f / 60.0f);
    IntRect v = engine.render().gameView();
    EXPECT_EQ(v.height, 1000);
    // 1000 * 720 / 1280 = 562.5, rounded up. Screen::width reports this game view and not the 1000
    // pixels of the output.
    EXPECT_EQ(v.width, 563);
    EXPECT_EQ(Screen::width, 563);
    EXPECT_EQ(PixelNow(10, 500), 0x000000u) << "bars are black";
    EXPECT_EQ(PixelNow(500, 500), 0xFFFFFFu);
    EXPECT_EQ(PixelNow(500, 10), 0x101830u);
    // Output y counts down from the top, so 1000 is the bottom edge and becomes screen y 0.
    Vector2 s = engine.render().OutputToScreen(v.x, 1000);
    EXPECT_EQ(s, (Vector2{0, 0})) << "screen positions start at the game view's bottom-left";
}

TEST_F(RenderTest, CameraViewRectAndConversions) {
    camera->transform()->SetPosition({1, 2, -10});
    // The camera looks at (1, 2), so that point falls on the centre of the 720 × 1280 screen.
    Vector3 s = camera->WorldToScreenPoint({1, 2, 0});
    EXPECT_NEAR(s.x, 360, 1e-3);
    EXPECT_NEAR(s.y, 640, 1e-3);
    // The top right corner is half a screen from the centre: 360 / 100 = 3.6 units across and 640
    // / 100 = 6.4 up.
    Vector3 w = camera->ScreenToWorldPoint({720, 1280, 0});
    EXPECT_NEAR(w.x, 1 + 3.6f, 1e-4);
    EXPECT_NEAR(w.y, 2 + 6.4f, 1e-4);
    // The band covers output y 320 to 960. At y = 100 the pixel is black and not 0x101830, so the
    // clear to the background colour keeps to the rect too.
    camera->rect = Rect{0, 0.25f, 1, 0.5f};  // a band in the middle
    Add("c", 0xFF00FFFF, 100, {1, 2, 0});
    EXPECT_EQ(Pixel(360, 100), 0x000000u) << "outside the camera's rect nothing is drawn";
    EXPECT_EQ(PixelNow(360, 640), 0x00FFFFu);
}
