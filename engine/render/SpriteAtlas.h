// Packs sprite rasters into large atlas textures (shelf packing with a transparent,
// edge-extruded gutter so scaled sprites never bleed into their neighbours), and
// rasterises sprite files: SVG at the display's pixel density, PNG as it is.
//
// An SVG may carry its sprite settings on the root element:
//   <svg ... data-pivot="0.5 0.3" data-border="12 12 12 12">  (border: left bottom right top,
//   in reference pixels, for 9-slicing).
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
    explicit SpriteAtlas(int pageSize = 2048) : _pageSize(pageSize) {}
    ~SpriteAtlas();

    /// Copies `surface` into a page and returns the sprite (owned by the atlas).
    /// Rasters larger than a page get a texture of their own.
    Sprite* Add(SDL_Surface* surface, const std::string& name, Vector2 pivot, float density, SpriteBorder border);
    /// Rasterises a .svg or .png file; null if it cannot be read, with the reason in
    /// `error` when given (logged otherwise).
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
    int _pageSize;
    std::vector<Page> _pages;
    std::vector<std::unique_ptr<Texture>> _singles;
    std::vector<std::unique_ptr<Sprite>> _sprites;
};

}  // namespace engine
