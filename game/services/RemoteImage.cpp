#include "game/services/RemoteImage.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <map>
#include <memory>

#include "engine/core/Log.h"
#include "engine/net/Http.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"

namespace game {

namespace {

struct Kept {
    std::unique_ptr<engine::Texture> texture;
    engine::Sprite sprite;
};

std::map<std::string, std::unique_ptr<Kept>>& Cache() {
    static std::map<std::string, std::unique_ptr<Kept>> cache;
    return cache;
}

bool IsPng(const std::string& bytes) { return bytes.size() > 8 && bytes.compare(0, 8, "\x89PNG\r\n\x1a\n") == 0; }

}  // namespace

const engine::Sprite* RemoteImage::Cached(const std::string& url) {
    auto it = Cache().find(url);
    return it == Cache().end() ? nullptr : &it->second->sprite;
}

const engine::Sprite* RemoteImage::Decode(const std::string& url, const std::string& bytes) {
    if (const engine::Sprite* kept = Cached(url)) return kept;
    if (Cache().size() >= MAX_IMAGES || bytes.size() > MAX_BYTES || !IsPng(bytes)) return nullptr;
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    SDL_Surface* surface = rw ? IMG_LoadPNG_RW(rw) : nullptr;
    if (rw) SDL_RWclose(rw);
    if (!surface) return nullptr;
    if (surface->w <= 0 || surface->h <= 0 || surface->w > MAX_SIDE || surface->h > MAX_SIDE) {
        SDL_FreeSurface(surface);
        return nullptr;
    }
    auto kept = std::make_unique<Kept>();
    kept->texture = std::make_unique<engine::Texture>(surface, url);
    kept->sprite.name = url;
    kept->sprite.texture = kept->texture.get();
    kept->sprite.rect = {0, 0, kept->texture->width(), kept->texture->height()};
    const engine::Sprite* sprite = &kept->sprite;
    Cache()[url] = std::move(kept);
    return sprite;
}

engine::Routine RemoteImage::Download(std::string url, std::function<void(const engine::Sprite*)> done) {
    co_await engine::NextFrame();
    if (url.empty()) co_return;
    if (const engine::Sprite* kept = Cached(url)) {
        if (done) done(kept);
        co_return;
    }
    if (Cache().size() >= MAX_IMAGES) co_return;
    engine::HttpRequest request;
    request.url = url;
    request.timeoutSeconds = TIMEOUT;
    request.maxResponseBytes = MAX_BYTES;
    engine::HttpCall call = engine::Http::Send(request);
    co_await engine::WaitUntil([&call] { return call.Done(); });
    if (!call.Response().Ok()) co_return;
    const engine::Sprite* sprite = Decode(url, call.Response().body);
    if (!sprite) {
        engine::Log::Debug("RemoteImage: " + url + " is no usable picture");
        co_return;
    }
    if (done) done(sprite);
}

void RemoteImage::Clear() { Cache().clear(); }

}  // namespace game
