#include "engine/render/Texture.h"

#include <SDL2/SDL.h>

#include "engine/core/Log.h"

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
}

Texture& Texture::Greyscale() const {
    if (!_grey || _grey->_version != _version) {
        SDL_Surface* g = SDL_CreateRGBSurfaceWithFormat(0, _width, _height, 32, SDL_PIXELFORMAT_ARGB8888);
        SDL_LockSurface(_surface);
        SDL_LockSurface(g);
        for (int y = 0; y < _height; ++y) {
            const auto* src = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(_surface->pixels) + y * _surface->pitch);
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

}  // namespace engine
