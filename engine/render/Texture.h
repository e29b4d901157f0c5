// A raster image: its pixels in memory (ARGB8888, straight alpha) and its upload on
// the active render backend. Sprites are rectangles of textures (atlas pages).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct SDL_Surface;
struct SDL_Texture;

namespace engine {

struct IntRect;

class Texture {
public:
    /// Takes ownership of a surface (converted to ARGB8888 if needed).
    explicit Texture(SDL_Surface* surface, std::string name = {});
    /// A blank, fully transparent texture.
    Texture(int width, int height, std::string name = {});
    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    int width() const { return _width; }
    int height() const { return _height; }
    const std::string& name() const { return _name; }
    SDL_Surface* surface() const { return _surface; }
    /// Bumped whenever the pixels change, so backends re-upload.
    uint32_t version() const { return _version; }
    void MarkChanged() { ++_version; }

    /// A greyscale copy (for locked items), made on first use.
    Texture& Greyscale() const;
    /// A copy of `region` with rows and columns swapped, made on first use: lines
    /// drawn straight up or down use it so the software renderer can blit them.
    const Texture& Transposed(const IntRect& region) const;

    /// Textures alive in the process (atlas pages, glyph pages, derived copies).
    static size_t LiveCount() { return s_live; }
    /// Bytes of pixels those textures hold in memory.
    static size_t LiveBytes() { return s_liveBytes; }

    // Backend-side copy, managed by the backend that uploaded it.
    SDL_Texture* backendTexture = nullptr;
    uint64_t backendOwner = 0;  // id of the backend that made the upload; 0 = none
    uint32_t backendVersion = 0;

private:
    static inline size_t s_live = 0;
    static inline size_t s_liveBytes = 0;
    SDL_Surface* _surface = nullptr;
    int _width = 0;
    int _height = 0;
    std::string _name;
    uint32_t _version = 1;
    mutable std::unique_ptr<Texture> _grey;
    struct TransposedCopy {
        int x, y, width, height;
        std::unique_ptr<Texture> texture;
    };
    mutable std::vector<TransposedCopy> _transposed;
};

/// Frees a texture's upload if the backend that made it still exists.
void ReleaseBackendTexture(Texture& t);

}  // namespace engine
