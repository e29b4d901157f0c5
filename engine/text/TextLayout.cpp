#include "engine/text/TextLayout.h"

#include <algorithm>
#include <cmath>

#include "engine/render/RenderBackend.h"
#include "engine/text/Utf8.h"

namespace engine {

TextLayout::TextLayout() {
    _text.reserve(32);
    _chars.reserve(32);
    _lines.reserve(4);
    _quads.reserve(32);
}

bool TextLayout::Update(std::string_view text, const TextSettings& settings) {
    // A new layout already holds an empty string and default settings; without `_valid` a first
    // call with just those would be taken for a repeat.
    if (_valid && settings == _settings && text == _text) return false;
    _text.assign(text.data(), text.size());  // keeps the capacity it has
    _settings = settings;
    Build();
    _valid = true;
    ++_builds;
    return true;
}

void TextLayout::Build() {
    _rich.Parse(_text, _settings.richText);
    const std::string& visible = _rich.text();
    _chars.clear();
    for (size_t i = 0; i < visible.size();) {
        auto offset = static_cast<uint32_t>(i);
        uint32_t cp = DecodeUtf8(visible, i);
        if (cp == '\r') continue;
        if (cp == '\t') cp = ' ';
        _chars.push_back(Char{cp, offset});
    }
    _quads.clear();
    _outlineQuads.clear();
    _lines.clear();
    _textWidth = _textHeight = 0;
    _sizeUsed = std::max(1, _settings.fontSize);
    Font* font = _settings.font;
    if (!font) return;
    const bool wrap = _settings.horizontalOverflow == HorizontalWrapMode::Wrap;

    FontFace* face = nullptr;
    if (_settings.bestFit) {
        // The largest size in [minSize, fontSize] whose layout fits the rectangle.
        int lo = std::max(1, std::min(_settings.minSize, _settings.fontSize)), hi = std::max(1, _settings.fontSize);
        int best = lo;
        while (lo <= hi) {
            int mid = (lo + hi) / 2;
            FontFace* f = font->Face(mid, _settings.style);
            if (!f) return;
            BreakLines(*f, _settings.width, wrap);
            if (Fits()) {
                best = mid;
                lo = mid + 1;
            } else {
                hi = mid - 1;
            }
        }
        _sizeUsed = best;
    }
    face = font->Face(_sizeUsed, _settings.style);
    if (!face) return;
    BreakLines(*face, _settings.width, wrap);
    FontFace* outline =
        _settings.outlineWidth > 0 ? font->Face(_sizeUsed, _settings.style, _settings.outlineWidth) : nullptr;
    Emit(*face, outline);
}

void TextLayout::BreakLines(FontFace& face, float maxWidth, bool wrap) {
    _lines.clear();
    _lineHeight = static_cast<float>(face.lineSkip()) * _settings.lineSpacing;
    auto n = static_cast<uint32_t>(_chars.size());
    // Width of chars [b, e), trailing spaces excluded.
    auto measure = [&](uint32_t b, uint32_t e) {
        while (e > b && _chars[e - 1].cp == ' ') --e;
        float w = 0;
        uint32_t prev = 0;
        for (uint32_t k = b; k < e; ++k) {
            w += face.Metrics(_chars[k].cp).advance + static_cast<float>(face.Kerning(prev, _chars[k].cp));
            prev = _chars[k].cp;
        }
        return w;
    };
    auto push = [&](uint32_t b, uint32_t e) { _lines.push_back(Line{b, e, measure(b, e)}); };

    uint32_t begin = 0;
    int64_t lastSpace = -1;
    float width = 0;
    uint32_t prev = 0;
    for (uint32_t i = 0; i < n; ++i) {
        uint32_t cp = _chars[i].cp;
        if (cp == '\n') {
            push(begin, i);
            begin = i + 1;
            width = 0;
            lastSpace = -1;
            prev = 0;
            continue;
        }
        float advance = face.Metrics(cp).advance + static_cast<float>(face.Kerning(prev, cp));
        if (wrap && maxWidth > 0 && cp != ' ' && i > begin && width + advance > maxWidth) {
            if (lastSpace >= static_cast<int64_t>(begin)) {
                // Break at the last space: it is dropped, the word moves down.
                auto at = static_cast<uint32_t>(lastSpace);
                push(begin, at);
                begin = at + 1;
            } else {
                // One word wider than the line: break inside it.
                push(begin, i);
                begin = i;
            }
            lastSpace = -1;
            width = measure(begin, i);
            prev = i > begin ? _chars[i - 1].cp : 0;
            advance = face.Metrics(cp).advance + static_cast<float>(face.Kerning(prev, cp));
        }
        if (cp == ' ') lastSpace = i;
        width += advance;
        prev = cp;
    }
    push(begin, n);
    _textWidth = 0;
    for (const Line& l : _lines) _textWidth = std::max(_textWidth, l.width);
    _textHeight =
        _lines.empty() ? 0 : _lineHeight * static_cast<float>(_lines.size() - 1) + static_cast<float>(face.height());
}

// A dimension of 0 sets no limit, and up to half a pixel of excess still fits.
bool TextLayout::Fits() const {
    if (_settings.height > 0 && _textHeight > _settings.height + 0.5f) return false;
    if (_settings.width > 0 && _textWidth > _settings.width + 0.5f) return false;
    return true;
}

void TextLayout::Emit(FontFace& face, FontFace* outline) {
    const int row = static_cast<int>(_settings.alignment) / 3;
    const int column = static_cast<int>(_settings.alignment) % 3;
    float top = 0;
    if (row == 1) top = (_settings.height - _textHeight) * 0.5f;
    if (row == 2) top = _settings.height - _textHeight;
    const auto& spans = _rich.spans();
    size_t span = 0;
    for (size_t li = 0; li < _lines.size(); ++li) {
        const Line& line = _lines[li];
        float left = 0;
        if (column == 1) left = (_settings.width - line.width) * 0.5f;
        if (column == 2) left = _settings.width - line.width;
        const int lineTop = static_cast<int>(std::lround(top + _lineHeight * static_cast<float>(li)));
        int pen = static_cast<int>(std::lround(left));
        uint32_t prev = 0;
        for (uint32_t k = line.begin; k < line.end; ++k) {
            const Char& c = _chars[k];
            pen += face.Kerning(prev, c.cp);
            prev = c.cp;
            while (span < spans.size() && spans[span].end <= c.offset) ++span;
            int16_t s =
                (span < spans.size() && spans[span].begin <= c.offset) ? static_cast<int16_t>(span) : int16_t{-1};
            const Glyph& g = face.Raster(c.cp);
            if (g.texture) _quads.push_back(GlyphQuad{g.texture, g.src, pen + g.offsetX, lineTop + g.offsetY, s});
            if (outline) {
                const Glyph& o = outline->Raster(c.cp);
                if (o.texture)
                    _outlineQuads.push_back(GlyphQuad{o.texture, o.src, pen + o.offsetX, lineTop + o.offsetY, s});
            }
            pen += static_cast<int>(std::lround(g.advance));
        }
    }
}

Color TextLayout::SpanColor(int span, const Color& base) const {
    if (span < 0 || static_cast<size_t>(span) >= _rich.spans().size()) return base;
    const Color& c = _rich.spans()[static_cast<size_t>(span)].color;
    return Color(c.r, c.g, c.b, c.a * base.a);
}

void TextLayout::Draw(RenderBackend& backend, float left, float top, const TextStyle& style, float scale) const {
    const int x0 = static_cast<int>(std::lround(left)), y0 = static_cast<int>(std::lround(top));
    SpriteDraw d;
    auto draw = [&](const GlyphQuad& q, int dx, int dy, Color c) {
        d.texture = q.texture;
        d.src = q.src;
        // At scale 1 positions start from the rounded corner and stay whole; otherwise they start
        // from the exact one.
        if (scale == 1.0f) {
            d.x = static_cast<float>(x0 + q.x + dx);
            d.y = static_cast<float>(y0 + q.y + dy);
            d.w = static_cast<float>(q.src.width);
            d.h = static_cast<float>(q.src.height);
        } else {
            d.x = left + static_cast<float>(q.x + dx) * scale;
            d.y = top + static_cast<float>(q.y + dy) * scale;
            d.w = static_cast<float>(q.src.width) * scale;
            d.h = static_cast<float>(q.src.height) * scale;
        }
        d.color = c;
        backend.DrawSprite(d);
    };
    const float a = style.alpha * style.color.a;
    const bool outlined = !_outlineQuads.empty();
    if (style.shadow && style.shadowColor.a > 0) {
        Color sc = style.shadowColor.WithAlpha(style.shadowColor.a * a);
        for (const GlyphQuad& q : outlined ? _outlineQuads : _quads) draw(q, style.shadowX, style.shadowY, sc);
    }
    if (outlined && style.outlineColor.a > 0) {
        Color oc = style.outlineColor.WithAlpha(style.outlineColor.a * a);
        for (const GlyphQuad& q : _outlineQuads) draw(q, 0, 0, oc);
    }
    for (const GlyphQuad& q : _quads) {
        Color c = SpanColor(q.span, style.color);
        // SpanColor has already applied the base alpha, so only the style's is left: a span of 0.5
        // under a base of 0.8 and a style alpha of 0.5 is drawn at 0.2.
        draw(q, 0, 0, c.WithAlpha(c.a * style.alpha));
    }
}

}  // namespace engine
