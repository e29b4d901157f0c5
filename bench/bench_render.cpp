// The software-rendered frame of a busy scene at 720 × 1280 against a bare SDL loop
// that draws the same sprites with SDL_RenderCopyExF on the same kind of renderer,
// in the same run (machines here are noisy; compare the ratio, not the absolute).
//
//   BM_BareSdlRotatedSprites   1 500 rotated, alpha-blended 24 × 40 sprites
//   BM_EngineFrame/0           the engine drawing the same sprites as moving objects
//                              with constant angles (projectiles), rotation cache on,
//                              plus 30 textured line renderers and 200 live particles
//   BM_EngineFrame/1           the same with the cache off (SDL's rotated path)
//   BM_EngineSpritesOnly       only the 1 500 sprites, cache on: the like-for-like ratio
//   BM_EngineSpinningSprites   every sprite turns at its own rate every frame (the
//                              worst case for the cache: its lookups are pure cost)
//   BM_EngineFrameNullBackend  the same scene on the null backend (collect + sort only)
#include <SDL2/SDL.h>
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "AllocCounter.h"
#include "engine/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SdlRenderBackend.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"

using namespace engine;

namespace {

constexpr int SPRITES = 1500;
constexpr int W = 24, H = 40;

// A bullet-like picture: a bright core fading out, so blending does real work.
SDL_Surface* BulletSurface() {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, W, H, 32, SDL_PIXELFORMAT_ARGB8888);
    auto* px = static_cast<uint32_t*>(s->pixels);
    for (int y = 0; y < H; ++y) {
        for (int x = 0; x < W; ++x) {
            float dx = (x - W / 2 + 0.5f) / (W / 2), dy = (y - H / 2 + 0.5f) / (H / 2);
            float d = std::sqrt(dx * dx + dy * dy);
            uint32_t a = d >= 1 ? 0 : static_cast<uint32_t>((1 - d) * 255);
            px[y * (s->pitch / 4) + x] = (a << 24) | 0x40C0FF;
        }
    }
    return s;
}

struct Placement {
    float x, y, angle, vx, vy;
};

std::vector<Placement> Placements() {
    std::vector<Placement> p;
    uint32_t seed = 12345;
    auto rnd = [&] {
        seed = seed * 1664525u + 1013904223u;
        return (seed >> 8) / 16777216.0f;
    };
    for (int i = 0; i < SPRITES; ++i) {
        // Projectiles fly in a handful of directions (volleys share angles).
        float angle = static_cast<float>(static_cast<int>(rnd() * 24) * 15);
        p.push_back({rnd() * 7.0f - 3.5f, rnd() * 12.6f - 6.3f, angle, (rnd() - 0.5f) * 0.02f, (rnd() - 0.5f) * 0.02f});
    }
    return p;
}

void BM_BareSdlRotatedSprites(benchmark::State& state) {
    SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, 720, 1280, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* r = SDL_CreateSoftwareRenderer(target);
    SDL_Surface* bullet = BulletSurface();
    SDL_Texture* tex = SDL_CreateTextureFromSurface(r, bullet);
    SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
    std::vector<Placement> p = Placements();
    for (auto _ : state) {
        SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
        SDL_RenderClear(r);
        for (Placement& q : p) {
            q.x += q.vx;
            q.y += q.vy;
            SDL_FRect dst{360 + q.x * 100 - W / 2.0f, 640 - q.y * 100 - H / 2.0f, W, H};
            SDL_RenderCopyExF(r, tex, nullptr, &dst, -q.angle, nullptr, SDL_FLIP_NONE);
        }
        SDL_RenderPresent(r);
    }
    SDL_DestroyTexture(tex);
    SDL_FreeSurface(bullet);
    SDL_DestroyRenderer(r);
    SDL_FreeSurface(target);
}
BENCHMARK(BM_BareSdlRotatedSprites)->Unit(benchmark::kMillisecond);

// Moves every object a little each frame, as projectiles do.
class Drift : public Behaviour {
public:
    Vector3 velocity;
    float spin = 0;
    void Update() override {
        Vector3 p = transform()->localPosition() + velocity;
        transform()->SetLocalPosition(p);
        if (spin != 0) transform()->SetLocalEulerAngles({0, 0, transform()->localEulerAngles().z + spin});
    }
};

// A glowing strip for the lines (beams, fences) and a soft dot for the particles.
SDL_Surface* StripSurface() {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 64, 16, 32, SDL_PIXELFORMAT_ARGB8888);
    auto* px = static_cast<uint32_t*>(s->pixels);
    for (int y = 0; y < 16; ++y) {
        float d = std::fabs(y - 7.5f) / 8.0f;
        uint32_t a = static_cast<uint32_t>((1 - d) * 255);
        for (int x = 0; x < 64; ++x) px[y * (s->pitch / 4) + x] = (a << 24) | ((x / 8) % 2 ? 0x60E0FF : 0xA0F0FF);
    }
    return s;
}

struct Scene {
    Engine engine;
    SpriteAtlas atlas;
    SdlRenderBackend* sdl = nullptr;
    explicit Scene(bool nullBackend, bool spin, bool extras = true) {
        if (!nullBackend) {
            auto b = std::make_unique<SdlRenderBackend>(720, 1280);
            sdl = b.get();
            engine.render().SetBackend(std::move(b));
        }
        GameObject::Create("Camera")->AddComponent<Camera>();
        SDL_Surface* s = BulletSurface();
        const Sprite* sprite = atlas.Add(s, "bullet", {0.5f, 0.5f}, 1.0f, {});
        SDL_FreeSurface(s);
        int i = 0;
        for (const Placement& q : Placements()) {
            auto* go = GameObject::Create("Bullet");
            go->transform()->SetLocalPosition({q.x, q.y, 0});
            go->transform()->SetLocalEulerAngles({0, 0, q.angle});
            auto* r = go->AddComponent<SpriteRenderer>();
            r->sprite = sprite;
            auto* d = go->AddComponent<Drift>();
            d->velocity = {q.vx, q.vy, 0};
            d->spin = spin ? 1.3f + static_cast<float>(i++ % 11) * 0.71f : 0.0f;
        }
        if (extras) AddLinesAndParticles();
        engine.StepFrames(5);  // the cache takes its frames
    }
    // 30 beams and fences of 1.5–3 units at assorted angles, and a looping emitter
    // that keeps about 200 particles alive.
    void AddLinesAndParticles() {
        SDL_Surface* strip = StripSurface();
        const Sprite* stripSprite = atlas.Add(strip, "strip", {0.5f, 0.5f}, 1.0f, {});
        SDL_FreeSurface(strip);
        SDL_Surface* dot = BulletSurface();
        const Sprite* dotSprite = atlas.Add(dot, "dot", {0.5f, 0.5f}, 1.0f, {});
        SDL_FreeSurface(dot);
        for (int i = 0; i < 30; ++i) {
            auto* line = GameObject::Create("Line")->AddComponent<LineRenderer>();
            float a = static_cast<float>(i) * 0.7f, len = 1.5f + static_cast<float>(i % 4) * 0.5f;
            Vector3 from{-3.0f + static_cast<float>(i % 6) * 1.2f, -5.0f + static_cast<float>(i / 6) * 2.2f, 0};
            line->useWorldSpace = true;
            line->SetPositions({from, from + Vector3{std::cos(a) * len, std::sin(a) * len, 0}});
            line->startWidth = line->endWidth = 0.14f;
            line->sprite = stripSprite;
            line->material = SpriteMaterial::Additive;
        }
        auto* ps = GameObject::Create("Sparks")->AddComponent<ParticleSystem>();
        ps->sprite = dotSprite;
        ps->emission.rateOverTime = 200.0f;
        ps->startLifetime = 1.0f;
        ps->startSize = 0.25f;
        ps->shape.radius = 3.0f;
        ps->maxParticles = 400;
        ps->Play();
        engine.StepFrames(70);  // fill the emitter up to its steady count
    }
};

void RunFrames(benchmark::State& state, Scene& scene) {
    long long before = bench::Allocations();
    long long frames = 0;
    for (auto _ : state) {
        scene.engine.Step(1.0f / 60.0f);
        ++frames;
    }
    state.counters["allocs/frame"] = static_cast<double>(bench::Allocations() - before) / static_cast<double>(frames);
    if (scene.sdl) state.counters["cached"] = scene.sdl->stats().spritesFromCache;
    if (auto* ps = FindObjectOfType<ParticleSystem>()) state.counters["particles"] = ps->particleCount();
}

void BM_EngineFrame(benchmark::State& state) {
    Scene scene(false, false);
    scene.sdl->SetRotationCache(state.range(0) == 0);
    RunFrames(state, scene);
}
BENCHMARK(BM_EngineFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_EngineSpritesOnly(benchmark::State& state) {
    Scene scene(false, false, false);
    RunFrames(state, scene);
}
BENCHMARK(BM_EngineSpritesOnly)->Unit(benchmark::kMillisecond);

void BM_EngineSpinningSprites(benchmark::State& state) {
    Scene scene(false, true);
    RunFrames(state, scene);
}
BENCHMARK(BM_EngineSpinningSprites)->Unit(benchmark::kMillisecond);

void BM_EngineFrameNullBackend(benchmark::State& state) {
    Scene scene(true, false);
    RunFrames(state, scene);
}
BENCHMARK(BM_EngineFrameNullBackend)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
