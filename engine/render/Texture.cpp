#include "engine/render/Texture.h"

#include <SDL2/SDL.h>

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/render/Sprite.h"

namespace engine {

Texture::Texture(SDL_Surface* surface, std::string name) : _name(std::move(name)) {
    if (surface && surface->format->format != SDL_PIXELFORMAT_ARGB8888) {
        SDL_Surface* converted = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
        SDL_FreeSurface(surface);
        surface = converted;
    }
    if (!surface) {
        Log::Error("texture '" + _name + "': no pixels");
        surface = SDL_CreateRGBSurfaceWithFormat(0, 1, 1, 32, SDL_PIXELFORMAT_ARGB8888);
    }
    _surface = surface;
    _width = surface->w;
    _height = surface->h;
    ++s_live;
    s_liveBytes += static_cast<size_t>(_width) * static_cast<size_t>(_height) * 4;
}

Texture::Texture(int width, int height, std::string name)
    : Texture(SDL_CreateRGBSurfaceWithFormat(0, width > 0 ? width : 1, height > 0 ? height : 1, 32,
                                             SDL_PIXELFORMAT_ARGB8888),
              std::move(name)) {
    SDL_FillRect(_surface, nullptr, 0);
}

Texture::~Texture() {
    ReleaseBackendTexture(*this);
    SDL_FreeSurface(_surface);
    --s_live;
    s_liveBytes -= static_cast<size_t>(_width) * static_cast<size_t>(_height) * 4;
}

Texture& Texture::Greyscale() const {
    if (!_grey || _grey->_version != _version) {
        SDL_Surface* g = SDL_CreateRGBSurfaceWithFormat(0, _width, _height, 32, SDL_PIXELFORMAT_ARGB8888);
        SDL_LockSurface(_surface);
        SDL_LockSurface(g);
        for (int y = 0; y < _height; ++y) {
            const auto* src =
                reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(_surface->pixels) + y * _surface->pitch);
            auto* dst = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(g->pixels) + y * g->pitch);
            for (int x = 0; x < _width; ++x) {
                uint32_t p = src[x];
                uint32_t r = (p >> 16) & 0xFF, gg = (p >> 8) & 0xFF, b = p & 0xFF;
                // Rec. 601 luma, dimmed a little so locked items read as unavailable.
                uint32_t l = (r * 77 + gg * 150 + b * 29) >> 8;
                l = l * 200 / 255;
                dst[x] = (p & 0xFF000000u) | (l << 16) | (l << 8) | l;
            }
        }
        SDL_UnlockSurface(g);
        SDL_UnlockSurface(_surface);
        _grey = std::make_unique<Texture>(g, _name + " (grey)");
        _grey->_version = _version;
    }
    return *_grey;
}

const Texture& Texture::Transposed(const IntRect& region) const {
    const int x0 = std::clamp(region.x, 0, _width - 1), y0 = std::clamp(region.y, 0, _height - 1);
    const int w = std::max(std::min(region.width, _width - x0), 1),
              h = std::max(std::min(region.height, _height - y0), 1);
    for (auto it = _transposed.begin(); it != _transposed.end(); ++it) {
        if (it->x != x0 || it->y != y0 || it->width != w || it->height != h) continue;
        if (it->texture->_version == _version) return *it->texture;
        _transposed.erase(it);  // the pixels changed: rebuild
        break;
    }
    SDL_Surface* t = SDL_CreateRGBSurfaceWithFormat(0, h, w, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_LockSurface(_surface);
    SDL_LockSurface(t);
    for (int y = 0; y < h; ++y) {
        const auto* src = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(_surface->pixels) +
                                                            (y0 + y) * _surface->pitch) +
                          x0;
        for (int x = 0; x < w; ++x)
            reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(t->pixels) + x * t->pitch)[y] = src[x];
    }
    SDL_UnlockSurface(t);
    SDL_UnlockSurface(_surface);
    _transposed.push_back({x0, y0, w, h, std::make_unique<Texture>(t, _name + " (transposed)")});
    _transposed.back().texture->_version = _version;
    return *_transposed.back().texture;
}

}  // namespace engine
