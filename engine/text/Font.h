// A font: one typeface (TrueType or OpenType files, optionally a separate file per
// style) opened through SDL2_ttf at the pixel sizes text asks for. Each (size,
// style, outline) is a FontFace with its own glyph cache: a glyph is rasterised
// once, white, into an atlas page, and text draws it as an unrotated 1:1 sprite
// tinted per colour span.
//
// What must stay true:
// - A glyph that is cached costs a table lookup: no rasterising, no allocation.
// - Faces live as long as their Font, so layouts may keep FontFace pointers.
// - A font file that cannot be read is reported with its path and the reason;
//   LoadFont returns null rather than a font that draws nothing.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Fields.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/render/Texture.h"

struct _TTF_Font;

namespace engine {

/// Weight and slant of a face.
enum class FontStyle : uint8_t { Normal, Bold, Italic, BoldAndItalic };

/// One glyph of a face: its advance and, once rasterised, its bitmap in an atlas page.
struct Glyph {
    float advance = 0;
    bool provided = false;  // the face has this glyph
    bool rasterised = false;
    const Texture* texture = nullptr;  // null: nothing to draw (a space)
    IntRect src;                       // the bitmap inside `texture`
    /// Top-left of the bitmap relative to the pen position on the line's top.
    int offsetX = 0, offsetY = 0;
};

/// A font opened at one pixel size, style and outline width, with its glyph cache.
class FontFace {
public:
    FontFace(_TTF_Font* font, int pixelSize, FontStyle style, int outline);
    ~FontFace();
    FontFace(const FontFace&) = delete;
    FontFace& operator=(const FontFace&) = delete;

    int pixelSize() const { return _pixelSize; }
    FontStyle style() const { return _style; }
    /// Outline width in pixels; an outline face draws the glyphs' outline only.
    int outline() const { return _outline; }
    /// Height of a line's glyph box (ascent + descent), pixels.
    int height() const { return _height; }
    int ascent() const { return _ascent; }
    /// Distance between baselines recommended by the font, pixels.
    int lineSkip() const { return _lineSkip; }

    /// Advance metrics of a code point (no bitmap); missing glyphs fall back to '?'.
    const Glyph& Metrics(uint32_t codepoint);
    /// The glyph with its bitmap, rasterised on first use.
    const Glyph& Raster(uint32_t codepoint);
    /// Kerning between two code points, pixels.
    int Kerning(uint32_t left, uint32_t right) const;
    /// Atlas pages holding this face's glyphs.
    const SpriteAtlas& atlas() const { return _atlas; }
    /// Code points this face has looked up (its glyph cache entries).
    size_t glyphCount() const { return _glyphs; }
    /// Glyph cache entries of every face alive in the process.
    static size_t CachedGlyphCount() { return s_glyphs; }
    /// Faces alive in the process.
    static size_t LiveCount() { return s_faces; }

private:
    Glyph& Entry(uint32_t codepoint);
    void Rasterise(uint32_t codepoint, Glyph& g);

    static inline size_t s_glyphs = 0;
    static inline size_t s_faces = 0;
    _TTF_Font* _font = nullptr;
    size_t _glyphs = 0;
    int _pixelSize, _outline;
    FontStyle _style;
    int _height = 0, _ascent = 0, _lineSkip = 0;
    bool _kerning = false;
    SpriteAtlas _atlas{512};
    std::array<Glyph, 128> _ascii{};
    std::array<bool, 128> _asciiKnown{};
    std::unordered_map<uint32_t, Glyph> _others;
};

class Font {
public:
    /// A font over `file` for every style (styles other than Normal are synthesised).
    explicit Font(std::string file);
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    /// Uses a file of its own for `style` (a real bold face beats a synthesised one).
    void SetStyleFile(FontStyle style, std::string file);
    const std::string& file(FontStyle style = FontStyle::Normal) const;

    /// The face at `pixelSize` (clamped to 1..512), opened on first use; null if the file cannot be opened.
    FontFace* Face(int pixelSize, FontStyle style = FontStyle::Normal, int outline = 0);
    /// Number of faces opened so far (tests and benchmarks).
    size_t faceCount() const { return _faces.size(); }

private:
    std::array<std::string, 4> _files;
    std::map<uint32_t, std::unique_ptr<FontFace>> _faces;  // key: size | style | outline
};

/// Opens a font file (.ttf or .otf); null, with the path and the reason logged, if it cannot be read.
std::unique_ptr<Font> LoadFont(const std::string& filePath);
/// File extensions LoadFont reads, in the order a resource loader should try them.
const std::vector<std::string>& FontFileExtensions();

template <>
struct IsResource<Font> : std::true_type {
    static constexpr const char* name = "Font";
};

}  // namespace engine
