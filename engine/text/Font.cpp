#include "engine/text/Font.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/render/Texture.h"

namespace engine {
namespace {

bool EnsureTtf() {
    // TTF_Init counts its calls, so it is skipped once the library is running.
    if (TTF_WasInit() > 0) return true;
    if (TTF_Init() != 0) {
        Log::Error(std::string("text: cannot start the font renderer: ") + TTF_GetError());
        return false;
    }
    return true;
}

int TtfStyle(FontStyle s) {
    switch (s) {
        case FontStyle::Bold:
            return TTF_STYLE_BOLD;
        case FontStyle::Italic:
            return TTF_STYLE_ITALIC;
        case FontStyle::BoldAndItalic:
            return TTF_STYLE_BOLD | TTF_STYLE_ITALIC;
        default:
            return TTF_STYLE_NORMAL;
    }
}

// Crops a glyph raster to its visible pixels; false when nothing is visible.
bool VisibleBounds(SDL_Surface* s, SDL_Rect& out) {
    // The limits start inside out, so maxX stays -1 when no pixel is visible. Visible columns 2 to
    // 5 give x = 2 and a width of 5 - 2 + 1 = 4.
    int minX = s->w, minY = s->h, maxX = -1, maxY = -1;
    SDL_LockSurface(s);
    for (int y = 0; y < s->h; ++y) {
        // The pitch counts bytes, so the row offset is added before the cast to 32-bit pixels.
        const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < s->w; ++x) {
            // The top byte of an ARGB8888 pixel is its alpha.
            if ((row[x] >> 24) == 0) continue;
            minX = std::min(minX, x);
            maxX = std::max(maxX, x);
            minY = std::min(minY, y);
            maxY = std::max(maxY, y);
        }
    }
    SDL_UnlockSurface(s);
    if (maxX < 0) return false;
    out = SDL_Rect{minX, minY, maxX - minX + 1, maxY - minY + 1};
    return true;
}

}  // namespace

// -- FontFace -------------------------------------------------------------------

FontFace::FontFace(TTF_Font* font, int pixelSize, FontStyle style, int outline)
    : _font(font), _pixelSize(pixelSize), _outline(outline), _style(style) {
    _height = TTF_FontHeight(font);
    _ascent = TTF_FontAscent(font);
    _lineSkip = TTF_FontLineSkip(font);
    _kerning = TTF_GetFontKerning(font) != 0;
    _others.reserve(64);
    ++s_faces;
}

FontFace::~FontFace() {
    if (_font) TTF_CloseFont(_font);
    s_glyphs -= _glyphs;
    --s_faces;
}

Glyph& FontFace::Entry(uint32_t cp) {
    Glyph* g;
    bool known;
    if (cp < 128) {
        g = &_ascii[cp];
        known = _asciiKnown[cp];
        _asciiKnown[cp] = true;
    } else {
        auto [it, inserted] = _others.try_emplace(cp);
        g = &it->second;
        known = !inserted;
    }
    if (!known) {
        ++_glyphs;
        ++s_glyphs;
        g->provided = TTF_GlyphIsProvided32(_font, cp) != 0;
        int minx = 0, maxx = 0, miny = 0, maxy = 0, advance = 0;
        if (g->provided) TTF_GlyphMetrics32(_font, cp, &minx, &maxx, &miny, &maxy, &advance);
        g->advance = static_cast<float>(advance);
    }
    return *g;
}

const Glyph& FontFace::Metrics(uint32_t cp) {
    Glyph& g = Entry(cp);
    // A newline keeps its own entry, so it never takes on the width of '?'.
    if (!g.provided && cp != '?' && cp != '\n') return Entry('?');
    return g;
}

const Glyph& FontFace::Raster(uint32_t cp) {
    Glyph& g0 = Entry(cp);
    // The reference g0 stays valid here because '?' lies in the ASCII array, so this second lookup
    // adds nothing to the map.
    Glyph& g = (!g0.provided && cp != '?') ? Entry('?') : g0;
    if (!g.rasterised) Rasterise(&g == &g0 ? cp : '?', g);
    return g;
}

void FontFace::Rasterise(uint32_t cp, Glyph& g) {
    // Marked before the work starts, so a blank glyph such as a space, or one that fails to draw,
    // is not tried again at each use.
    g.rasterised = true;
    if (!g.provided) return;
    SDL_Surface* s = TTF_RenderGlyph32_Blended(_font, cp, SDL_Color{255, 255, 255, 255});
    if (!s) return;
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(s);
    if (!argb) return;
    SDL_Rect box;
    if (VisibleBounds(argb, box)) {
        SDL_Surface* cropped = SDL_CreateRGBSurfaceWithFormat(0, box.w, box.h, 32, SDL_PIXELFORMAT_ARGB8888);
        // Without blending the pixels are copied as they are. Blending onto the empty surface
        // would darken soft edges: white at alpha 128 would arrive as grey 128.
        SDL_SetSurfaceBlendMode(argb, SDL_BLENDMODE_NONE);
        SDL_BlitSurface(argb, &box, cropped, nullptr);
        if (const Sprite* sprite = _atlas.Add(cropped, {}, {0, 0}, 1.0f, {})) {
            g.texture = sprite->texture;
            g.src = sprite->rect;
            // The raster of one glyph starts at the pen, or further left by the
            // glyph's negative bearing; an outline grows it by the outline width.
            int minx = 0, maxx = 0, miny = 0, maxy = 0, adv = 0;
            TTF_GlyphMetrics32(_font, cp, &minx, &maxx, &miny, &maxy, &adv);
            // With box.x 3, minx -2 and no outline, the offset is 3 - 2 - 0 = 1.
            g.offsetX = box.x + std::min(0, minx) - _outline;
            g.offsetY = box.y - _outline;
        }
        SDL_FreeSurface(cropped);
    }
    SDL_FreeSurface(argb);
}

int FontFace::Kerning(uint32_t left, uint32_t right) const {
    // A left character of 0 stands for no predecessor, so nothing is adjusted.
    if (!_kerning || left == 0) return 0;
    return TTF_GetFontKerningSizeGlyphs32(_font, left, right);
}

// -- Font -----------------------------------------------------------------------

Font::Font(std::string file) { _files[0] = std::move(file); }

Font::~Font() = default;

void Font::SetStyleFile(FontStyle style, std::string file) {
    _files[static_cast<size_t>(style)] = std::move(file);
    // Faces opened from the old file would no longer match; drop them.
    for (auto it = _faces.begin(); it != _faces.end();) {
        // Erasing a face closes its font, so pointers that Face returned for this style must not
        // be used afterwards.
        it = it->second->style() == style ? _faces.erase(it) : std::next(it);
    }
}

const std::string& Font::file(FontStyle style) const {
    const std::string& f = _files[static_cast<size_t>(style)];
    return f.empty() ? _files[0] : f;
}

FontFace* Font::Face(int pixelSize, FontStyle style, int outline) {
    // Clamping keeps each number inside its bits of the key: 512 fits in the ten bits below the
    // style. Size 24 with outline 2 gives 24 + 2 * 4096 = 8216, before the style bits are added.
    pixelSize = std::clamp(pixelSize, 1, 512);
    outline = std::clamp(outline, 0, 32);
    uint32_t key = static_cast<uint32_t>(pixelSize) | (static_cast<uint32_t>(style) << 10) |
                   (static_cast<uint32_t>(outline) << 12);
    auto it = _faces.find(key);
    if (it != _faces.end()) return it->second.get();
    if (!EnsureTtf()) return nullptr;
    const std::string& own = _files[static_cast<size_t>(style)];
    const std::string& path = own.empty() ? _files[0] : own;
    TTF_Font* f = TTF_OpenFont(path.c_str(), pixelSize);
    if (!f) {
        Log::Error(path + ": cannot open the font: " + TTF_GetError());
        return nullptr;
    }
    // A style with a file of its own is drawn as designed; others are synthesised.
    if (own.empty() && style != FontStyle::Normal) TTF_SetFontStyle(f, TtfStyle(style));
    TTF_SetFontHinting(f, TTF_HINTING_LIGHT);
    if (outline > 0) TTF_SetFontOutline(f, outline);
    // Built after style, hinting and outline are set, because the constructor reads the line
    // metrics from the font as it then stands.
    auto face = std::make_unique<FontFace>(f, pixelSize, style, outline);
    // The map takes ownership in the next step, so the plain pointer is saved first. It stays
    // valid while the face remains in the map.
    FontFace* raw = face.get();
    _faces.emplace(key, std::move(face));
    return raw;
}

std::unique_ptr<Font> LoadFont(const std::string& filePath) {
    if (!EnsureTtf()) return nullptr;
    // Opening it once proves the file is a font we can read.
    TTF_Font* probe = TTF_OpenFont(filePath.c_str(), 16);
    if (!probe) {
        Log::Error(filePath + ": cannot read the font: " + TTF_GetError());
        return nullptr;
    }
    // No handle is kept, since Face opens the file again at each size it needs.
    TTF_CloseFont(probe);
    return std::make_unique<Font>(filePath);
}

const std::vector<std::string>& FontFileExtensions() {
    static const std::vector<std::string> extensions{".ttf", ".otf"};
    return extensions;
}

}  // namespace engine
