// Packs sprite rasters into large atlas textures (shelf packing with a transparent,
// edge-extruded gutter so scaled sprites never bleed into their neighbours), and
// rasterises sprite files: SVG at the display's pixel density, PNG as it is.
//
// An SVG may carry its sprite settings on the root element:
//   <svg ... data-pivot="0.5 0.3" data-border="12 12 12 12">  (border: left bottom right top,
//   in reference pixels, for 9-slicing).
//
// What must stay true: art is bounded. An SVG is a well-formed XML document whose root
// <svg> declares its width and height in reference pixels (a number, optionally "px"),
// each above 0 and at most MAX_SVG_SIZE; it is rasterised at the size it is drawn at
// (declared size × density), and a raster that would be longer than MAX_RASTER_SIDE
// on a side is made at that cap instead, its density lowered so that the sprite keeps
// its size in the world. A PNG larger than the cap, a file larger than MAX_FILE_BYTES
// and anything that breaks these rules is an error naming the file, never a crash, a
// hang or a huge allocation.
//
// A shape-only atlas (Pixels::NONE, for engines whose frames are never shown) reads and
// checks every file as above and gives each sprite the same rectangle size, pivot,
// density and borders, but rasterises nothing: its sprites have no texture. What a
// sprite means to play (its size in the world) is then exactly what it is when drawn.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"

struct SDL_Surface;

namespace engine {

/// Reads attribute `name` (double- or single-quoted) of the root <svg> element of
/// `svgText`; false when it is not there.
bool SvgRootAttribute(const std::string& svgText, const std::string& name, std::string& value);

class SpriteAtlas {
public:
    /// The largest width or height an SVG may declare, in reference pixels (1 000 world units).
    static constexpr float MAX_SVG_SIZE = 100000.0f;
    /// The longest side of a raster, in texture pixels (64 MiB at most per sprite).
    static constexpr int MAX_RASTER_SIDE = 4096;
    /// The largest sprite file read, in bytes.
    static constexpr long long MAX_FILE_BYTES = 4 << 20;

    /// Whether sprites get their pixels, or only their shape (see above).
    enum class Pixels { KEPT, NONE };

    explicit SpriteAtlas(int pageSize = 2048, Pixels pixels = Pixels::KEPT) : _pageSize(pageSize), _pixels(pixels) {}
    ~SpriteAtlas();

    /// Copies `surface` into a page and returns the sprite (owned by the atlas).
    /// Rasters larger than a page get a texture of their own.
    Sprite* Add(SDL_Surface* surface, const std::string& name, Vector2 pivot, float density, SpriteBorder border);
    /// Rasterises a .svg or .png file (see the bounds above); null if it cannot be read
    /// or breaks a bound, with the reason in `error` when given (logged otherwise).
    Sprite* LoadFile(const std::string& path, const std::string& name, float density, std::string* error = nullptr);
    /// A sprite over a whole texture that the caller owns (text, generated images).
    static Sprite MakeSprite(const Texture* texture, float density = 1.0f);

    size_t pageCount() const { return _pages.size(); }
    const Texture& page(size_t i) const { return *_pages[i].texture; }

private:
    struct Page {
        std::unique_ptr<Texture> texture;
        int shelfY = 0, shelfHeight = 0, cursorX = 0;
    };
    bool Place(Page& p, int w, int h, int& x, int& y);
    /// A sprite of `width` × `height` texture pixels with no texture (a shape-only atlas).
    Sprite* AddShape(const std::string& name, Vector2 pivot, float density, SpriteBorder border, int width, int height);
    int _pageSize;
    Pixels _pixels;
    std::vector<Page> _pages;
    std::vector<std::unique_ptr<Texture>> _singles;
    std::vector<std::unique_ptr<Sprite>> _sprites;
};

}  // namespace engine
