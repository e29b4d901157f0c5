/*
 * Turns image files and surfaces into sprites that share large page textures. LoadFile reads an
 * SVG's settings and size from its root tag, rasterises it, or decodes a bitmap, and hands the
 * surface to Add. Add tries the existing pages in order through Place, opens a new page when none
 * has room, and copies the pixels in; a raster too big for a page gets its own texture. Textures
 * and sprites sit behind unique_ptr, so the pointers handed out stay valid while the vectors grow,
 * until the atlas is destroyed.
 */
#include "engine/render/SpriteAtlas.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <cctype>
#include <cmath>
#include <cstring>
#include <fstream>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/render/Texture.h"

namespace engine {
namespace {

// Texture pixels of padding on each side of a raster, so two neighbours in a page lie 4 pixels
// apart.
constexpr int GUTTER = 2;

// strtof stops at the first character that is not part of the number, so "64px" gives 64. A
// missing attribute gives 0, which LoadFile rejects.
float SvgLength(const std::string& text, const char* name) {
    std::string v;
    if (!SvgRootAttribute(text, name, v)) return 0;
    return std::strtof(v.c_str(), nullptr);
}

}  // namespace

bool SvgRootAttribute(const std::string& text, const std::string& name, std::string& out) {
    size_t start = text.find("<svg");
    if (start == std::string::npos) return false;
    size_t end = text.find('>', start);
    // Cutting the text down to the root tag keeps attributes of child elements from matching.
    std::string tag = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
    // The search goes on after a partial match: looking for "width" in "stroke-width" finds it
    // after a '-', so that hit is skipped.
    for (size_t at = tag.find(name); at != std::string::npos; at = tag.find(name, at + 1)) {
        // A whole attribute name: preceded by a space, followed by '='.
        if (at == 0 || !std::isspace(static_cast<unsigned char>(tag[at - 1]))) continue;
        size_t eq = at + name.size();
        while (eq < tag.size() && std::isspace(static_cast<unsigned char>(tag[eq]))) ++eq;
        if (eq >= tag.size() || tag[eq] != '=') continue;
        size_t q = eq + 1;
        while (q < tag.size() && std::isspace(static_cast<unsigned char>(tag[q]))) ++q;
        if (q >= tag.size() || (tag[q] != '"' && tag[q] != '\'')) continue;
        // The value ends at the same kind of quote that opened it, so the other kind may appear
        // inside.
        size_t close = tag.find(tag[q], q + 1);
        if (close == std::string::npos) return false;
        out = tag.substr(q + 1, close - q - 1);
        return true;
    }
    return false;
}

SpriteAtlas::~SpriteAtlas() = default;

// Shelf packing: cells go left to right, and a full row is closed at the height of its tallest
// cell. The outputs x and y are the top-left of the padded cell and are written only on success.
bool SpriteAtlas::Place(Page& p, int w, int h, int& x, int& y) {
    // With a page of 2048 and the cursor at 2000, a cell 104 wide would reach 2104, so it starts a
    // new shelf at x = 0.
    if (p.cursorX + w > _pageSize) {  // next shelf
        p.shelfY += p.shelfHeight;
        p.shelfHeight = 0;
        p.cursorX = 0;
    }
    if (p.shelfY + h > _pageSize || w > _pageSize) return false;
    x = p.cursorX;
    y = p.shelfY;
    p.cursorX += w;
    p.shelfHeight = std::max(p.shelfHeight, h);
    return true;
}

Sprite* SpriteAtlas::Add(SDL_Surface* surface, const std::string& name, Vector2 pivot, float density, SpriteBorder border) {
    if (!surface) return nullptr;
    // A converted surface is a temporary that Add must free; the caller's own surface is never
    // freed here, hence the src != surface checks.
    SDL_Surface* src = surface->format->format == SDL_PIXELFORMAT_ARGB8888
                           ? surface
                           : SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
    auto sprite = std::make_unique<Sprite>();
    sprite->name = name;
    sprite->pivot = pivot;
    sprite->density = density;
    sprite->border = border;
    // A 100 × 50 raster takes a 104 × 54 cell.
    int w = src->w + 2 * GUTTER, h = src->h + 2 * GUTTER;
    Page* page = nullptr;
    int x = 0, y = 0;
    if (w <= _pageSize && h <= _pageSize) {
        for (Page& p : _pages) {
            if (Place(p, w, h, x, y)) {
                page = &p;
                break;
            }
        }
        if (!page) {
            // The size test above guarantees that an empty page can hold the cell, so the result
            // of Place needs no check.
            _pages.push_back(Page{std::make_unique<Texture>(_pageSize, _pageSize, "atlas " + std::to_string(_pages.size()))});
            page = &_pages.back();
            Place(*page, w, h, x, y);
        }
        SDL_Surface* dst = page->texture->surface();
        // Extrude the edge pixels into the gutter, then copy the raster.
        SDL_SetSurfaceBlendMode(src, SDL_BLENDMODE_NONE);
        for (int g = GUTTER; g >= 1; --g) {
            SDL_Rect top{0, 0, src->w, 1}, bottom{0, src->h - 1, src->w, 1}, left{0, 0, 1, src->h}, right{src->w - 1, 0, 1, src->h};
            // The first raster row sits at y + 2; g = 2 copies it to row y and g = 1 to row y + 1.
            // The other three edges mirror this.
            SDL_Rect dt{x + GUTTER, y + GUTTER - g, src->w, 1}, db{x + GUTTER, y + GUTTER + src->h - 1 + g, src->w, 1};
            SDL_Rect dl{x + GUTTER - g, y + GUTTER, 1, src->h}, dr{x + GUTTER + src->w - 1 + g, y + GUTTER, 1, src->h};
            SDL_BlitSurface(src, &top, dst, &dt);
            SDL_BlitSurface(src, &bottom, dst, &db);
            SDL_BlitSurface(src, &left, dst, &dl);
            SDL_BlitSurface(src, &right, dst, &dr);
        }
        SDL_Rect at{x + GUTTER, y + GUTTER, src->w, src->h};
        SDL_BlitSurface(src, nullptr, dst, &at);
        // The new version makes backends upload the page again and outdates its cached greyscale
        // and transposed copies.
        page->texture->MarkChanged();
        sprite->texture = page->texture.get();
        sprite->rect = IntRect{at.x, at.y, src->w, src->h};
        if (src != surface) SDL_FreeSurface(src);
    } else {
        // The texture takes ownership of its surface, so it gets a separate copy even when the
        // format already matches.
        SDL_Surface* copy = SDL_ConvertSurfaceFormat(src, SDL_PIXELFORMAT_ARGB8888, 0);
        if (src != surface) SDL_FreeSurface(src);
        _singles.push_back(std::make_unique<Texture>(copy, name));
        sprite->texture = _singles.back().get();
        sprite->rect = IntRect{0, 0, copy->w, copy->h};
    }
    _sprites.push_back(std::move(sprite));
    return _sprites.back().get();
}

Sprite* SpriteAtlas::LoadFile(const std::string& path, const std::string& name, float density, std::string* error) {
    auto fail = [&](const std::string& why) -> Sprite* {
        if (error) {
            *error = why;
        } else {
            Log::Error(path + ": " + why);
        }
        return nullptr;
    };
    bool svg = path.size() > 4 && path.compare(path.size() - 4, 4, ".svg") == 0;
    Vector2 pivot{0.5f, 0.5f};
    SpriteBorder border;
    SDL_Surface* surface = nullptr;
    if (svg) {
        std::ifstream in(path, std::ios::binary);
        if (!in) return fail("cannot open");
        std::stringstream ss;
        ss << in.rdbuf();
        std::string text = ss.str();
        std::string v;
        if (SvgRootAttribute(text, "data-pivot", v)) {
            std::istringstream ps(v);
            if (!(ps >> pivot.x >> pivot.y)) return fail("data-pivot: expected two numbers");
        }
        if (SvgRootAttribute(text, "data-border", v)) {
            std::istringstream bs(v);
            if (!(bs >> border.left >> border.bottom >> border.right >> border.top))
                return fail("data-border: expected four numbers (left bottom right top)");
        }
        float w = SvgLength(text, "width"), h = SvgLength(text, "height");
        if (w <= 0 || h <= 0) return fail("the svg element needs a width and a height (reference pixels)");
        // A width of 64 at density 1.5 gives 96 pixels, and the sprite's native size divides back
        // to 64. The minimum of 1 keeps tiny images from rounding to nothing.
        int pw = std::max(1, static_cast<int>(std::lround(w * density)));
        int ph = std::max(1, static_cast<int>(std::lround(h * density)));
        // The stream reads straight from text without copying, so text must outlive the load. The
        // loader leaves the stream open, so it is closed here.
        SDL_RWops* rw = SDL_RWFromConstMem(text.data(), static_cast<int>(text.size()));
        surface = IMG_LoadSizedSVG_RW(rw, pw, ph);
        SDL_RWclose(rw);
    } else {
        surface = IMG_Load(path.c_str());
        density = 1.0f;  // bitmaps are authored at the reference size
    }
    if (!surface) return fail(std::string("cannot read the image: ") + IMG_GetError());
    Sprite* s = Add(surface, name, pivot, density, border);
    // Add has copied the pixels by now, so the loaded surface is still LoadFile's to free.
    SDL_FreeSurface(surface);
    return s;
}

// The sprite is returned by value and not recorded in the atlas, so the texture must outlive it. A
// null texture gives an empty rectangle.
Sprite SpriteAtlas::MakeSprite(const Texture* texture, float density) {
    Sprite s;
    s.texture = texture;
    s.rect = IntRect{0, 0, texture ? texture->width() : 0, texture ? texture->height() : 0};
    s.density = density;
    return s;
}

}  // namespace engine
