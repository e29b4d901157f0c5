// Shared by the particle, line and trail tests: a backend that records what it was
// asked to draw, the view of the reference camera, and generated pictures (soft
// glow, spark streak, star, beam) standing in for the game's effect art.
#pragma once

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/RenderBackend.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/render/Texture.h"
#include "support/RecordingBackend.h"

namespace kit {

/// Keeps every draw call it receives.
using test_support::RecordingBackend;
/// The reference camera: world (0, 0) at the centre of 720 × 1280, 100 pixels per unit.
using test_support::ReferenceView;

/// What one renderer draws for the reference camera.
inline RecordingBackend Record(engine::Renderer& r) {
    engine::DrawList list;
    list.Begin(0, 0, 0);
    r.Collect(list, ReferenceView());
    list.Sort();
    RecordingBackend out;
    list.Draw(out);
    return out;
}

/// A w × h white picture whose alpha is fn(nx, ny), with nx, ny in [-1, 1] across it;
/// effects tint it through their colours.
template <class Fn>
SDL_Surface* Paint(int w, int h, Fn fn) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    auto* px = static_cast<uint32_t*>(s->pixels);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            float nx = (x + 0.5f) / w * 2 - 1, ny = (y + 0.5f) / h * 2 - 1;
            float a = std::fmin(std::fmax(fn(nx, ny), 0.0f), 1.0f);
            uint32_t A = static_cast<uint32_t>(std::lround(a * 255));
            px[y * (s->pitch / 4) + x] = (A << 24) | 0xFFFFFF;
        }
    }
    return s;
}

/// The pictures of the effect presets, packed in one atlas.
struct EffectArt {
    engine::SpriteAtlas atlas{512};
    const engine::Sprite* glow = nullptr;    // soft round glow, bright centre
    const engine::Sprite* spark = nullptr;   // horizontal streak for stretched sparks
    const engine::Sprite* star = nullptr;    // four-pointed twinkle
    const engine::Sprite* beam = nullptr;    // across-the-width beam profile, repeats along x
    const engine::Sprite* ribbon = nullptr;  // soft-edged band, even along x (trails)
    const engine::Sprite* ramp = nullptr;    // transparent to opaque along x, even along y
    const engine::Sprite* solid = nullptr;   // flat white, for exact pixel checks

    EffectArt() {
        glow = Add("glow", Paint(64, 64, [](float x, float y) {
                       float r2 = x * x + y * y;
                       return std::exp(-r2 * 5.0f) * (1.0f - std::fmin(r2, 1.0f));
                   }));
        spark = Add("spark", Paint(64, 16, [](float x, float y) {
                        // Bright head on the right, tapering tail on the left.
                        float along = (x + 1) * 0.5f;
                        return along * std::exp(-y * y * 6.0f) * (1.0f - std::fabs(x) * 0.2f);
                    }));
        star = Add("star", Paint(48, 48, [](float x, float y) {
                       float core = std::exp(-(x * x + y * y) * 18.0f);
                       float rays = std::exp(-std::fabs(x) * 24.0f) * (1 - std::fabs(y)) +
                                    std::exp(-std::fabs(y) * 24.0f) * (1 - std::fabs(x));
                       return core + rays;
                   }));
        beam = Add("beam", Paint(32, 32, [](float x, float y) {
                       // A white core with soft edges and a pulse that repeats along x.
                       float across = std::exp(-y * y * 4.0f);
                       float pulse = 0.75f + 0.25f * std::cos(x * 3.14159265f);
                       return across * pulse;
                   }));
        ribbon = Add("ribbon", Paint(16, 32, [](float, float y) { return std::exp(-y * y * 3.0f); }));
        ramp = Add("ramp", Paint(64, 16, [](float x, float) { return (x + 1) * 0.5f; }));
        solid = Add("solid", Paint(16, 16, [](float, float) { return 1.0f; }));
    }
    const engine::Sprite* Add(const char* name, SDL_Surface* s) {
        const engine::Sprite* sprite = atlas.Add(s, name, {0.5f, 0.5f}, 1.0f, {});
        SDL_FreeSurface(s);
        return sprite;
    }
};

/// Where pictures of the presets go: $QUORVEX_EFFECT_SHOTS, else a folder under the test temp dir.
inline std::string ShotDir() {
    const char* env = std::getenv("QUORVEX_EFFECT_SHOTS");
    std::filesystem::path dir = env && *env ? env : std::filesystem::path(::testing::TempDir()) / "quorvex_effects";
    std::filesystem::create_directories(dir);
    return dir.string();
}

}  // namespace kit
