// RemoteImage: pictures downloaded by address (avatars, flags), decoded into sprites
// kept for the run, so each address is fetched once and an image that shows one may
// keep its sprite. Download is a routine: it waits one frame, fetches, and hands the
// sprite to its callback — or, when nothing usable arrives, runs nothing.
//
// What must stay true: only PNG answers of at most MAX_BYTES and MAX_SIDE pixels a
// side are decoded; at most MAX_IMAGES are kept (later addresses are not fetched);
// a failure leaves whatever the caller showed before.
#pragma once

#include <functional>
#include <string>

#include "engine/routine/Routine.h"

namespace engine {
struct Sprite;
}

namespace game {

struct RemoteImage {
    static constexpr size_t MAX_BYTES = 256 * 1024;
    static constexpr int MAX_SIDE = 512;
    static constexpr size_t MAX_IMAGES = 256;
    static constexpr float TIMEOUT = 10.0f;

    /// Fetches `url` (or takes it from the cache) and calls `done` with its sprite.
    static engine::Routine Download(std::string url, std::function<void(const engine::Sprite*)> done);
    /// The sprite of PNG bytes, kept under `url`; null when they are no usable PNG.
    static const engine::Sprite* Decode(const std::string& url, const std::string& bytes);
    /// The kept sprite of `url`, or null.
    static const engine::Sprite* Cached(const std::string& url);
    /// Forgets every kept picture (between runs in one process).
    static void Clear();
};

}  // namespace game
