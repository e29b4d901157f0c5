#include "engine/render/SdlRenderBackend.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <algorithm>
#include <cmath>
#include <string_view>
#include <unordered_set>

#include "engine/core/Log.h"
#include "engine/render/Texture.h"

namespace engine {
namespace {

// Backends alive now; a texture frees its upload only while its backend lives
// (destroying a renderer frees every texture it made).
std::unordered_set<uint64_t>& LiveBackends() {
    static std::unordered_set<uint64_t> live;
    return live;
}
// Starts at 1 because a texture's backendOwner of 0 means that no backend holds an upload for it.
uint64_t g_nextBackendId = 1;

// Clamps first, so values outside 0 to 1 cannot wrap around in the byte: 0.5 gives 128, 1.7 gives
// 255 and -0.2 gives 0.
Uint8 ToByte(float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

SDL_BlendMode ToSdl(BlendMode b) { return b == BlendMode::Additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND; }

// The name of the OpenGL implementation behind a GL renderer just created ("" when the
// renderer is not OpenGL): its context is the current one then.
std::string GlRendererName(SDL_Renderer* renderer) {
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(renderer, &info);
    if (std::string_view(info.name).rfind("opengl", 0) != 0 || !SDL_GL_GetCurrentContext()) return {};
    using GetString = const unsigned char* (*)(unsigned int);  // the C calling convention on this platform
    auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    constexpr unsigned int GL_RENDERER_NAME = 0x1F01;  // GL_RENDERER
    const unsigned char* name = getString ? getString(GL_RENDERER_NAME) : nullptr;
    return name ? std::string(reinterpret_cast<const char*>(name)) : std::string();
}

}  // namespace

bool SdlRenderBackend::IsSoftwareRasteriser(std::string_view glRenderer) {
    // Mesa's CPU rasterisers and the generic names software GL drivers report.
    for (std::string_view marker : {"llvmpipe", "softpipe", "swrast", "Software Rasterizer", "SWR"})
        if (glRenderer.find(marker) != std::string_view::npos) return true;
    return false;
}

// Both fields are reset even when the owning backend is gone. In that case the SDL texture was
// already freed with its renderer, and destroying it again would be a double free.
void ReleaseBackendTexture(Texture& t) {
    if (t.backendTexture && LiveBackends().count(t.backendOwner)) SDL_DestroyTexture(t.backendTexture);
    t.backendTexture = nullptr;
    t.backendOwner = 0;
}

SdlRenderBackend::SdlRenderBackend(int width, int height) : _id(g_nextBackendId++), _width(width), _height(height) {
    _offscreen = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (_offscreen) _renderer = SDL_CreateSoftwareRenderer(_offscreen);
    if (!_renderer) {
        Log::Error(std::string("cannot create the offscreen renderer: ") + SDL_GetError());
        return;
    }
    _software = true;
    // The id is registered only once a renderer exists. After a failure the object still exists,
    // but ok() returns false.
    LiveBackends().insert(_id);
}

SdlRenderBackend::SdlRenderBackend(SDL_Window* window, bool preferSoftware) : _id(g_nextBackendId++), _window(window) {
    if (!preferSoftware)
        _renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    // OpenGL on the CPU (no GPU, or no driver for it) costs more per frame than SDL's own
    // software renderer here (see the README's frame timings), so that one is used then;
    // a renderer the player asked for by SDL_RENDER_DRIVER is kept whatever it is.
    const char* asked = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
    if (_renderer && !(asked && *asked)) {
        const std::string gl = GlRendererName(_renderer);
        if (IsSoftwareRasteriser(gl)) {
            Log::Info("OpenGL here is a software rasteriser (" + gl + "): drawing with SDL's software renderer");
            SDL_DestroyRenderer(_renderer);
            _renderer = nullptr;
        }
    }
    if (!_renderer) _renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    if (!_renderer) {
        Log::Error(std::string("cannot create a renderer for the window: ") + SDL_GetError());
        return;
    }
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(_renderer, &info);
    _software = (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    // The software renderer has no refresh to wait for: SDL only imitates vsync there,
    // by sleeping whole milliseconds (frames 16 ms apart, not 16.67). The run loop's own
    // pacing keeps the rate exactly instead.
    if (_software && (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0 && SDL_RenderSetVSync(_renderer, 0) == 0)
        SDL_GetRendererInfo(_renderer, &info);
    _vsync = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
    _name = info.name;
    Log::Info(std::string("renderer: ") + info.name + (_software ? " (software)" : ""));
    LiveBackends().insert(_id);
    Resize();
}

SdlRenderBackend::~SdlRenderBackend() {
    // Taken out of the live set first, so textures released later do not touch uploads that die
    // with the renderer.
    LiveBackends().erase(_id);
    for (CacheEntry& e : _cache) e.frame = nullptr;  // freed with the renderer
    if (_renderer) SDL_DestroyRenderer(_renderer);
    // Freed after the renderer, which draws into this surface.
    if (_offscreen) SDL_FreeSurface(_offscreen);
}

void SdlRenderBackend::Resize() {
    // Does nothing offscreen, where the size stays as given to the constructor.
    if (_window && _renderer) SDL_GetRendererOutputSize(_renderer, &_width, &_height);
}

SDL_Texture* SdlRenderBackend::Upload(const Texture& ct) {
    auto& t = const_cast<Texture&>(ct);
    if (t.backendOwner == _id && t.backendTexture) {
        if (t.backendVersion != t.version()) {
            SDL_UpdateTexture(t.backendTexture, nullptr, t.surface()->pixels, t.surface()->pitch);
            t.backendVersion = t.version();
        }
        return t.backendTexture;
    }
    ReleaseBackendTexture(t);
    t.backendTexture =
        SDL_CreateTexture(_renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, t.width(), t.height());
    if (!t.backendTexture) {
        Log::Error("cannot upload texture '" + t.name() + "': " + SDL_GetError());
        return nullptr;
    }
    SDL_UpdateTexture(t.backendTexture, nullptr, t.surface()->pixels, t.surface()->pitch);
    t.backendOwner = _id;
    t.backendVersion = t.version();
    return t.backendTexture;
}

void SdlRenderBackend::BeginFrame() {
    _stats = {};
    ++_frame;
    // Scans the table only once every 60 frames, as it visits all 4096 slots.
    if (_frame % 60 == 0) EvictStale();
    SDL_RenderSetClipRect(_renderer, nullptr);
}

// Fills the area, or the whole output when area is null, regardless of the current clip. The clip
// is saved, switched off for the fill and put back, so the caller's clip survives.
void SdlRenderBackend::Clear(Color c, const IntRect* area) {
    SDL_Rect clip;
    bool clipped = SDL_RenderIsClipEnabled(_renderer);
    if (clipped) SDL_RenderGetClipRect(_renderer, &clip);
    SDL_RenderSetClipRect(_renderer, nullptr);
    // Without blending, the colour replaces what is there, alpha included.
    SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(_renderer, ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a));
    if (area) {
        SDL_Rect r{area->x, area->y, area->width, area->height};
        SDL_RenderFillRect(_renderer, &r);
    } else {
        SDL_RenderClear(_renderer);
    }
    if (clipped) SDL_RenderSetClipRect(_renderer, &clip);
}

void SdlRenderBackend::SetClip(const IntRect* clip) {
    if (!clip) {
        SDL_RenderSetClipRect(_renderer, nullptr);
        return;
    }
    // Negative sizes are raised to zero, because SDL expects a rectangle with no negative extent.
    SDL_Rect r{clip->x, clip->y, std::max(0, clip->width), std::max(0, clip->height)};
    SDL_RenderSetClipRect(_renderer, &r);
}

// Skips sprites that would show nothing, uploads the texture, then picks the cached or the direct
// path. The sprite counter goes up after the upload, so a failed upload is not counted.
void SdlRenderBackend::DrawSprite(const SpriteDraw& d) {
    if (!d.texture || d.w == 0 || d.h == 0 || d.color.a <= 0.0f) return;
    // The greyscale version is a separate Texture with its own upload and cache entries, which is
    // why the cache key has no greyscale flag.
    const Texture& source = d.greyscale ? d.texture->Greyscale() : *d.texture;
    SDL_Texture* tex = Upload(source);
    if (!tex) return;
    ++_stats.sprites;
    if (_software && _cacheEnabled) {
        int w = static_cast<int>(std::lround(std::fabs(d.w))), h = static_cast<int>(std::lround(std::fabs(d.h)));
        // Sizes are compared after rounding, so a 64-pixel source drawn 64.3 wide without rotation
        // or flip skips the cache and is scaled directly.
        bool transformed = d.angle != 0.0f || w != d.src.width || h != d.src.height || d.flipX || d.flipY;
        if (transformed && DrawCached(d, tex)) {
            ++_stats.spritesFromCache;
            return;
        }
    }
    // SDL keeps tint, alpha and blend mode on the texture, and other sprites or a cache build may
    // have changed them, so they are set again before each copy.
    SDL_SetTextureColorMod(tex, ToByte(d.color.r), ToByte(d.color.g), ToByte(d.color.b));
    SDL_SetTextureAlphaMod(tex, ToByte(d.color.a));
    SDL_SetTextureBlendMode(tex, ToSdl(d.blend));
    SDL_Rect src{d.src.x, d.src.y, d.src.width, d.src.height};
    SDL_FRect dst{d.x, d.y, d.w, d.h};
    int flip = (d.flipX ? SDL_FLIP_HORIZONTAL : 0) | (d.flipY ? SDL_FLIP_VERTICAL : 0);
    if (d.angle == 0.0f && flip == 0) {
        // Smooth scaling, so stretched vector art never turns blocky; a copy at its
        // own size stays on the fast blit path.
        bool sameSize = std::fabs(d.w - d.src.width) < 0.01f && std::fabs(d.h - d.src.height) < 0.01f;
        SDL_SetTextureScaleMode(tex, sameSize ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
        SDL_RenderCopyF(_renderer, tex, &src, &dst);
    } else {
        // Rotated frames drawn live (not cached) take the fast nearest-neighbour path
        // on the software renderer; on a GPU filtering is free.
        SDL_SetTextureScaleMode(tex, _software ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
        SDL_RenderCopyExF(_renderer, tex, &src, &dst, d.angle, nullptr, static_cast<SDL_RendererFlip>(flip));
    }
}

SdlRenderBackend::CacheEntry* SdlRenderBackend::FindOrClaim(const CacheKey& key, uint32_t textureVersion) {
    // Pack the key and run it through a 64-bit finaliser so every field reaches the
    // low bits that pick the slot.
    auto mix = [](uint64_t x) {
        x ^= x >> 33;
        x *= 0xFF51AFD7ED558CCDull;
        x ^= x >> 33;
        x *= 0xC4CEB9FE1A85EC53ull;
        x ^= x >> 33;
        return x;
    };
    uint64_t a = static_cast<uint64_t>(reinterpret_cast<uintptr_t>(key.texture));
    uint64_t b = (static_cast<uint64_t>(static_cast<uint16_t>(key.sx)) << 48) |
                 (static_cast<uint64_t>(static_cast<uint16_t>(key.sy)) << 32) |
                 (static_cast<uint64_t>(static_cast<uint16_t>(key.sw)) << 16) | static_cast<uint16_t>(key.sh);
    uint64_t c = (static_cast<uint64_t>(static_cast<uint16_t>(key.w)) << 48) |
                 (static_cast<uint64_t>(static_cast<uint16_t>(key.h)) << 32) |
                 (static_cast<uint64_t>(static_cast<uint16_t>(key.angle)) << 16) | key.flags;
    size_t h = static_cast<size_t>(mix(a ^ mix(b ^ mix(c))));
    CacheEntry* victim = nullptr;
    for (int i = 0; i < CACHE_PROBES; ++i) {
        CacheEntry& e = _cache[(h + static_cast<size_t>(i)) % CACHE_SLOTS];
        if (e.key == key && (e.requests > 0 || e.frame)) {
            if (e.textureVersion != textureVersion && e.frame) {
                SDL_DestroyTexture(e.frame);  // the pixels changed: rebuild
                e.frame = nullptr;
                e.requests = 0;
            }
            e.textureVersion = textureVersion;
            return &e;
        }
        // Prefer an empty slot, else the least recently used one.
        if (!victim || (victim->requests > 0 && (e.requests == 0 || e.lastUsed < victim->lastUsed))) victim = &e;
    }
    if (victim->frame) SDL_DestroyTexture(victim->frame);
    *victim = CacheEntry{};
    victim->key = key;
    victim->textureVersion = textureVersion;
    return victim;
}

bool SdlRenderBackend::DrawCached(const SpriteDraw& d, SDL_Texture* source) {
    int w = static_cast<int>(std::lround(std::fabs(d.w))), h = static_cast<int>(std::lround(std::fabs(d.h)));
    if (w <= 0 || h <= 0 || w > 2048 || h > 2048) return false;
    float a = std::fmod(d.angle, 360.0f);
    if (a < 0) a += 360.0f;
    int q = static_cast<int>(std::lround(a * 2.0f)) % 720;
    const Texture& srcTex = d.greyscale ? d.texture->Greyscale() : *d.texture;
    CacheKey key{&srcTex,
                 static_cast<int16_t>(d.src.x),
                 static_cast<int16_t>(d.src.y),
                 static_cast<int16_t>(d.src.width),
                 static_cast<int16_t>(d.src.height),
                 static_cast<int16_t>(w),
                 static_cast<int16_t>(h),
                 static_cast<int16_t>(q),
                 static_cast<uint8_t>((d.flipX ? 1 : 0) | (d.flipY ? 2 : 0))};
    CacheEntry* e = FindOrClaim(key, srcTex.version());
    e->lastUsed = _frame;
    if (!e->frame) {
        // Only frames asked for on several frames are worth keeping.
        if (++e->requests < 3) return false;
        double rad = q * 0.5 * 3.14159265358979323846 / 180.0;
        double c = std::fabs(std::cos(rad)), s = std::fabs(std::sin(rad));
        int bw = static_cast<int>(std::ceil(w * c + h * s)) + 2;
        int bh = static_cast<int>(std::ceil(w * s + h * c)) + 2;
        SDL_Texture* frame = SDL_CreateTexture(_renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, bw, bh);
        if (!frame) return false;
        SDL_Rect oldClip;
        bool clipped = SDL_RenderIsClipEnabled(_renderer);
        if (clipped) SDL_RenderGetClipRect(_renderer, &oldClip);
        SDL_SetRenderTarget(_renderer, frame);
        SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(_renderer, 0, 0, 0, 0);
        SDL_RenderClear(_renderer);
        SDL_SetTextureColorMod(source, 255, 255, 255);
        SDL_SetTextureAlphaMod(source, 255);
        SDL_SetTextureBlendMode(source, SDL_BLENDMODE_NONE);
        SDL_SetTextureScaleMode(source, SDL_ScaleModeLinear);  // a cached frame is made once: make it smooth
        SDL_Rect src{d.src.x, d.src.y, d.src.width, d.src.height};
        SDL_FRect dst{(bw - w) * 0.5f, (bh - h) * 0.5f, static_cast<float>(w), static_cast<float>(h)};
        SDL_RenderCopyExF(
            _renderer, source, &src, &dst, q * 0.5, nullptr,
            static_cast<SDL_RendererFlip>((d.flipX ? SDL_FLIP_HORIZONTAL : 0) | (d.flipY ? SDL_FLIP_VERTICAL : 0)));
        SDL_SetRenderTarget(_renderer, nullptr);
        if (clipped) SDL_RenderSetClipRect(_renderer, &oldClip);
        e->frame = frame;
        e->frameW = bw;
        e->frameH = bh;
    }
    SDL_SetTextureColorMod(e->frame, ToByte(d.color.r), ToByte(d.color.g), ToByte(d.color.b));
    SDL_SetTextureAlphaMod(e->frame, ToByte(d.color.a));
    SDL_SetTextureBlendMode(e->frame, ToSdl(d.blend));
    float cx = d.x + d.w * 0.5f, cy = d.y + d.h * 0.5f;
    SDL_Rect dst{static_cast<int>(std::lround(cx - e->frameW * 0.5f)),
                 static_cast<int>(std::lround(cy - e->frameH * 0.5f)), e->frameW, e->frameH};
    SDL_RenderCopy(_renderer, e->frame, nullptr, &dst);
    return true;
}

void SdlRenderBackend::EvictStale() {
    for (CacheEntry& e : _cache) {
        // Keeps entries used within the last 180 frames. One last used at frame 100 survives the
        // scan at 240, where the limit is 60, and goes at 300, where it is 120. Slots that are
        // already empty are skipped.
        if (e.lastUsed < _frame - 180 && (e.frame || e.requests > 0)) {
            if (e.frame) SDL_DestroyTexture(e.frame);
            e = CacheEntry{};
        }
    }
}

void SdlRenderBackend::DrawGeometry(const Texture* texture, const Vertex* vertices, int vertexCount, const int* indices,
                                    int indexCount, BlendMode blend) {
    if (vertexCount <= 0) return;
    SDL_Texture* tex = texture ? Upload(*texture) : nullptr;
    if (tex) {
        SDL_SetTextureColorMod(tex, 255, 255, 255);
        SDL_SetTextureAlphaMod(tex, 255);
        SDL_SetTextureBlendMode(tex, ToSdl(blend));
    } else {
        SDL_SetRenderDrawBlendMode(_renderer, ToSdl(blend));
    }
    // SDL_Vertex holds byte colours; convert into a reused buffer.
    static thread_local std::vector<SDL_Vertex> buffer;
    buffer.resize(static_cast<size_t>(vertexCount));
    for (int i = 0; i < vertexCount; ++i) {
        const Vertex& v = vertices[i];
        buffer[static_cast<size_t>(i)] = SDL_Vertex{
            {v.x, v.y}, {ToByte(v.color.r), ToByte(v.color.g), ToByte(v.color.b), ToByte(v.color.a)}, {v.u, v.v}};
    }
    SDL_RenderGeometry(_renderer, tex, buffer.data(), vertexCount, indices, indexCount);
    ++_stats.geometryBatches;
}

void SdlRenderBackend::EndFrame() {
    // Offscreen there is no window to present to; the result stays in the surface.
    if (_window) SDL_RenderPresent(_renderer);
}

// Returns the frame as an ARGB8888 surface, or null on failure. Offscreen it is the backend's own
// surface and must not be freed; for a window it is a new copy that the caller frees. Callers tell
// them apart by comparing with _offscreen.
SDL_Surface* SdlRenderBackend::Capture() {
    if (_offscreen) return _offscreen;
    SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormat(0, _width, _height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!shot || SDL_RenderReadPixels(_renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, shot->pixels, shot->pitch) != 0) {
        Log::Error(std::string("screenshot: cannot read the frame: ") + SDL_GetError());
        if (shot) SDL_FreeSurface(shot);
        return nullptr;
    }
    return shot;
}

uint32_t SdlRenderBackend::ReadPixel(int x, int y) {
    SDL_Surface* s = Capture();
    // Results are masked to 24 bits, so this failure value cannot be mistaken for a colour.
    if (!s || x < 0 || y < 0 || x >= s->w || y >= s->h) return 0xDEADBEEF;
    // The pitch is in bytes and may include padding, so it is divided by 4 to step over rows of
    // 32-bit pixels.
    uint32_t p = static_cast<const uint32_t*>(s->pixels)[y * (s->pitch / 4) + x];
    if (s != _offscreen) SDL_FreeSurface(s);
    return p & 0xFFFFFF;
}

bool SdlRenderBackend::SaveScreenshot(const std::string& path) {
    SDL_Surface* shot = Capture();
    if (!shot) return false;
    // Screenshots are opaque, like the screen.
    SDL_Surface* opaque = SDL_ConvertSurfaceFormat(shot, SDL_PIXELFORMAT_RGB888, 0);
    if (shot != _offscreen) SDL_FreeSurface(shot);
    bool ok = opaque && IMG_SavePNG(opaque, path.c_str()) == 0;
    if (!ok) Log::Error("screenshot: cannot write '" + path + "': " + SDL_GetError());
    if (opaque) SDL_FreeSurface(opaque);
    return ok;
}

}  // namespace engine
