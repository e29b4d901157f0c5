// The interface on real pixels (software renderer): sliced panels keep crisp
// corners, text is drawn where it belongs, masks clip, and a whole menu screen is
// rendered to PNG for a look: ui_showcase.png and ui_showcase_small.png in the
// folder named by QUORVEX_SHOTS_DIR, else in the test temporary folder.
#include <SDL2/SDL.h>

#include <cstdio>
#include <fstream>
#include <string>

#include "UiFixture.h"
#include "engine/render/SdlRenderBackend.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/render/Texture.h"
#include "engine/text/Fonts.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/PageView.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "support/ScreenProbe.h"

using namespace engine;
using uitest::UiFixture;

namespace {

// Draws the interface with the software renderer and reads the resulting pixels back. The first
// tests compare exact pixels of a patterned sprite and count bright samples to see where text
// lands and where a mask cuts it. The showcase then writes its own SVG art to temporary files,
// loads it into an atlas, builds a full menu from small helper methods and renders it at two
// screen sizes. After saving a screenshot it samples a few points whose positions follow from the
// layout numbers in BuildMenu, so moving those elements means moving the samples too.
uint32_t PixelOf(SDL_Surface* s, int x, int y) {
    // The pitch is in bytes and a pixel takes four, so a quarter of it is the row stride. The mask
    // drops alpha, leaving the same 0xRRGGBB form that ReadPixel is compared in.
    return static_cast<const uint32_t*>(s->pixels)[y * (s->pitch / 4) + x] & 0xFFFFFFu;
}

// Sums the three channels, so the range is 0 for black to 765 for white; thresholds in the tests
// are on that scale.
int Brightness(uint32_t rgb) { return static_cast<int>(((rgb >> 16) & 0xFF) + ((rgb >> 8) & 0xFF) + (rgb & 0xFF)); }

// Keeps a raw pointer to the backend, taken before the renderer becomes its owner, so that tests
// can read pixels after a frame.
class PixelTest : public UiFixture {
protected:
    void SetUp() override {
        auto b = std::make_unique<SdlRenderBackend>(720, 1280);
        sdl = b.get();
        engine.render().SetBackend(std::move(b));
        UiFixture::SetUp();
    }
    /// A 48 × 48 panel sprite: a 16-pixel border of a pattern, a flat blue centre.
    Sprite* PatternedPanel() {
        // The surface is kept in the fixture because the corner test compares the screen with it.
        // The field holds one surface, so call this once in a test.
        pattern = SDL_CreateRGBSurfaceWithFormat(0, 48, 48, 32, SDL_PIXELFORMAT_ARGB8888);
        SDL_FillRect(pattern, nullptr, 0xFF2040C0);
        for (int y = 0; y < 48; ++y)
            for (int x = 0; x < 48; ++x) {
                // Columns and rows 16 to 31 form the centre; the rest is border, matching the
                // 16-pixel slice borders given to the atlas.
                bool border = x < 16 || y < 16 || x >= 32 || y >= 32;
                // Yellow diagonals three pixels apart: a corner shifted by one pixel along either
                // axis, or blended while scaling, no longer matches. The centre stays flat, so
                // stretching it cannot change its colour.
                if (border && ((x + y) % 3 == 0)) static_cast<uint32_t*>(pattern->pixels)[y * 48 + x] = 0xFFFFD040;
            }
        return atlas.Add(pattern, "pattern", {0.5f, 0.5f}, 1.0f, SpriteBorder{16, 16, 16, 16});
    }
    void TearDown() override {
        // Tests that never call PatternedPanel leave the pointer null, hence the check.
        if (pattern) SDL_FreeSurface(pattern);
    }
    SdlRenderBackend* sdl = nullptr;
    SpriteAtlas atlas;
    SDL_Surface* pattern = nullptr;
};

}  // namespace

TEST_F(PixelTest, SlicedCornersAreCrispCopiesOfTheSprite) {
    Image* panel = Panel("Panel", nullptr, {300, 200});
    panel->sprite = PatternedPanel();
    panel->type = ImageType::Sliced;
    Frame();
    // The panel's top-left corner is output (210, 540); its bottom-right (510, 740).
    int mismatches = 0;
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
            if (sdl->ReadPixel(210 + x, 540 + y) != PixelOf(pattern, x, y)) ++mismatches;
            // The last 16 columns and rows of the panel against the last 16 of the sprite: 510 -
            // 16 = 494 and 740 - 16 = 724 on screen, 48 - 16 = 32 in the source.
            if (sdl->ReadPixel(510 - 16 + x, 740 - 16 + y) != PixelOf(pattern, 32 + x, 32 + y)) ++mismatches;
        }
    EXPECT_EQ(mismatches, 0) << "corners are 1:1 copies, not resampled";
    EXPECT_EQ(sdl->ReadPixel(360, 640), 0x2040C0u) << "the centre is stretched flat colour";
    // One pixel left of the panel's edge at 210, to catch a panel drawn too wide or rounded
    // outwards.
    EXPECT_EQ(sdl->ReadPixel(209, 600), 0x000000u) << "nothing outside the panel";
}

TEST_F(PixelTest, TextIsDrawnInItsRectangleAndMasksClip) {
    Image* back = Panel("Back", nullptr, {600, 200});
    // The channels add up to 16 + 24 + 40 = 80, far below the threshold of 600 used for glyphs, so
    // the panel itself is never counted as text.
    back->color = Color::FromHex(0x101828);
    auto* label = Element("Label", back->transform(), {560, 160})->gameObject()->AddComponent<Text>();
    label->text = "SCORE 0123456789";
    label->font = Fonts::Get(Fonts::DISPLAY);
    label->fontSize = 48;
    label->alignment = TextAnchor::MiddleCenter;
    Frame();
    // Bright glyph pixels inside the label's rectangle, none beside it.
    auto bright = [&](int x0, int y0, int x1, int y1) {
        int n = 0;
        // Steps of two in both directions sample a quarter of the pixels, so the counts expected
        // below are of samples, not of pixels.
        for (int y = y0; y < y1; y += 2)
            for (int x = x0; x < x1; x += 2) n += Brightness(sdl->ReadPixel(x, y)) > 600 ? 1 : 0;
        return n;
    };
    // The label is 560 × 160 around (360, 640), so it covers x 80 to 640 and y 560 to 720.
    EXPECT_GT(bright(80, 560, 640, 720), 150) << "the text is there";
    // The panel reaches 20 pixels further than the label on either side; these two strips are that
    // margin and must hold no text.
    EXPECT_EQ(bright(60, 540, 80, 740), 0);
    EXPECT_EQ(bright(640, 540, 660, 740), 0);
    // A mask over the left half hides the right half of the text.
    back->gameObject()->AddComponent<RectMask2D>();
    // Halves the panel's width and moves its centre to x 210, so the mask covers x 60 to 360.
    back->rectTransform()->sizeDelta = {300, 200};
    back->rectTransform()->anchoredPosition = {-150, 0};
    label->alignment = TextAnchor::MiddleLeft;
    // Ties the label to the panel's left edge at full height. It starts at x 60 and is 560 wide,
    // well past the mask's right edge at 360, which gives the mask something to cut.
    label->rectTransform()->anchorMin = {0, 0};
    label->rectTransform()->anchorMax = {0, 1};
    label->rectTransform()->pivot = {0, 0.5f};
    label->rectTransform()->sizeDelta = {560, 0};
    // With wrapping off the text stays on one line and is not folded into the visible part.
    label->horizontalOverflow = HorizontalWrapMode::Overflow;
    Frame();
    EXPECT_GT(bright(60, 560, 360, 720), 100);
    // Starts two pixels past the mask's edge, so a partly covered edge pixel is not counted.
    EXPECT_EQ(bright(362, 540, 700, 740), 0) << "clipped by the mask";
}

// -- A whole screen, for looking at. -----------------------------------------------

namespace {

using test_support::ShotPath;

std::string WriteSvg(const std::string& name, const std::string& svg) {
    std::string path = ::testing::TempDir() + "qv_ui_" + name + ".svg";
    // The unnamed stream closes at the end of this statement, so the file is complete on disk
    // before its path is returned. A second call with the same name replaces the file.
    std::ofstream(path) << svg;
    return path;
}

struct Art {
    SpriteAtlas atlas;
    Sprite* panel = nullptr;
    Sprite* button = nullptr;
    Sprite* buttonAlt = nullptr;
    Sprite* bar = nullptr;
    Sprite* barFill = nullptr;
    Sprite* ring = nullptr;
    Sprite* coin = nullptr;
    Sprite* card = nullptr;
    Sprite* backdrop = nullptr;
    Sprite* dot = nullptr;
    explicit Art(float density) {
        auto load = [&](const char* name, const std::string& svg) {
            Sprite* s = atlas.LoadFile(WriteSvg(name, svg), name, density);
            EXPECT_NE(s, nullptr) << name;
            return s;
        };
        panel = load("panel",
                     R"SVG(<svg xmlns="http://www.w3.org/2000/svg" width="96" height="96" data-border="30 30 30 30">
  <!-- dialog panel: deep blue glass with a cyan rim -->
  <rect x="3" y="3" width="90" height="90" rx="22" fill="#1FE3FF" fill-opacity="0.18"/>
  <rect x="6" y="6" width="84" height="84" rx="19" fill="#0B1634" fill-opacity="0.94" stroke="#46E6FF" stroke-width="3"/>
  <rect x="12" y="12" width="72" height="10" rx="5" fill="#FFFFFF" fill-opacity="0.07"/>
</svg>)SVG");
        button = load("button",
                      R"SVG(<svg xmlns="http://www.w3.org/2000/svg" width="80" height="80" data-border="28 28 28 28">
  <!-- primary button: cyan to blue -->
  <defs><linearGradient id="g" x1="0" y1="0" x2="0" y2="1">
    <stop offset="0" stop-color="#5EF2FF"/><stop offset="1" stop-color="#1672E8"/></linearGradient></defs>
  <rect x="2" y="2" width="76" height="76" rx="26" fill="#0A2A66"/>
  <rect x="4" y="4" width="72" height="70" rx="24" fill="url(#g)"/>
  <rect x="12" y="8" width="56" height="18" rx="9" fill="#FFFFFF" fill-opacity="0.28"/>
</svg>)SVG");
        buttonAlt = load("buttonAlt",
                         R"SVG(<svg xmlns="http://www.w3.org/2000/svg" width="80" height="80" data-border="28 28 28 28">
  <!-- secondary button: magenta to red -->
  <defs><linearGradient id="g" x1="0" y1="0" x2="0" y2="1">
    <stop offset="0" stop-color="#FF7AC8"/><stop offset="1" stop-color="#C8205A"/></linearGradient></defs>
  <rect x="2" y="2" width="76" height="76" rx="26" fill="#4A0A2A"/>
  <rect x="4" y="4" width="72" height="70" rx="24" fill="url(#g)"/>
  <rect x="12" y="8" width="56" height="18" rx="9" fill="#FFFFFF" fill-opacity="0.25"/>
</svg>)SVG");
        bar =
            load("bar", R"SVG(<svg xmlns="http://www.w3.org/2000/svg" width="40" height="28" data-border="13 13 13 13">
  <!-- gauge trough -->
  <rect x="1" y="1" width="38" height="26" rx="13" fill="#050A1C" stroke="#2B4E86" stroke-width="2"/>
</svg>)SVG");
        // 388 × 28 is the 400 × 40 gauge less the 12 units that BuildMenu takes off both ways. It
        // has no border because a filled image is cut, not sliced.
        barFill = load("barFill", R"SVG(<svg xmlns="http://www.w3.org/2000/svg" width="388" height="28">
  <!-- gauge fill: green energy, authored at the size it is shown -->
  <defs><linearGradient id="g" x1="0" y1="0" x2="1" y2="0">
    <stop offset="0" stop-color="#1FCB7A"/><stop offset="1" stop-color="#B8FF5C"/></linearGradient></defs>
  <rect x="0" y="0" width="388" height="28" rx="14" fill="url(#g)"/>
  <rect x="10" y="4" width="368" height="7" rx="3.5" fill="#FFFFFF" fill-opacity="0.35"/>
</svg>)SVG");
        // The stroke is centred on the circle, so the ring runs from radius 60 to 76 and fits
        // within the 80 available. It is drawn twice in the menu, once dimmed as the track and
        // once cut as the timer.
        ring = load("ring", R"SVG(<svg xmlns="http://www.w3.org/2000/svg" width="160" height="160">
  <!-- timer ring -->
  <circle cx="80" cy="80" r="68" fill="none" stroke="#FFC940" stroke-width="16"/>
</svg>)SVG");
        coin = load("coin", R"SVG(<svg xmlns="http://www.w3.org/2000/svg" width="48" height="48">
  <!-- coin -->
  <circle cx="24" cy="24" r="21" fill="#B8860B"/><circle cx="24" cy="24" r="17" fill="#FFD54A"/>
  <rect x="20" y="13" width="8" height="22" rx="3" fill="#C98E12"/>
</svg>)SVG");
        card =
            load("card", R"SVG(<svg xmlns="http://www.w3.org/2000/svg" width="64" height="64" data-border="20 20 20 20">
  <!-- list card -->
  <rect x="2" y="2" width="60" height="60" rx="14" fill="#13224A" stroke="#7A5CFF" stroke-width="3"/>
</svg>)SVG");
        // Drawn at 720 × 1280, the canvas's reference size, so it fills the menu without being
        // distorted. The colours are dark throughout, apart from the stars, which the last spot
        // check relies on.
        backdrop = load("backdrop", R"SVG(<svg xmlns="http://www.w3.org/2000/svg" width="720" height="1280">
  <!-- menu backdrop: deep space gradient, a nebula glow and stars -->
  <defs><linearGradient id="g" x1="0" y1="0" x2="0" y2="1">
    <stop offset="0" stop-color="#050818"/><stop offset="0.55" stop-color="#0E1640"/><stop offset="1" stop-color="#241048"/></linearGradient>
  <radialGradient id="n" cx="0.5" cy="0.5" r="0.5">
    <stop offset="0" stop-color="#5A2A9A" stop-opacity="0.55"/><stop offset="1" stop-color="#5A2A9A" stop-opacity="0"/></radialGradient></defs>
  <rect width="720" height="1280" fill="url(#g)"/>
  <ellipse cx="560" cy="980" rx="420" ry="300" fill="url(#n)"/>
  <ellipse cx="120" cy="300" rx="300" ry="220" fill="url(#n)" opacity="0.6"/>
  <circle cx="335" cy="312" r="1.6" fill="#FFFFFF" fill-opacity="0.5"/> <circle cx="552" cy="196" r="1.2" fill="#FFFFFF" fill-opacity="0.7"/> <circle cx="42" cy="180" r="1.6" fill="#FFFFFF" fill-opacity="0.5"/>
  <circle cx="250" cy="189" r="2.0" fill="#FFFFFF" fill-opacity="0.5"/> <circle cx="583" cy="257" r="1.0" fill="#FFFFFF" fill-opacity="1.0"/> <circle cx="54" cy="456" r="0.8" fill="#BFEFFF" fill-opacity="0.9"/>
  <circle cx="433" cy="299" r="2.0" fill="#FFFFFF" fill-opacity="0.9"/> <circle cx="577" cy="374" r="0.8" fill="#BFEFFF" fill-opacity="0.9"/> <circle cx="103" cy="1125" r="0.8" fill="#FFFFFF" fill-opacity="0.7"/>
  <circle cx="512" cy="1092" r="1.6" fill="#FFD6F0" fill-opacity="1.0"/> <circle cx="603" cy="932" r="1.2" fill="#FFD6F0" fill-opacity="0.7"/> <circle cx="188" cy="503" r="0.8" fill="#FFD6F0" fill-opacity="1.0"/>
  <circle cx="355" cy="923" r="1.2" fill="#FFFFFF" fill-opacity="0.5"/> <circle cx="528" cy="860" r="1.0" fill="#FFD6F0" fill-opacity="0.7"/> <circle cx="504" cy="867" r="0.8" fill="#FFFFFF" fill-opacity="0.9"/>
  <circle cx="352" cy="721" r="2.0" fill="#FFFFFF" fill-opacity="1.0"/> <circle cx="74" cy="195" r="1.2" fill="#FFFFFF" fill-opacity="0.5"/> <circle cx="66" cy="638" r="2.0" fill="#FFFFFF" fill-opacity="0.9"/>
  <circle cx="399" cy="714" r="0.8" fill="#FFFFFF" fill-opacity="0.9"/> <circle cx="176" cy="1255" r="0.8" fill="#FFFFFF" fill-opacity="0.5"/> <circle cx="227" cy="592" r="1.0" fill="#BFEFFF" fill-opacity="1.0"/>
  <circle cx="404" cy="1020" r="0.8" fill="#BFEFFF" fill-opacity="1.0"/> <circle cx="415" cy="1129" r="1.2" fill="#BFEFFF" fill-opacity="1.0"/> <circle cx="567" cy="574" r="1.6" fill="#FFD6F0" fill-opacity="1.0"/>
  <circle cx="240" cy="313" r="0.8" fill="#BFEFFF" fill-opacity="0.7"/> <circle cx="241" cy="481" r="0.8" fill="#FFFFFF" fill-opacity="0.7"/> <circle cx="273" cy="581" r="0.8" fill="#BFEFFF" fill-opacity="1.0"/>
  <circle cx="551" cy="760" r="2.0" fill="#FFD6F0" fill-opacity="0.7"/> <circle cx="711" cy="1059" r="2.0" fill="#FFFFFF" fill-opacity="1.0"/> <circle cx="700" cy="1149" r="1.6" fill="#FFFFFF" fill-opacity="1.0"/>
  <circle cx="407" cy="216" r="1.6" fill="#FFFFFF" fill-opacity="0.5"/> <circle cx="199" cy="141" r="1.0" fill="#FFFFFF" fill-opacity="0.7"/> <circle cx="116" cy="700" r="2.0" fill="#FFFFFF" fill-opacity="0.5"/>
  <circle cx="4" cy="1164" r="1.0" fill="#FFFFFF" fill-opacity="0.9"/> <circle cx="632" cy="56" r="0.8" fill="#BFEFFF" fill-opacity="1.0"/> <circle cx="156" cy="520" r="1.2" fill="#FFD6F0" fill-opacity="1.0"/>
  <circle cx="129" cy="240" r="1.6" fill="#FFFFFF" fill-opacity="1.0"/> <circle cx="499" cy="642" r="0.8" fill="#BFEFFF" fill-opacity="0.5"/> <circle cx="354" cy="546" r="1.6" fill="#BFEFFF" fill-opacity="0.5"/>
  <circle cx="214" cy="1085" r="1.2" fill="#BFEFFF" fill-opacity="0.5"/> <circle cx="544" cy="614" r="0.8" fill="#FFD6F0" fill-opacity="0.9"/> <circle cx="175" cy="732" r="1.0" fill="#FFD6F0" fill-opacity="0.7"/>
  <circle cx="631" cy="403" r="1.0" fill="#FFFFFF" fill-opacity="0.7"/> <circle cx="208" cy="1064" r="1.6" fill="#FFD6F0" fill-opacity="0.5"/> <circle cx="32" cy="576" r="1.6" fill="#FFD6F0" fill-opacity="0.7"/>
  <circle cx="713" cy="1243" r="1.2" fill="#FFFFFF" fill-opacity="0.9"/> <circle cx="377" cy="168" r="1.0" fill="#FFFFFF" fill-opacity="0.7"/> <circle cx="485" cy="406" r="1.2" fill="#BFEFFF" fill-opacity="1.0"/>
  <circle cx="643" cy="1253" r="0.8" fill="#FFFFFF" fill-opacity="0.9"/> <circle cx="662" cy="177" r="0.8" fill="#FFFFFF" fill-opacity="0.7"/> <circle cx="493" cy="369" r="1.6" fill="#FFD6F0" fill-opacity="0.5"/>
  <circle cx="409" cy="952" r="1.6" fill="#FFFFFF" fill-opacity="0.7"/> <circle cx="178" cy="264" r="0.8" fill="#BFEFFF" fill-opacity="1.0"/> <circle cx="675" cy="303" r="2.0" fill="#FFFFFF" fill-opacity="0.9"/>
  <circle cx="163" cy="1127" r="2.0" fill="#BFEFFF" fill-opacity="0.5"/> <circle cx="18" cy="214" r="2.0" fill="#BFEFFF" fill-opacity="1.0"/> <circle cx="203" cy="436" r="0.8" fill="#FFD6F0" fill-opacity="0.7"/>
  <circle cx="303" cy="1030" r="1.0" fill="#FFD6F0" fill-opacity="0.9"/> <circle cx="561" cy="862" r="1.0" fill="#FFFFFF" fill-opacity="0.9"/> <circle cx="473" cy="1198" r="2.0" fill="#FFFFFF" fill-opacity="0.7"/>
  <circle cx="548" cy="314" r="2.0" fill="#FFFFFF" fill-opacity="1.0"/> <circle cx="191" cy="1250" r="0.8" fill="#BFEFFF" fill-opacity="0.7"/> <circle cx="148" cy="973" r="2.0" fill="#FFFFFF" fill-opacity="0.5"/>
  <circle cx="337" cy="1065" r="2.0" fill="#FFFFFF" fill-opacity="0.5"/> <circle cx="577" cy="120" r="1.0" fill="#BFEFFF" fill-opacity="0.9"/> <circle cx="47" cy="204" r="2.0" fill="#FFFFFF" fill-opacity="0.5"/>
  <circle cx="68" cy="911" r="1.2" fill="#BFEFFF" fill-opacity="0.9"/> <circle cx="467" cy="1044" r="2.0" fill="#FFFFFF" fill-opacity="0.7"/> <circle cx="539" cy="535" r="2.0" fill="#BFEFFF" fill-opacity="1.0"/>
  <circle cx="144" cy="857" r="0.8" fill="#FFFFFF" fill-opacity="1.0"/>
</svg>)SVG");
        // White, so that the tint set on the image becomes the colour seen.
        dot = load("dot", R"SVG(<svg xmlns="http://www.w3.org/2000/svg" width="20" height="20">
  <!-- page indicator dot -->
  <circle cx="10" cy="10" r="8" fill="#FFFFFF"/>
</svg>)SVG");
    }
};

class ShowcaseTest : public UiFixture {
protected:
    RectTransform* Place(RectTransform* rt, Vector2 anchor, Vector2 position, Vector2 size) {
        rt->anchorMin = rt->anchorMax = anchor;
        rt->anchoredPosition = position;
        rt->sizeDelta = size;
        return rt;
    }
    Text* Label(Transform* parent, const std::string& text, int size, TextAnchor align, Font* font, Color color) {
        RectTransform* rt = Element("Label", parent);
        rt->anchorMin = {0, 0};
        rt->anchorMax = {1, 1};
        rt->sizeDelta = {};
        auto* t = rt->gameObject()->AddComponent<Text>();
        t->text = text;
        t->fontSize = size;
        t->alignment = align;
        t->font = font;
        t->color = color;
        t->raycastTarget = false;
        return t;
    }
    Button* MakeButton(Transform* parent, Sprite* sprite, const char* caption, Vector2 position, Vector2 size) {
        Image* img = Panel(caption, parent, size, position);
        img->sprite = sprite;
        img->type = ImageType::Sliced;
        auto* b = img->gameObject()->AddComponent<Button>();
        Text* t =
            Label(img->transform(), caption, 40, TextAnchor::MiddleCenter, Fonts::Get(Fonts::DISPLAY), Color::white);
        t->shadow = true;
        t->shadowColor = Color(0, 0.05f, 0.2f, 0.6f);
        return b;
    }

    /// Builds the menu screen with `art` on the fixture's canvas; returns the coin counter.
    Text* BuildMenu(Art& art) {
        Font* display = Fonts::Get(Fonts::DISPLAY);
        Font* body = Fonts::Get(Fonts::BODY);
        Image* backdrop = Panel("Backdrop", nullptr, {});
        Place(backdrop->rectTransform(), {0, 0}, {}, {});
        backdrop->rectTransform()->anchorMax = {1, 1};
        backdrop->sprite = art.backdrop;

        // Top bar: coins and the title.
        Image* coinBar = Panel("Coins", nullptr, {});
        coinBar->sprite = art.bar;
        coinBar->type = ImageType::Sliced;
        Place(coinBar->rectTransform(), {1, 1}, {-150, -60}, {240, 56});
        Image* coin = Panel("Coin", coinBar->transform(), {});
        coin->sprite = art.coin;
        Place(coin->rectTransform(), {0, 0.5f}, {18, 0}, {52, 52});
        Text* coins =
            Label(coinBar->transform(), "12,450", 34, TextAnchor::MiddleRight, display, Color::FromHex(0xFFE27A));
        coins->rectTransform()->sizeDelta = {-40, 0};
        coins->rectTransform()->anchoredPosition = {-6, 0};

        RectTransform* titleRect = Place(Element("Title", nullptr), {0.5f, 1}, {0, -190}, {680, 130});
        Text* title = Label(titleRect, "QUORVEX", 104, TextAnchor::MiddleCenter, display, Color::FromHex(0xE8FBFF));
        title->outline = true;
        title->outlineWidth = 4;
        title->outlineColor = Color::FromHex(0x1466D8);
        title->shadow = true;
        title->shadowOffset = {0, -8};
        title->shadowColor = Color(0.02f, 0.0f, 0.15f, 0.8f);
        RectTransform* subRect = Place(Element("Subtitle", nullptr), {0.5f, 1}, {0, -268}, {680, 40});
        Label(subRect, "<color=#FF5A8A>SECTOR 7</color>  \xC2\xB7  <color=#7FE8FF>DEEP FIELD</color>", 30,
              TextAnchor::MiddleCenter, body, Color::white);

        // The stage panel.
        Image* panel = Panel("StagePanel", nullptr, {620, 430}, {0, 120});
        panel->sprite = art.panel;
        panel->type = ImageType::Sliced;
        RectTransform* headRect = Place(Element("Heading", panel->transform()), {0.5f, 1}, {0, -56}, {560, 70});
        Text* head = Label(headRect, "STAGE 12", 60, TextAnchor::MiddleLeft, display, Color::white);
        head->outline = true;
        head->outlineColor = Color::FromHex(0x0A1030);
        RectTransform* ringRect = Place(Element("Timer", panel->transform()), {1, 1}, {-90, -80}, {110, 110});
        Image* ringBack = ringRect->gameObject()->AddComponent<Image>();
        ringBack->sprite = art.ring;
        ringBack->color = Color(1, 1, 1, 0.18f);
        Image* ring = Panel("TimerFill", ringRect, {110, 110});
        ring->sprite = art.ring;
        ring->type = ImageType::Filled;
        ring->fillMethod = FillMethod::Radial360;
        ring->fillOrigin = 2;
        ring->fillAmount = 0.7f;
        Label(ring->transform(), "07", 40, TextAnchor::MiddleCenter, display, Color::FromHex(0xFFE27A));
        RectTransform* bodyRect = Place(Element("Body", panel->transform()), {0.5f, 1}, {0, -210}, {560, 180});
        Text* text = Label(bodyRect,
                           "Defeat the <color=#FF5A6E>DREADNOUGHT</color> and its three escorts to unlock "
                           "<color=#FFD54A>HELL</color> mode.\nRewards are doubled this week.",
                           30, TextAnchor::UpperLeft, body, Color::FromHex(0xC9D6F2));
        text->lineSpacing = 1.15f;
        // Energy gauge.
        Image* gauge = Panel("Gauge", panel->transform(), {});
        gauge->sprite = art.bar;
        gauge->type = ImageType::Sliced;
        Place(gauge->rectTransform(), {0.5f, 0}, {70, 62}, {400, 40});
        Image* fill = Panel("GaugeFill", gauge->transform(), {});
        fill->sprite = art.barFill;
        fill->type = ImageType::Filled;
        fill->fillMethod = FillMethod::Horizontal;
        fill->fillAmount = 0.65f;
        fill->rectTransform()->anchorMin = {0, 0};
        fill->rectTransform()->anchorMax = {1, 1};
        fill->rectTransform()->sizeDelta = {-12, -12};
        RectTransform* energyRect = Place(Element("Energy", panel->transform()), {0, 0}, {100, 62}, {130, 40});
        Label(energyRect, "ENERGY", 24, TextAnchor::MiddleLeft, body, Color::FromHex(0x8AF5C0))->fontStyle =
            FontStyle::Bold;
        Text* amount = Label(gauge->transform(), "13/20", 24, TextAnchor::MiddleCenter, body, Color::white);
        amount->fontStyle = FontStyle::Bold;
        amount->outline = true;
        amount->outlineColor = Color::FromHex(0x0A3A22);

        // A masked, horizontally scrolling row of cards.
        Image* strip = Panel("Cards", nullptr, {640, 190}, {0, -215});
        strip->color = Color(1, 1, 1, 0);
        strip->gameObject()->AddComponent<RectMask2D>();
        auto* scroll = strip->gameObject()->AddComponent<ScrollRect>();
        scroll->vertical = false;
        RectTransform* row = Element("Row", strip->transform(), {980, 170});
        row->anchorMin = row->anchorMax = {0, 0.5f};
        row->pivot = {0, 0.5f};
        row->anchoredPosition = {-60, 0};
        scroll->content = row;
        const char* names[] = {"LASER", "PLASMA", "ION", "NOVA", "FLUX", "ARC"};
        for (int i = 0; i < 6; ++i) {
            Image* card = Panel(names[i], row, {150, 170});
            card->sprite = art.card;
            card->type = ImageType::Sliced;
            Place(card->rectTransform(), {0, 0.5f}, {85.0f + 165.0f * static_cast<float>(i), 0}, {150, 170});
            if (i == 3) card->material = SpriteMaterial::Greyscale;
            Image* icon = Panel("Icon", card->transform(), {56, 56}, {0, 22});
            icon->sprite = art.coin;
            if (i == 3) icon->material = SpriteMaterial::Greyscale;
            RectTransform* nameRect = Place(Element("Name", card->transform()), {0.5f, 0}, {0, 34}, {140, 40});
            Label(nameRect, i == 3 ? "LOCKED" : names[i], 26, TextAnchor::MiddleCenter, display,
                  i == 3 ? Color::FromHex(0x8A93A8) : Color::white);
        }

        // Buttons; the shop is closed (not interactable) and shows it.
        Button* play = MakeButton(nullptr, art.button, "PLAY", {0, -400}, {420, 112});
        play->GetComponentInChildren<Text>()->fontSize = 56;
        MakeButton(nullptr, art.buttonAlt, "UPGRADE", {-110, -530}, {250, 92});
        Button* shop = MakeButton(nullptr, art.button, "SHOP", {150, -530}, {200, 92});
        shop->interactable = false;
        // Page dots.
        for (int i = 0; i < 3; ++i) {
            Image* dot = Panel("Dot", nullptr, {18, 18}, {-30.0f + 30.0f * static_cast<float>(i), -600});
            dot->sprite = art.dot;
            dot->color = i == 1 ? Color::FromHex(0x7FE8FF) : Color(1, 1, 1, 0.3f);
        }
        return coins;
    }
};

}  // namespace

TEST_F(ShowcaseTest, AMenuScreenRendersCompleteAtTwoScreenSizes) {
    struct Size {
        int w, h;
        const char* file;
    };
    for (Size size : {Size{720, 1280, "ui_showcase.png"}, Size{360, 640, "ui_showcase_small.png"}}) {
        auto b = std::make_unique<SdlRenderBackend>(size.w, size.h);
        SdlRenderBackend* sdl = b.get();
        engine.render().SetBackend(std::move(b));
        for (Transform* t : std::vector<Transform*>(canvasObject->transform()->children())) Destroy(t->gameObject());
        Frame();
        Art art(static_cast<float>(size.h) / 1280.0f);
        BuildMenu(art);
        Frames(3);
        const std::string shot = ShotPath(size.file);
        ASSERT_TRUE(sdl->SaveScreenshot(shot));
        std::printf("interface screenshot: %s\n", shot.c_str());
        // Spot checks, at fractions of the screen: the title's bright glyphs, the
        // play button's cyan, the gauge's green, and the dark backdrop.
        auto at = [&](float fx, float fy) {
            return sdl->ReadPixel(static_cast<int>(fx * static_cast<float>(size.w)),
                                  static_cast<int>(fy * static_cast<float>(size.h)));
        };
        int titleBright = 0;
        for (int i = 0; i < 200; ++i)
            titleBright += Brightness(at(0.2f + 0.6f * static_cast<float>(i) / 200.0f, 0.148f)) > 500;
        EXPECT_GT(titleBright, 20) << size.file << ": the title is drawn";
        uint32_t play = at(0.5f, (640.0f + 400.0f + 30.0f) / 1280.0f);
        EXPECT_GT(static_cast<int>(play & 0xFF), 150) << size.file << ": the play button is blue";
        uint32_t gauge = at((360.0f + 70.0f - 120.0f) / 720.0f, (640.0f - 120.0f + 215.0f - 62.0f) / 1280.0f);
        EXPECT_GT(static_cast<int>((gauge >> 8) & 0xFF), 150) << size.file << ": the gauge is green";
        EXPECT_LT(Brightness(at(0.05f, 0.5f)), 200) << size.file << ": the backdrop is dark";
    }
}
