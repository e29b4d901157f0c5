// Rich-text parsing, and layout: line breaks, wrapping, alignment, best fit and
// the caching that keeps changing counters cheap.
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/text/Fonts.h"
#include "engine/text/RichText.h"
#include "engine/text/TextLayout.h"

using namespace engine;

namespace {

struct RichCase {
    const char* source;
    const char* visible;
    std::vector<ColorSpan> spans;
};

const Color RED = Color::FromHex(0xFF0000), GREEN = Color::FromHex(0x00FF00);

}  // namespace

TEST(RichText, SpansNestingAndMalformedTagsShownLiterally) {
    const RichCase cases[] = {
        {"plain", "plain", {}},
        {"a<color=#FF0000>red</color>b", "aredb", {{1, 4, RED}}},
        {"<color=#ff0000>r<color=#00FF00>g</color>r</color>", "rgr", {{0, 1, RED}, {1, 2, GREEN}, {2, 3, RED}}},
        {"<color=#FF000080>half</color>", "half", {{0, 4, Color(1, 0, 0, 128.0f / 255.0f)}}},
        {"<color=#12>x</color>", "<color=#12>x</color>", {}},
        {"<color=red>x</color>", "<color=red>x</color>", {}},
        {"x</color>", "x</color>", {}},
        {"<color=#FF0000>never closed", "<color=#FF0000>never closed", {}},
        {"<color=#FF0000>a</color></color>", "a</color>", {{0, 1, RED}}},
        {"<b>bold</b> 3 < 4", "<b>bold</b> 3 < 4", {}},
        {"one\\ntwo\nthree", "one\ntwo\nthree", {}},
    };
    RichText rich;
    for (const RichCase& c : cases) {
        rich.Parse(c.source);
        EXPECT_EQ(rich.text(), c.visible) << c.source;
        EXPECT_EQ(rich.spans(), c.spans) << c.source;
    }
    rich.Parse("<color=#FF0000>tags kept</color>", false);
    EXPECT_EQ(rich.text(), "<color=#FF0000>tags kept</color>") << "markup off: shown as written";
    rich.Parse("ab<color=#FF0000>cd</color>");
    EXPECT_EQ(rich.SpanAt(1), -1);
    EXPECT_EQ(rich.SpanAt(2), 0);
    EXPECT_EQ(rich.SpanAt(4), -1);
}

namespace {

class LayoutTextTest : public ::testing::Test {
protected:
    void SetUp() override {
        font = Fonts::Get(Fonts::BODY);
        ASSERT_NE(font, nullptr) << "the body font must be installed (tools/setup/packages.txt)";
        settings.font = font;
        settings.fontSize = 24;
    }
    Font* font = nullptr;
    TextSettings settings;
    TextLayout layout;
};

int MaxRight(const TextLayout& l) {
    int right = 0;
    for (const GlyphQuad& q : l.quads()) right = std::max(right, q.x + q.src.width);
    return right;
}

}  // namespace

TEST_F(LayoutTextTest, LinesBreakAtNewlinesAndWrapAtSpacesWithinTheWidth) {
    settings.width = 200;
    settings.height = 400;
    layout.Update("FIRST\nSECOND", settings);
    EXPECT_EQ(layout.lineCount(), 2);
    layout.Update("the quick brown fox jumps over the lazy dog again and again", settings);
    EXPECT_GT(layout.lineCount(), 2);
    EXPECT_LE(layout.textWidth(), 200.0f);
    EXPECT_LE(MaxRight(layout), 202) << "no glyph beyond the rectangle (a pixel of bearing allowed)";
    // One word longer than the line is broken inside.
    layout.Update("WWWWWWWWWWWWWWWWWWWWWWWW", settings);
    EXPECT_GT(layout.lineCount(), 1);
    settings.horizontalOverflow = HorizontalWrapMode::Overflow;
    layout.Update("the quick brown fox jumps over the lazy dog", settings);
    EXPECT_EQ(layout.lineCount(), 1) << "overflow keeps one line";
    EXPECT_GT(layout.textWidth(), 200.0f);
}

TEST_F(LayoutTextTest, AlignmentPlacesTheBlockInTheRectangle) {
    settings.width = 400;
    settings.height = 200;
    struct Case {
        TextAnchor anchor;
        float left, top;  // expected block position as fractions of the free room
    };
    const Case cases[] = {{TextAnchor::UpperLeft, 0, 0},  {TextAnchor::MiddleCenter, 0.5f, 0.5f},
                          {TextAnchor::LowerRight, 1, 1}, {TextAnchor::UpperRight, 1, 0},
                          {TextAnchor::LowerLeft, 0, 1},  {TextAnchor::MiddleLeft, 0, 0.5f}};
    for (const Case& c : cases) {
        settings.alignment = c.anchor;
        layout.Update("HI", settings);
        int minX = 1 << 20, minY = 1 << 20;
        for (const GlyphQuad& q : layout.quads()) {
            minX = std::min(minX, q.x);
            minY = std::min(minY, q.y);
        }
        const float roomX = 400 - layout.textWidth(), roomY = 200 - layout.textHeight();
        EXPECT_NEAR(minX, roomX * c.left, 4.0f) << static_cast<int>(c.anchor);
        EXPECT_NEAR(minY, roomY * c.top, settings.fontSize * 0.5f) << static_cast<int>(c.anchor);
    }
}

TEST_F(LayoutTextTest, LineSpacingMultipliesTheLineDistance) {
    settings.width = 400;
    settings.height = 400;
    layout.Update("A\nA", settings);
    const float single = layout.textHeight();
    settings.lineSpacing = 2.0f;
    layout.Update("A\nA", settings);
    FontFace* face = font->Face(24);
    EXPECT_NEAR(layout.textHeight() - single, static_cast<float>(face->lineSkip()), 1.0f);
}

TEST_F(LayoutTextTest, BestFitPicksTheLargestSizeThatFits) {
    settings.width = 300;
    settings.height = 60;
    settings.bestFit = true;
    settings.fontSize = 60;
    settings.minSize = 8;
    const char* text = "A LONGER TITLE THAT MUST SHRINK TO FIT";
    layout.Update(text, settings);
    const int chosen = layout.fontSizeUsed();
    EXPECT_LT(chosen, 60);
    EXPECT_GE(chosen, 8);
    EXPECT_LE(layout.textHeight(), 60.5f);
    EXPECT_LE(layout.textWidth(), 300.5f);
    // One size up no longer fits.
    TextSettings bigger = settings;
    bigger.bestFit = false;
    bigger.fontSize = chosen + 1;
    TextLayout check;
    check.Update(text, bigger);
    EXPECT_TRUE(check.textHeight() > 60.5f || check.textWidth() > 300.5f);
    // Short text in a tall enough rectangle keeps the maximum size.
    settings.height = 100;
    layout.Update("OK", settings);
    EXPECT_EQ(layout.fontSizeUsed(), 60);
    // Nothing fits at all: the minimum size, overflowing.
    settings.height = 4;
    layout.Update(text, settings);
    EXPECT_EQ(layout.fontSizeUsed(), 8);
}

TEST_F(LayoutTextTest, LayoutIsRebuiltOnlyWhenTextOrSettingsChange) {
    settings.width = 200;
    settings.height = 50;
    EXPECT_TRUE(layout.Update("1234", settings));
    EXPECT_FALSE(layout.Update("1234", settings));
    EXPECT_EQ(layout.buildCount(), 1u);
    EXPECT_TRUE(layout.Update("1235", settings));
    settings.width = 201;
    EXPECT_TRUE(layout.Update("1235", settings));
    EXPECT_EQ(layout.buildCount(), 3u);
    // Spans are carried by the quads; the colours come from the spans.
    layout.Update("a<color=#00FF00>b</color>", settings);
    ASSERT_EQ(layout.quads().size(), 2u);
    EXPECT_EQ(layout.quads()[0].span, -1);
    EXPECT_EQ(layout.quads()[1].span, 0);
    EXPECT_EQ(layout.SpanColor(1 - 1, Color(1, 1, 1, 0.5f)), Color(0, 1, 0, 0.5f))
        << "span colour, faded with the text";
}

TEST_F(LayoutTextTest, GlyphsAreRasterisedOncePerFaceAndOutlinesAreTheirOwnFace) {
    settings.width = 400;
    settings.height = 100;
    layout.Update("888", settings);
    ASSERT_EQ(layout.quads().size(), 3u);
    EXPECT_EQ(layout.quads()[0].src.x, layout.quads()[2].src.x) << "the same cached bitmap for each 8";
    settings.outlineWidth = 2;
    layout.Update("888", settings);
    ASSERT_EQ(layout.outlineQuads().size(), 3u);
    const GlyphQuad& fill = layout.quads()[0];
    const GlyphQuad& line = layout.outlineQuads()[0];
    EXPECT_GE(line.src.width, fill.src.width + 3) << "the outline is wider by about twice its width";
    EXPECT_NEAR(line.x + line.src.width / 2.0f, fill.x + fill.src.width / 2.0f, 1.5f) << "and centred on the glyph";
    EXPECT_NEAR(line.y + line.src.height / 2.0f, fill.y + fill.src.height / 2.0f, 1.5f);
}

TEST(Fonts, TheInterfaceFacesAreInstalledAndBadFilesAreReported) {
    for (const char* path : {Fonts::DISPLAY, Fonts::BODY}) {
        const std::string file = Fonts::InstalledFile(path);
        EXPECT_EQ(file.find("dejavu"), std::string::npos) << path << " falls back to " << file;
        EXPECT_NE(Fonts::Get(path), nullptr) << path;
    }
    EXPECT_EQ(Fonts::Get(Fonts::BODY), Fonts::Get(Fonts::BODY)) << "loaded once";
    std::string message;
    auto previous = Log::SetSink([&](LogLevel, const std::string& m) { message += m; });
    EXPECT_EQ(LoadFont("/nonexistent/Title.ttf"), nullptr);
    Log::SetSink(previous);
    EXPECT_NE(message.find("/nonexistent/Title.ttf"), std::string::npos) << "the message names the file: " << message;
}
