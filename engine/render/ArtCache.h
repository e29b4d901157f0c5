// ArtCache: rasterised art kept on disk between runs, so that a start-up does not
// draw every SVG again. An entry is keyed by the SVG's exact text and the pixel size
// it is drawn at (and the rasteriser's version), and holds the pixels as they came out
// of the rasteriser, uncompressed: reading one back is a file read, not a render.
// The game keeps its cache in the user's cache folder ($XDG_CACHE_HOME/quorvex/art);
// with no folder set (tests, tools) nothing is cached.
//
// What must stay true: a cached surface has exactly the pixels the rasteriser made for
// the same text and size; an entry that is missing, short or damaged is a miss, never
// an error or a wrong picture; a cache that cannot be written costs nothing but time.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

struct SDL_Surface;

namespace engine {

class ArtCache {
public:
    /// Caches under `folder` (made on first store); "" turns the cache off.
    static void SetFolder(std::string folder) { s_folder = std::move(folder); }
    static const std::string& folder() { return s_folder; }

    /// The cached raster of `svgText` at `width` × `height`, or null (a miss). The
    /// caller owns the surface.
    static SDL_Surface* Load(std::string_view svgText, int width, int height);
    /// Keeps `surface` (ARGB8888 or any format SDL converts) as the raster of `svgText`.
    static void Store(std::string_view svgText, int width, int height, SDL_Surface* surface);
    /// The file an entry lives in.
    static std::string EntryPath(std::string_view svgText, int width, int height);

private:
    static inline std::string s_folder;
};

}  // namespace engine
