// Image geometry: radial fill polygons, linear fills, 9-slicing and tiling, checked
// on the draws the backend receives.
#include <SDL2/SDL.h>

#include "UiFixture.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/render/Texture.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "support/RecordingBackend.h"

using namespace engine;
using uitest::UiFixture;

namespace {

// Checks fills first as bare polygons, then as draws caught by a recording backend. The polygon
// test calls RadialFillPolygon on the unit square and measures both the area and the centre of
// mass of the result, so a fill of the right size on the wrong side still fails. The other tests
// share a fixture with one bordered 60 × 40 sprite; they set fields on an image or text, run a
// frame and read the draws it left. Draws are picked by index, so these tests also pin the drawing
// order.
float Area(const std::vector<Vector2>& fan) {
    float a = 0;
    // The modulo joins the last point to the first, closing the outline for the shoelace sum. The
    // absolute value below makes the winding irrelevant, so clockwise and anticlockwise fills
    // measure alike.
    for (size_t i = 0; i < fan.size(); ++i) a += Vector2::Cross(fan[i], fan[(i + 1) % fan.size()]);
    return std::fabs(a) * 0.5f;
}

Vector2 Centroid(const std::vector<Vector2>& fan) {
    // Area-weighted centroid of the fan's triangles.
    Vector2 c{};
    float total = 0;
    // The triangles share fan[0], so n points give n - 2 of them. Areas count as positive, which
    // weights them correctly as long as the fan does not fold over itself.
    for (size_t i = 1; i + 1 < fan.size(); ++i) {
        float a = std::fabs(Vector2::Cross(fan[i] - fan[0], fan[i + 1] - fan[0])) * 0.5f;
        // A triangle's centre is the mean of its corners; the division by 3 is folded into the
        // area weight.
        c += (fan[0] + fan[i] + fan[i + 1]) * (a / 3.0f);
        total += a;
    }
    // Fewer than three points, or a flat fan, leave a total of 0; the zero vector is returned
    // instead of dividing by it.
    return total > 0 ? c / total : c;
}

struct RadialCase {
    const char* name;
    FillMethod method;
    int origin;
    bool clockwise;
    float amount;
    float area;        // of the unit square
    Vector2 centroid;  // where the filled part lies (checked when area > 0 and < 1)
};

}  // namespace

TEST(ImageFill, RadialFillsCoverTheExpectedShareAndSide) {
    const RadialCase cases[] = {
        {"360 empty", FillMethod::Radial360, 0, true, 0.0f, 0, {}},
        {"360 half, clockwise from the bottom: the left half",
         FillMethod::Radial360,
         0,
         true,
         0.5f,
         0.5f,
         {0.25f, 0.5f}},
        {"360 half, anticlockwise from the bottom: the right half",
         FillMethod::Radial360,
         0,
         false,
         0.5f,
         0.5f,
         {0.75f, 0.5f}},
        {"360 half from the top, clockwise: the right half", FillMethod::Radial360, 2, true, 0.5f, 0.5f, {0.75f, 0.5f}},
        {"360 quarter from the bottom: bottom-left quadrant",
         FillMethod::Radial360,
         0,
         true,
         0.25f,
         0.25f,
         {0.25f, 0.25f}},
        {"360 full", FillMethod::Radial360, 0, true, 1.0f, 1.0f, {}},
        {"180 empty", FillMethod::Radial180, 0, true, 0.0f, 0, {}},
        {"180 half on the bottom edge, clockwise: the left half",
         FillMethod::Radial180,
         0,
         true,
         0.5f,
         0.5f,
         {0.25f, 0.5f}},
        {"180 full", FillMethod::Radial180, 0, true, 1.0f, 1.0f, {}},
        {"90 empty", FillMethod::Radial90, 0, true, 0.0f, 0, {}},
        {"90 half from the bottom-left corner, clockwise: above the diagonal",
         FillMethod::Radial90,
         0,
         true,
         0.5f,
         0.5f,
         {0.333f, 0.667f}},
        {"90 full", FillMethod::Radial90, 0, true, 1.0f, 1.0f, {}},
    };
    std::vector<Vector2> fan;
    for (const RadialCase& c : cases) {
        Image::RadialFillPolygon(c.method, c.origin, c.amount, c.clockwise, fan);
        if (c.area == 0) {
            EXPECT_TRUE(fan.empty()) << c.name;
            continue;
        }
        ASSERT_GE(fan.size(), 3u) << c.name;
        EXPECT_NEAR(Area(fan), c.area, 1e-4) << c.name;
        for (const Vector2& p : fan) {
            EXPECT_GE(p.x, -1e-5f) << c.name;
            EXPECT_LE(p.x, 1 + 1e-5f) << c.name;
            EXPECT_GE(p.y, -1e-5f) << c.name;
            EXPECT_LE(p.y, 1 + 1e-5f) << c.name;
        }
        if (c.area < 1) {
            Vector2 m = Centroid(fan);
            EXPECT_NEAR(m.x, c.centroid.x, 0.01f) << c.name;
            EXPECT_NEAR(m.y, c.centroid.y, 0.01f) << c.name;
        }
    }
}

namespace {

// Keeps what the canvas draws.
using test_support::RecordingBackend;

class ImageDrawTest : public UiFixture {
protected:
    void SetUp() override {
        auto b = std::make_unique<RecordingBackend>();
        // The raw pointer is taken before the move, which leaves `b` empty. The renderer owns the
        // backend; the fixture just reads from it.
        backend = b.get();
        engine.render().SetBackend(std::move(b));
        UiFixture::SetUp();
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 60, 40, 32, SDL_PIXELFORMAT_ARGB8888);
        SDL_FillRect(s, nullptr, 0xFFFFFFFF);
        // The border order is left, bottom, right, top, as the sliced test shows: its top-left
        // corner is 10 × 6 and its bottom-right 12 × 8.
        sprite = atlas.Add(s, "panel", {0.5f, 0.5f}, 1.0f, SpriteBorder{10, 8, 12, 6});
        SDL_FreeSurface(s);
    }
    RecordingBackend* backend = nullptr;
    SpriteAtlas atlas;
    Sprite* sprite = nullptr;
};

}  // namespace

TEST_F(ImageDrawTest, SlicedKeepsCornersAtNativeSizeAndStretchesTheRest) {
    Image* img = Panel("Panel", nullptr, {300, 200});
    img->sprite = sprite;
    img->type = ImageType::Sliced;
    Frame();
    // Slices come row by row from the top left, so index 0 is the top-left corner, 4 the centre
    // and 8 the bottom-right corner. Output y runs downwards, with the panel centred on (360,
    // 640).
    ASSERT_EQ(backend->sprites.size(), 9u);
    const SpriteDraw& topLeft = backend->sprites[0];
    EXPECT_EQ(topLeft.w, 10);
    EXPECT_EQ(topLeft.h, 6);
    EXPECT_EQ(topLeft.src.width, 10);
    EXPECT_EQ(topLeft.src.height, 6);
    EXPECT_EQ(topLeft.x, 360 - 150);
    EXPECT_EQ(topLeft.y, 640 - 100);
    const SpriteDraw& bottomRight = backend->sprites[8];
    EXPECT_EQ(bottomRight.w, 12);
    EXPECT_EQ(bottomRight.h, 8);
    EXPECT_EQ(bottomRight.x + bottomRight.w, 360 + 150);
    EXPECT_EQ(bottomRight.y + bottomRight.h, 640 + 100);
    const SpriteDraw& centre = backend->sprites[4];
    // The centre takes what the borders leave: 300 - (10 + 12) = 278 wide and 200 - (6 + 8) = 186
    // high.
    EXPECT_EQ(centre.w, 300 - 22);
    EXPECT_EQ(centre.h, 200 - 14);
    img->fillCenter = false;
    Frame();
    EXPECT_EQ(backend->sprites.size(), 8u) << "a frame without its centre";
    // Smaller than its borders: the borders shrink together.
    img->fillCenter = true;
    // Half of the 22 × 14 the borders need, so they must shrink by half: 5 + 6 across and 3 + 4
    // down.
    img->rectTransform()->sizeDelta = {11, 7};
    Frame();
    // The start values lie far outside the screen, so the first draw replaces both and the loop
    // ends with the outer edges of the whole panel.
    float left = 1e9f, right = -1e9f;
    for (const SpriteDraw& d : backend->sprites) {
        left = std::min(left, d.x);
        right = std::max(right, d.x + d.w);
    }
    EXPECT_NEAR(right - left, 11, 1.0f);
}

TEST_F(ImageDrawTest, LinearFillsAreOneCutSprite) {
    Image* img = Panel("Bar", nullptr, {200, 40});
    img->sprite = sprite;
    img->type = ImageType::Filled;
    img->fillMethod = FillMethod::Horizontal;
    // The bar spans x 260 to 460. Half of it is 100 pixels wide from the left edge, and the source
    // is cut by the same share, 60 to 30, so the picture is cropped and not squeezed.
    img->SetFillAmount(0.5f);
    Frame();
    ASSERT_EQ(backend->sprites.size(), 1u);
    EXPECT_EQ(backend->sprites[0].w, 100);
    EXPECT_EQ(backend->sprites[0].x, 260);
    EXPECT_EQ(backend->sprites[0].src.width, 30);
    img->fillOrigin = 1;  // from the right
    Frame();
    EXPECT_EQ(backend->sprites[0].x, 360);
    EXPECT_EQ(backend->sprites[0].src.x, sprite->rect.x + 30);
    // The bar spans y 620 to 660 with y downwards, so its lower half starts at 640; the matching
    // half of the 40-pixel sprite starts at row 20.
    img->fillMethod = FillMethod::Vertical;
    img->fillOrigin = 0;  // from the bottom: the lower half of the rectangle and of the sprite
    Frame();
    EXPECT_EQ(backend->sprites[0].y, 640);
    EXPECT_EQ(backend->sprites[0].h, 20);
    EXPECT_EQ(backend->sprites[0].src.y, sprite->rect.y + 20);
    img->SetFillAmount(0);
    Frame();
    EXPECT_TRUE(backend->sprites.empty());
    img->fillMethod = FillMethod::Radial360;
    // Three quarters round from the bottom middle pass three corners. With the centre and the two
    // end points that makes six fan points, so four triangles.
    img->SetFillAmount(0.75f);
    Frame();
    EXPECT_TRUE(backend->sprites.empty());
    EXPECT_GE(backend->Triangles(), 4) << "radial fills are triangles";
}

TEST_F(ImageDrawTest, TiledRepeatsAtNativeSizeAndCutsTheLastTiles) {
    Image* img = Panel("Tiles", nullptr, {150, 60});
    img->sprite = sprite;
    img->type = ImageType::Tiled;
    Frame();
    // 150 / 60 = 2.5 gives three columns and 60 / 40 = 1.5 gives two rows. Tiles run left to right
    // from the bottom row, unlike slices, so index 2 ends the bottom row and index 3 starts the
    // top one.
    ASSERT_EQ(backend->sprites.size(), 3u * 2u);
    EXPECT_EQ(backend->sprites[0].w, 60);
    EXPECT_EQ(backend->sprites[2].w, 30) << "the last column is cut";
    EXPECT_EQ(backend->sprites[2].src.width, 30);
    EXPECT_EQ(backend->sprites[3].h, 20) << "the top row is cut";
}

TEST_F(ImageDrawTest, PreserveAspectAndNativeSize) {
    Image* img = Panel("Icon", nullptr, {300, 300});
    img->sprite = sprite;
    img->preserveAspect = true;
    Frame();
    ASSERT_EQ(backend->sprites.size(), 1u);
    EXPECT_EQ(backend->sprites[0].w, 300);
    EXPECT_EQ(backend->sprites[0].h, 200) << "60 × 40 keeps 3:2";
    img->SetNativeSize();
    EXPECT_EQ(img->rectTransform()->rect().size(), (Vector2{60, 40}));
}

TEST_F(ImageDrawTest, GroupsFadeAndHideWhatIsBelowThem) {
    Image* img = Panel("Faded", nullptr, {100, 100});
    img->color = Color(1, 1, 1, 0.8f);
    auto* outer = canvasObject->AddComponent<CanvasGroup>();
    outer->alpha = 0.5f;
    Frame();
    ASSERT_EQ(backend->sprites.size(), 1u);
    // The image's own alpha is multiplied by the group's: 0.8 × 0.5 = 0.4.
    EXPECT_NEAR(backend->sprites[0].color.a, 0.4f, 1e-5);
    outer->alpha = 0;
    Frame();
    EXPECT_TRUE(backend->sprites.empty());
}

TEST_F(ImageDrawTest, CanvasesDrawByOrderAndNestedCanvasesInHierarchyOrder) {
    Image* a = Panel("A", nullptr, {10, 10});
    a->color = Color::red;
    GameObject* nested = Element("Nested", nullptr)->gameObject();
    nested->AddComponent<Canvas>()->sortingOrder = -100;  // not a root: its order is not used
    Image* b = Panel("B", nested->transform(), {10, 10});
    b->color = Color::green;
    Image* c = Panel("C", nullptr, {10, 10});
    c->color = Color::blue;
    GameObject* top = GameObject::Create("Top");
    // This object has no parent, so its canvas is a root and its order does count: 5 against the
    // fixture canvas's 1, then against 9 once that is raised.
    top->AddComponent<Canvas>()->sortingOrder = 5;
    Image* d = Panel("D", top->transform(), {10, 10});
    d->color = Color::yellow;
    canvas->sortingOrder = 1;
    Frame();
    ASSERT_EQ(backend->sprites.size(), 4u) << "the nested canvas is drawn once, by its root";
    EXPECT_EQ(backend->sprites[0].color, Color::red);
    EXPECT_EQ(backend->sprites[1].color, Color::green);
    EXPECT_EQ(backend->sprites[2].color, Color::blue);
    EXPECT_EQ(backend->sprites[3].color, Color::yellow) << "the higher canvas draws last";
    canvas->sortingOrder = 9;
    Frame();
    EXPECT_EQ(backend->sprites[0].color, Color::yellow);
}

TEST_F(ImageDrawTest, TextDrawsShadowOutlineAndGlyphsAndKeepsItsLayoutAcrossColourChanges) {
    auto* text = Element("Label", nullptr, {400, 80})->gameObject()->AddComponent<Text>();
    text->text = "AB<color=#FF0000>C</color>";
    Frame();
    ASSERT_EQ(backend->sprites.size(), 3u);
    EXPECT_EQ(backend->sprites[2].color, Color(1, 0, 0, 1)) << "the span's colour";
    text->outline = true;
    text->shadow = true;
    Frame();
    EXPECT_EQ(backend->sprites.size(), 9u) << "shadow, outline and fill of each glyph";
    // The count is read with the canvas's own scale, and after outline and shadow are on, so that
    // later differences come from the colour and text changes alone.
    const uint32_t builds = text->UpdateLayout(canvas->scaleFactor()).buildCount();
    text->color = Color(0.5f, 0.5f, 1, 0.5f);
    text->outlineColor = Color::blue;
    Frames(3);
    EXPECT_EQ(text->UpdateLayout(canvas->scaleFactor()).buildCount(), builds) << "colours do not lay out again";
    // Index 8 is the last draw, the fill of the red C: the span's alpha of 1 times the text's 0.5.
    EXPECT_NEAR(backend->sprites[8].color.a, 0.5f, 1e-5) << "the span fades with the text";
    text->SetText("ABD");
    Frame();
    // One build for the new string, although both the frame and this call ask for the layout.
    EXPECT_EQ(text->UpdateLayout(canvas->scaleFactor()).buildCount(), builds + 1);
}
