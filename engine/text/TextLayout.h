// Text layout: turns a (rich) string into glyph quads inside a rectangle — colour
// spans, line breaks, word wrap, alignment, line spacing and best fit — from the
// glyph cache of the chosen face. Everything is in output pixels, so text drawn on
// a scaled canvas is rasterised at the size it appears (crisp at any scale).
//
// What must stay true:
// - Update() lays out again only when the string or a setting differs from the
//   previous call; otherwise it is a comparison and nothing more.
// - A relayout reuses the layout's buffers: a counter whose digits change every
//   frame allocates nothing once its glyphs are cached.
// - Quads are unrotated, 1:1 and on whole pixels (the cheapest sprite draw).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Color.h"
#include "engine/render/Sprite.h"
#include "engine/text/Font.h"
#include "engine/text/RichText.h"

namespace engine {

class RenderBackend;

/// Where text sits in its rectangle: upper / middle / lower × left / center / right.
enum class TextAnchor : uint8_t {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};

/// What happens to a line wider than the rectangle.
enum class HorizontalWrapMode : uint8_t { Wrap, Overflow };

/// Everything that shapes a layout (colours excluded: they never need a relayout).
struct TextSettings {
    Font* font = nullptr;
    /// Size in output pixels; with bestFit, the largest size tried.
    int fontSize = 32;
    FontStyle style = FontStyle::Normal;
    TextAnchor alignment = TextAnchor::UpperLeft;
    /// Multiplier of the font's line distance.
    float lineSpacing = 1.0f;
    bool richText = true;
    HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
    /// Shrink from fontSize down to minSize until the text fits the rectangle.
    bool bestFit = false;
    int minSize = 10;
    /// Outline width in output pixels (0: no outline quads).
    int outlineWidth = 0;
    /// The rectangle, output pixels.
    float width = 0;
    float height = 0;
    bool operator==(const TextSettings&) const = default;
};

/// One glyph to draw; x, y are its top-left relative to the rectangle's top-left (y down).
struct GlyphQuad {
    const Texture* texture = nullptr;
    IntRect src;
    int x = 0, y = 0;
    /// Colour span (RichText::spans), -1 for the base colour.
    int16_t span = -1;
};

/// Colours and effects applied when drawing a layout.
struct TextStyle {
    Color color = Color::white;
    Color outlineColor = Color::black;
    bool shadow = false;
    Color shadowColor = Color(0, 0, 0, 0.5f);
    /// Shadow offset in output pixels (x right, y down).
    int shadowX = 2, shadowY = 2;
    /// Multiplies every alpha (canvas group fades).
    float alpha = 1.0f;
};

class TextLayout {
public:
    TextLayout();

    /// Lays `text` out with `settings` unless both equal the previous call's; true if it did.
    bool Update(std::string_view text, const TextSettings& settings);
    /// Forces the next Update to lay out again.
    void Invalidate() { _valid = false; }

    const std::vector<GlyphQuad>& quads() const { return _quads; }
    /// The outline glyphs (same positions), when settings.outlineWidth > 0.
    const std::vector<GlyphQuad>& outlineQuads() const { return _outlineQuads; }
    const RichText& rich() const { return _rich; }
    /// The size used after best fit, output pixels.
    int fontSizeUsed() const { return _sizeUsed; }
    int lineCount() const { return static_cast<int>(_lines.size()); }
    /// Size of the laid-out text (widest line, all lines), output pixels.
    float textWidth() const { return _textWidth; }
    float textHeight() const { return _textHeight; }
    /// Times the layout was built (tests and benchmarks check caching with it).
    uint32_t buildCount() const { return _builds; }

    /// Draws the layout with its rectangle's top-left at output pixel (left, top):
    /// shadow, then outline, then the glyphs, tinted per span. A `scale` other than 1
    /// draws the quads scaled about that corner (transient effects only: scaled
    /// glyphs cost more and are less crisp).
    void Draw(RenderBackend& backend, float left, float top, const TextStyle& style, float scale = 1.0f) const;
    /// The colour of a quad's span under a base colour (span rgb, alpha multiplied).
    Color SpanColor(int span, const Color& base) const;

private:
    struct Char {
        uint32_t cp;
        uint32_t offset;  // byte offset in the visible text
    };
    struct Line {
        uint32_t begin, end;  // chars
        float width;
    };
    void Build();
    void BreakLines(FontFace& face, float maxWidth, bool wrap);
    bool Fits() const;
    void Emit(FontFace& face, FontFace* outline);

    std::string _text;
    TextSettings _settings;
    bool _valid = false;
    RichText _rich;
    std::vector<Char> _chars;
    std::vector<Line> _lines;
    std::vector<GlyphQuad> _quads;
    std::vector<GlyphQuad> _outlineQuads;
    int _sizeUsed = 0;
    float _textWidth = 0, _textHeight = 0;
    float _lineHeight = 0;
    uint32_t _builds = 0;
};

}  // namespace engine
