#include "engine/render/SpriteAtlas.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <pugixml.hpp>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/render/ArtCache.h"
#include "engine/render/Texture.h"

namespace engine {
namespace {

// Texture pixels of padding on each side of a raster, so two neighbours in a page lie 4 pixels
// apart.
constexpr int GUTTER = 2;

// Parses `text` as an XML document whose root element is <svg>; "" when it is one,
// else why not.
std::string ParseSvg(const std::string& text, pugi::xml_document& doc) {
    const pugi::xml_parse_result parsed = doc.load_buffer(text.data(), text.size());
    if (!parsed)
        return std::string("not a well-formed SVG document (") + parsed.description() + " at byte " +
               std::to_string(parsed.offset) + ")";
    const char* root = doc.document_element().name();
    if (std::strcmp(root, "svg") != 0) return std::string("the root element is <") + root + ">, not <svg>";
    return {};
}

// A declared width or height: a plain number of reference pixels, optionally "px",
// above 0 and at most MAX_SVG_SIZE. "" when it is one, else why not.
std::string SvgSize(const pugi::xml_node& svg, const char* name, float& out) {
    const pugi::xml_attribute attribute = svg.attribute(name);
    if (!attribute) return "the svg element needs a width and a height (reference pixels)";
    const char* text = attribute.value();
    char* end = nullptr;
    const double v = std::strtod(text, &end);
    std::string rest = end ? end : "";
    rest.erase(std::remove_if(rest.begin(), rest.end(), [](unsigned char c) { return std::isspace(c); }), rest.end());
    if (end == text || (!rest.empty() && rest != "px") || !std::isfinite(v) || v <= 0 ||
        v > SpriteAtlas::MAX_SVG_SIZE) {
        std::ostringstream why;
        why << "the svg element's " << name << " '" << text
            << "' is not a size in reference pixels above 0 and at most " << SpriteAtlas::MAX_SVG_SIZE;
        return why.str();
    }
    out = static_cast<float>(v);
    return {};
}

// Reads `count` finite numbers from `text`.
bool ReadNumbers(const char* text, float* out, int count) {
    std::istringstream in(text);
    for (int i = 0; i < count; ++i)
        if (!(in >> out[i]) || !std::isfinite(out[i])) return false;
    return true;
}

// The width and height a PNG file declares (its IHDR chunk); false when it is not a PNG.
bool PngSize(const std::string& path, long long& width, long long& height) {
    std::array<unsigned char, 24> head{};
    std::ifstream in(path, std::ios::binary);
    if (!in.read(reinterpret_cast<char*>(head.data()), head.size())) return false;
    static constexpr unsigned char SIGNATURE[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (std::memcmp(head.data(), SIGNATURE, sizeof(SIGNATURE)) != 0 || std::memcmp(head.data() + 12, "IHDR", 4) != 0)
        return false;
    auto be32 = [&](size_t at) {
        return (static_cast<long long>(head[at]) << 24) | (head[at + 1] << 16) | (head[at + 2] << 8) | head[at + 3];
    };
    width = be32(16);
    height = be32(20);
    return true;
}

}  // namespace

bool SvgRootAttribute(const std::string& text, const std::string& name, std::string& out) {
    pugi::xml_document doc;
    if (!ParseSvg(text, doc).empty()) return false;
    const pugi::xml_attribute attribute = doc.document_element().attribute(name.c_str());
    if (!attribute) return false;
    out = attribute.value();
    return true;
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

Sprite* SpriteAtlas::Add(SDL_Surface* surface, const std::string& name, Vector2 pivot, float density,
                         SpriteBorder border) {
    if (!surface) return nullptr;
    SDL_Surface* src = surface->format->format == SDL_PIXELFORMAT_ARGB8888
                           ? surface
                           : SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
    auto sprite = std::make_unique<Sprite>();
    sprite->name = name;
    sprite->pivot = pivot;
    sprite->density = density;
    sprite->border = border;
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
            _pages.push_back(
                Page{std::make_unique<Texture>(_pageSize, _pageSize, "atlas " + std::to_string(_pages.size()))});
            page = &_pages.back();
            Place(*page, w, h, x, y);
        }
        SDL_Surface* dst = page->texture->surface();
        // Extrude the edge pixels into the gutter, then copy the raster.
        SDL_SetSurfaceBlendMode(src, SDL_BLENDMODE_NONE);
        for (int g = GUTTER; g >= 1; --g) {
            SDL_Rect top{0, 0, src->w, 1}, bottom{0, src->h - 1, src->w, 1}, left{0, 0, 1, src->h},
                right{src->w - 1, 0, 1, src->h};
            SDL_Rect dt{x + GUTTER, y + GUTTER - g, src->w, 1}, db{x + GUTTER, y + GUTTER + src->h - 1 + g, src->w, 1};
            SDL_Rect dl{x + GUTTER - g, y + GUTTER, 1, src->h}, dr{x + GUTTER + src->w - 1 + g, y + GUTTER, 1, src->h};
            SDL_BlitSurface(src, &top, dst, &dt);
            SDL_BlitSurface(src, &bottom, dst, &db);
            SDL_BlitSurface(src, &left, dst, &dl);
            SDL_BlitSurface(src, &right, dst, &dr);
        }
        SDL_Rect at{x + GUTTER, y + GUTTER, src->w, src->h};
        SDL_BlitSurface(src, nullptr, dst, &at);
        page->texture->MarkChanged();
        sprite->texture = page->texture.get();
        sprite->rect = IntRect{at.x, at.y, src->w, src->h};
        if (src != surface) SDL_FreeSurface(src);
    } else {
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
    std::error_code ec;
    const auto bytes = std::filesystem::file_size(path, ec);
    if (ec) return fail("cannot open");
    if (bytes > static_cast<std::uintmax_t>(MAX_FILE_BYTES))
        return fail("the file is " + std::to_string(bytes) + " bytes, more than the " + std::to_string(MAX_FILE_BYTES) +
                    " bytes a sprite file may have");
    bool svg = path.size() > 4 && path.compare(path.size() - 4, 4, ".svg") == 0;
    Vector2 pivot{0.5f, 0.5f};
    SpriteBorder border;
    SDL_Surface* surface = nullptr;
    if (svg) {
        if (!std::isfinite(density) || density <= 0) return fail("the pixel density is not a positive number");
        std::ifstream in(path, std::ios::binary);
        if (!in) return fail("cannot open");
        std::stringstream ss;
        ss << in.rdbuf();
        std::string text = ss.str();
        pugi::xml_document doc;
        if (std::string why = ParseSvg(text, doc); !why.empty()) return fail(why);
        const pugi::xml_node root = doc.document_element();
        if (const pugi::xml_attribute a = root.attribute("data-pivot")) {
            float p[2];
            if (!ReadNumbers(a.value(), p, 2)) return fail("data-pivot: expected two numbers");
            pivot = {p[0], p[1]};
        }
        if (const pugi::xml_attribute a = root.attribute("data-border")) {
            float b[4];
            if (!ReadNumbers(a.value(), b, 4) || *std::min_element(b, b + 4) < 0)
                return fail("data-border: expected four numbers (left bottom right top)");
            border = {b[0], b[1], b[2], b[3]};
        }
        float w = 0, h = 0;
        if (std::string why = SvgSize(root, "width", w); !why.empty()) return fail(why);
        if (std::string why = SvgSize(root, "height", h); !why.empty()) return fail(why);
        // Drawn at its declared size, unless that is beyond any sane texture: then at the
        // cap, with the density lowered to match so the sprite keeps its world size.
        const double longest = std::max(w, h) * static_cast<double>(density);
        if (longest > MAX_RASTER_SIDE) density = static_cast<float>(density * (MAX_RASTER_SIDE / longest));
        const int pw = std::clamp(static_cast<int>(std::lround(w * density)), 1, MAX_RASTER_SIDE);
        const int ph = std::clamp(static_cast<int>(std::lround(h * density)), 1, MAX_RASTER_SIDE);
        if (_pixels == Pixels::NONE) return AddShape(name, pivot, density, border, pw, ph);
        surface = ArtCache::Load(text, pw, ph);
        if (!surface) {
            SDL_RWops* rw = SDL_RWFromConstMem(text.data(), static_cast<int>(text.size()));
            surface = IMG_LoadSizedSVG_RW(rw, pw, ph);
            SDL_RWclose(rw);
            if (surface) ArtCache::Store(text, pw, ph, surface);
        }
    } else {
        long long pw = 0, ph = 0;
        if (!PngSize(path, pw, ph)) return fail("not a PNG file");
        if (pw < 1 || ph < 1 || pw > MAX_RASTER_SIDE || ph > MAX_RASTER_SIDE)
            return fail("the image is " + std::to_string(pw) + " x " + std::to_string(ph) +
                        " pixels; a side must be 1 to " + std::to_string(MAX_RASTER_SIDE));
        density = 1.0f;  // bitmaps are authored at the reference size
        if (_pixels == Pixels::NONE)
            return AddShape(name, pivot, density, border, static_cast<int>(pw), static_cast<int>(ph));
        surface = IMG_Load(path.c_str());
    }
    if (!surface) return fail(std::string("cannot read the image: ") + IMG_GetError());
    Sprite* s = Add(surface, name, pivot, density, border);
    SDL_FreeSurface(surface);
    return s;
}

Sprite* SpriteAtlas::AddShape(const std::string& name, Vector2 pivot, float density, SpriteBorder border, int width,
                              int height) {
    auto sprite = std::make_unique<Sprite>();
    sprite->name = name;
    sprite->pivot = pivot;
    sprite->density = density;
    sprite->border = border;
    sprite->rect = IntRect{0, 0, width, height};
    _sprites.push_back(std::move(sprite));
    return _sprites.back().get();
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
