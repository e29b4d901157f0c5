// Per-frame costs of effects: 200 live particles (five looping systems) and 30
// scrolling beams, simulated and collected every frame.
//   - BM_EffectsFrame: whole frames on the null backend, next to a baseline of the
//     same number of plain sprite renderers in the same run.
//   - BM_EffectsSimulateAndCollect: only the effects' own work (simulation and
//     collection into a draw list), so its allocation count is theirs alone.
//   - BM_EffectsFrameSoftware / BM_BeamSoftware: what the software renderer pays to
//     draw them (a full-height beam vertical, horizontal and tilted).
// Each reports heap allocations per frame.
#include <SDL2/SDL.h>
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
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

// A soft dot and a beam profile, generated.
struct Art {
    SpriteAtlas atlas{256};
    const Sprite* dot = nullptr;
    const Sprite* beam = nullptr;
    Art() {
        dot = Make("dot", 32, 32, [](float x, float y) { return std::exp(-(x * x + y * y) * 5.0f); });
        beam = Make("beam", 32, 32, [](float, float y) { return std::exp(-y * y * 4.0f); });
    }
    template <class Fn>
    const Sprite* Make(const char* name, int w, int h, Fn fn) {
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
        auto* px = static_cast<uint32_t*>(s->pixels);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                float a = fn((x + 0.5f) / w * 2 - 1, (y + 0.5f) / h * 2 - 1);
                px[y * (s->pitch / 4) + x] = (static_cast<uint32_t>(a * 255) << 24) | 0xFFFFFF;
            }
        const Sprite* sprite = atlas.Add(s, name, {0.5f, 0.5f}, 1.0f, {});
        SDL_FreeSurface(s);
        return sprite;
    }
};

// Redraws its beam every frame the way the weapons do: new end points, texture
// scaled to length ÷ 3 and scrolled by −Δt × 6.
class Beam : public Behaviour {
public:
    LineRenderer* line = nullptr;
    Vector3 origin;
    float angle = 0, turn = 0, length = 3;
    void Update() override {
        angle += turn * Time::deltaTime;
        float r = angle * Mathf::Deg2Rad;
        // Exact axes at right angles, so an upright beam is exactly upright.
        auto exact = [](float v) { return std::fabs(v) < 1e-6f ? 0.0f : v; };
        line->SetPositions({origin, origin + Vector3{-exact(std::sin(r)), exact(std::cos(r)), 0} * length});
        line->textureScale = {line->length() / 3.0f, 1.0f};
        line->textureOffset.x -= Time::deltaTime * 6.0f;
    }
};

// Moves a sprite about, so the baseline pays for its transforms like the emitters do.
class Drift : public Behaviour {
public:
    float phase = 0;
    void Update() override {
        phase += Time::deltaTime;
        transform()->SetLocalPosition({std::sin(phase) * 3.0f, std::cos(phase * 0.7f) * 5.0f, 0});
    }
};

struct EffectsScene {
    Engine engine;
    Art art;
    std::vector<Renderer*> renderers;
    std::vector<ParticleSystem*> systems;

    EffectsScene() {
        GameObject::Create("Camera")->AddComponent<Camera>();
        for (int i = 0; i < 5; ++i) {
            auto* go = GameObject::Create("Effect");
            go->transform()->SetPosition({-2.8f + 1.4f * i, 2.0f * std::sin(i * 1.3f), 0});
            auto* ps = go->AddComponent<ParticleSystem>();
            ps->emission.rateOverTime = 40;  // 40 per second living a second: 40 alive
            ps->startLifetime = 1.0f;
            ps->startSpeed = {0.5f, 2.0f};
            ps->startSize = {0.1f, 0.3f};
            ps->sizeOverLifetime = {{0.0f, 0.5f}, {0.3f, 1.0f}, {1.0f, 0.0f}};
            ps->colorOverLifetime.alphaKeys = {{0.0f, 1.0f}, {1.0f, 0.0f}};
            ps->damping = 1.0f;
            ps->sprite = art.dot;
            if (i % 2) ps->simulationSpace = ParticleSimulationSpace::World;
            if (i == 4) ps->rotationOverLifetime = {-90.0f, 90.0f};  // one system of turning particles
            go->AddComponent<Drift>()->phase = static_cast<float>(i);
            systems.push_back(ps);
            renderers.push_back(ps);
        }
        for (int i = 0; i < 30; ++i) {
            auto* go = GameObject::Create("Beam");
            auto* line = go->AddComponent<LineRenderer>();
            line->sprite = art.beam;
            line->material = SpriteMaterial::Additive;
            line->textureMode = LineTextureMode::Stretch;
            line->startWidth = line->endWidth = 0.15f;
            auto* b = go->AddComponent<Beam>();
            b->line = line;
            b->origin = {-3.0f + 0.2f * i, -5.0f + 0.3f * i, 0};
            b->angle = 12.0f * i;
            b->turn = 20.0f;
            renderers.push_back(line);
        }
        engine.StepFrames(90);  // past the first second: every system at its steady count
    }
    int Particles() const {
        int n = 0;
        for (ParticleSystem* ps : systems) n += ps->particleCount();
        return n;
    }
};

void Report(benchmark::State& state, long long allocsBefore, long long frames) {
    state.counters["allocs/frame"] =
        static_cast<double>(bench::Allocations() - allocsBefore) / static_cast<double>(std::max(frames, 1LL));
}

void BM_EffectsFrame(benchmark::State& state) {
    EffectsScene scene;
    long long before = bench::Allocations(), frames = 0;
    for (auto _ : state) {
        scene.engine.Step(1.0f / 60.0f);
        ++frames;
    }
    Report(state, before, frames);
    state.counters["particles"] = scene.Particles();
    state.counters["items"] = static_cast<double>(scene.engine.render().lastItemCount());
}
BENCHMARK(BM_EffectsFrame)->Unit(benchmark::kMicrosecond);

// The baseline: as many plain sprites as the effects draw items, moving the same way.
void BM_SpriteBaselineFrame(benchmark::State& state) {
    Engine engine;
    Art art;
    GameObject::Create("Camera")->AddComponent<Camera>();
    for (int i = 0; i < 230; ++i) {
        auto* go = GameObject::Create("Sprite");
        go->AddComponent<SpriteRenderer>()->sprite = art.dot;
        go->AddComponent<Drift>()->phase = static_cast<float>(i) * 0.1f;
    }
    engine.StepFrames(90);
    long long before = bench::Allocations(), frames = 0;
    for (auto _ : state) {
        engine.Step(1.0f / 60.0f);
        ++frames;
    }
    Report(state, before, frames);
    state.counters["items"] = static_cast<double>(engine.render().lastItemCount());
}
BENCHMARK(BM_SpriteBaselineFrame)->Unit(benchmark::kMicrosecond);

void BM_EffectsSimulateAndCollect(benchmark::State& state) {
    EffectsScene scene;
    scene.engine.SetRenderingEnabled(false);
    Camera* cam = Camera::main();
    DrawList list;
    size_t items = 0;
    auto frame = [&] {
        scene.engine.Step(1.0f / 60.0f);  // Update moves the beams, LateUpdate simulates
        WorldToScreen view = cam->MakeView(720, 1280);
        list.Clear();
        for (Renderer* r : scene.renderers) {
            list.Begin(0, r->sortingOrder, 0);
            r->Collect(list, view);
        }
        items = list.size();
    };
    // Once round the beams' turn, so the draw list has grown to its largest frame.
    for (int i = 0; i < 1100; ++i) frame();
    long long before = bench::Allocations(), frames = 0;
    for (auto _ : state) {
        frame();
        ++frames;
    }
    Report(state, before, frames);
    state.counters["particles"] = scene.Particles();
    state.counters["items"] = static_cast<double>(items);
}
BENCHMARK(BM_EffectsSimulateAndCollect)->Unit(benchmark::kMicrosecond);

void BM_EffectsFrameSoftware(benchmark::State& state) {
    EffectsScene scene;
    auto backend = std::make_unique<SdlRenderBackend>(720, 1280);
    SdlRenderBackend* sdl = backend.get();
    scene.engine.render().SetBackend(std::move(backend));
    scene.engine.StepFrames(5);
    long long before = bench::Allocations(), frames = 0;
    for (auto _ : state) {
        scene.engine.Step(1.0f / 60.0f);
        ++frames;
    }
    Report(state, before, frames);
    state.counters["sprites"] = sdl->stats().sprites;
    state.counters["geometry"] = sdl->stats().geometryBatches;
}
BENCHMARK(BM_EffectsFrameSoftware)->Unit(benchmark::kMicrosecond);

// One full-height beam (a wide glow under a hot core) on the software renderer, at
// 0° (vertical), 90° (horizontal, across the screen) and 10° off vertical.
void BM_BeamSoftware(benchmark::State& state) {
    Engine engine;
    Art art;
    auto backend = std::make_unique<SdlRenderBackend>(720, 1280);
    engine.render().SetBackend(std::move(backend));
    GameObject::Create("Camera")->AddComponent<Camera>();
    const float angle = static_cast<float>(state.range(0));
    const float length = angle == 90.0f ? 7.2f : 12.8f;
    for (float width : {0.7f, 0.22f}) {
        auto* go = GameObject::Create("Beam");
        auto* line = go->AddComponent<LineRenderer>();
        line->sprite = art.beam;
        line->material = SpriteMaterial::Additive;
        line->startWidth = line->endWidth = width;
        auto* b = go->AddComponent<Beam>();
        b->line = line;
        b->angle = angle;
        b->length = length;
        float r = angle * Mathf::Deg2Rad;
        b->origin = Vector3{std::sin(r), -std::cos(r), 0} * (length * 0.5f);
    }
    engine.StepFrames(5);
    long long before = bench::Allocations(), frames = 0;
    for (auto _ : state) {
        engine.Step(1.0f / 60.0f);
        ++frames;
    }
    Report(state, before, frames);
}
BENCHMARK(BM_BeamSoftware)->Arg(0)->Arg(90)->Arg(10)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
