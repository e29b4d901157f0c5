// The SDL2 renderer backend: hardware-accelerated in a window where a GPU exists,
// software otherwise and offscreen (into a surface) for headless screenshots. An
// OpenGL that is itself a software rasteriser (Mesa's llvmpipe on a machine without a
// GPU driver) counts as no GPU: SDL's software renderer is used instead, unless
// SDL_RENDER_DRIVER names a renderer.
//
// On the software renderer a rotated or scaled sprite goes through SDL's
// rotozoom on every draw; sprites that keep their angle and size (most projectiles)
// are instead drawn from a cache of pre-rotated frames with a plain 1:1 blit. A
// frame enters the cache after it was asked for on a few frames; frames unused for
// a while are evicted. The cache is a fixed open-addressed table, so steady frames
// do not allocate.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/render/RenderBackend.h"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;
struct SDL_Window;

namespace engine {

class SdlRenderBackend final : public RenderBackend {
public:
    /// Offscreen software rendering into a width × height surface.
    SdlRenderBackend(int width, int height);
    /// Rendering into a window (hardware with vsync when available).
    explicit SdlRenderBackend(SDL_Window* window, bool preferSoftware = false);
    ~SdlRenderBackend() override;

    bool ok() const { return _renderer != nullptr; }
    bool isSoftware() const { return _software; }
    /// True when the renderer waits for the display's refresh on present.
    bool hasVsync() const { return _vsync; }
    /// SDL's name of the renderer in use ("opengl", "software", ...).
    const std::string& name() const { return _name; }
    /// True when an OpenGL renderer string names a CPU rasteriser ("llvmpipe (LLVM 15...)").
    static bool IsSoftwareRasteriser(std::string_view glRenderer);
    int width() const override { return _width; }
    int height() const override { return _height; }
    /// Re-reads the output size (after a window resize).
    void Resize();

    void BeginFrame() override;
    void Clear(Color color, const IntRect* area) override;
    void SetClip(const IntRect* clip) override;
    void DrawSprite(const SpriteDraw& draw) override;
    void DrawGeometry(const Texture* texture, const Vertex* vertices, int vertexCount, const int* indices,
                      int indexCount, BlendMode blend) override;
    void EndFrame() override;
    bool SaveScreenshot(const std::string& path) override;
    /// The last finished frame as 0xRRGGBB at an output pixel (top-left origin); tests use it.
    uint32_t ReadPixel(int x, int y);

    /// Turns the pre-rotated frame cache on or off (benchmarks compare both).
    void SetRotationCache(bool on) { _cacheEnabled = on; }
    SDL_Renderer* sdl() const { return _renderer; }

private:
    SDL_Surface* Capture();
    SDL_Texture* Upload(const Texture& t);
    struct CacheKey {
        const Texture* texture = nullptr;
        int16_t sx = 0, sy = 0, sw = 0, sh = 0;
        int16_t w = 0, h = 0;
        int16_t angle = 0;  // half degrees, 0 to 719
        uint8_t flags = 0;  // flipX, flipY
        bool operator==(const CacheKey&) const = default;
    };
    struct CacheEntry {
        CacheKey key;
        SDL_Texture* frame = nullptr;
        int frameW = 0, frameH = 0;
        int requests = 0;
        int lastUsed = -1000;
        uint32_t textureVersion = 0;
    };
    CacheEntry* FindOrClaim(const CacheKey& key, uint32_t textureVersion);
    bool DrawCached(const SpriteDraw& d, SDL_Texture* source);
    void EvictStale();

    uint64_t _id = 0;  // never reused, unlike an address
    SDL_Renderer* _renderer = nullptr;
    SDL_Surface* _offscreen = nullptr;  // owned when rendering offscreen
    SDL_Window* _window = nullptr;
    bool _software = false;
    bool _vsync = false;
    std::string _name = "software";
    bool _cacheEnabled = true;
    int _width = 0, _height = 0;
    int _frame = 0;
    static constexpr int CACHE_SLOTS = 4096;
    static constexpr int CACHE_PROBES = 8;
    std::array<CacheEntry, CACHE_SLOTS> _cache{};
};

}  // namespace engine
