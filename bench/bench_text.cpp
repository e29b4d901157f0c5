// Text on the interface: 20 counters whose values change every frame (score,
// coins, timers, damage numbers), drawn by the software renderer at 720 × 1280.
//
//   BM_CountersChanging   the real thing: new digits each frame, glyphs from the cache
//   BM_CountersStatic     the same texts unchanged (drawing only, no relayout)
//   BM_CountersNaive      a baseline without a glyph cache: each counter rendered to a
//                         surface, uploaded and drawn every frame
//   BM_CountersLayoutOnly changing counters on the null backend: layout cost alone
//   BM_CountersRatio      changing, static and naive measured in the same run, with
//                         their ratios (the machines are noisy; ratios travel better)
// Each reports heap allocations per frame. The text path itself allocates nothing;
// the one allocation per frame seen today is the render system's stable sort of
// its overlays (engine/render/RenderSystem.cpp), which any canvas triggers.
#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>
#include <benchmark/benchmark.h>

#include <charconv>
#include <chrono>

#include "AllocCounter.h"
#include "engine/Engine.h"
#include "engine/render/SdlRenderBackend.h"
#include "engine/text/Fonts.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

using namespace engine;

namespace {

constexpr int COUNTERS = 20;

struct Scene {
    Engine engine;
    SdlRenderBackend* sdl = nullptr;
    std::vector<Text*> counters;
    long long frame = 0;

    explicit Scene(bool software) {
        if (software) {
            auto b = std::make_unique<SdlRenderBackend>(720, 1280);
            sdl = b.get();
            engine.render().SetBackend(std::move(b));
        }
        GameObject* canvas = GameObject::Create("Canvas");
        canvas->AddComponent<Canvas>();
        for (int i = 0; i < COUNTERS; ++i) {
            GameObject* go = GameObject::Create("Counter", canvas->transform());
            auto* rt = go->AddComponent<RectTransform>();
            rt->anchorMin = rt->anchorMax = {0.5f, 0.5f};
            rt->sizeDelta = {320, 56};
            rt->anchoredPosition = {i % 2 == 0 ? -170.0f : 170.0f, 560.0f - 60.0f * static_cast<float>(i / 2)};
            auto* t = go->AddComponent<Text>();
            t->font = Fonts::Get(Fonts::DISPLAY);
            t->fontSize = 40;
            t->alignment = TextAnchor::MiddleRight;
            t->outline = i % 4 == 0;  // a quarter of them outlined, like score and combo labels
            t->text.reserve(24);
            counters.push_back(t);
        }
        Set(123456789);
        engine.StepFrames(3);  // every digit rasterised, every buffer at its size
    }
    void Set(long long base) {
        char buffer[24];
        for (int i = 0; i < COUNTERS; ++i) {
            auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, base + i * 7919);
            (void)ec;
            counters[static_cast<size_t>(i)]->SetText(std::string_view(buffer, static_cast<size_t>(end - buffer)));
        }
    }
    void ChangingFrame() {
        Set(100000 + (++frame) * 37);
        engine.Step(1.0f / 60.0f);
    }
    void StaticFrame() { engine.Step(1.0f / 60.0f); }
};

// Without a glyph cache: what drawing 20 counters costs when each is rasterised anew.
struct Naive {
    TTF_Font* font = nullptr;
    explicit Naive() { font = TTF_OpenFont(Fonts::InstalledFile(Fonts::DISPLAY).c_str(), 40); }
    ~Naive() {
        if (font) TTF_CloseFont(font);
    }
    void Frame(Scene& scene) {
        SDL_Renderer* r = scene.sdl->sdl();
        scene.sdl->BeginFrame();
        scene.sdl->Clear(Color::black, nullptr);
        char buffer[24];
        ++scene.frame;
        for (int i = 0; i < COUNTERS; ++i) {
            auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer - 1, 100000 + scene.frame * 37 + i * 7919);
            (void)ec;
            *end = '\0';
            SDL_Surface* s = TTF_RenderUTF8_Blended(font, buffer, SDL_Color{255, 255, 255, 255});
            SDL_Texture* t = SDL_CreateTextureFromSurface(r, s);
            SDL_Rect dst{40 + (i % 2) * 340, 20 + (i / 2) * 60, s->w, s->h};
            SDL_RenderCopy(r, t, nullptr, &dst);
            SDL_DestroyTexture(t);
            SDL_FreeSurface(s);
        }
        scene.sdl->EndFrame();
    }
};

void BM_CountersChanging(benchmark::State& state) {
    Scene scene(true);
    long long before = bench::Allocations(), frames = 0;
    for (auto _ : state) {
        scene.ChangingFrame();
        ++frames;
    }
    state.counters["allocs/frame"] = static_cast<double>(bench::Allocations() - before) / static_cast<double>(frames);
    state.counters["sprites/frame"] = scene.sdl->stats().sprites;
}
BENCHMARK(BM_CountersChanging)->Unit(benchmark::kMicrosecond);

void BM_CountersStatic(benchmark::State& state) {
    Scene scene(true);
    long long before = bench::Allocations(), frames = 0;
    for (auto _ : state) {
        scene.StaticFrame();
        ++frames;
    }
    state.counters["allocs/frame"] = static_cast<double>(bench::Allocations() - before) / static_cast<double>(frames);
}
BENCHMARK(BM_CountersStatic)->Unit(benchmark::kMicrosecond);

void BM_CountersNaive(benchmark::State& state) {
    Scene scene(true);
    Naive naive;
    for (auto _ : state) naive.Frame(scene);
}
BENCHMARK(BM_CountersNaive)->Unit(benchmark::kMicrosecond);

void BM_CountersLayoutOnly(benchmark::State& state) {
    Scene scene(false);
    long long before = bench::Allocations(), frames = 0;
    for (auto _ : state) {
        scene.ChangingFrame();
        ++frames;
    }
    state.counters["allocs/frame"] = static_cast<double>(bench::Allocations() - before) / static_cast<double>(frames);
    state.counters["us/counter"] = benchmark::Counter(static_cast<double>(frames) * COUNTERS,
                                                      benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_CountersLayoutOnly)->Unit(benchmark::kMicrosecond);

void BM_CountersRatio(benchmark::State& state) {
    Scene scene(true);
    Naive naive;
    using Clock = std::chrono::steady_clock;
    double changing = 0, still = 0, uncached = 0;
    constexpr int FRAMES = 20;
    for (auto _ : state) {
        auto t0 = Clock::now();
        for (int i = 0; i < FRAMES; ++i) scene.ChangingFrame();
        auto t1 = Clock::now();
        for (int i = 0; i < FRAMES; ++i) scene.StaticFrame();
        auto t2 = Clock::now();
        for (int i = 0; i < FRAMES; ++i) naive.Frame(scene);
        auto t3 = Clock::now();
        changing += std::chrono::duration<double, std::micro>(t1 - t0).count();
        still += std::chrono::duration<double, std::micro>(t2 - t1).count();
        uncached += std::chrono::duration<double, std::micro>(t3 - t2).count();
    }
    const double n = static_cast<double>(state.iterations()) * FRAMES;
    state.counters["changing_us"] = changing / n;
    state.counters["static_us"] = still / n;
    state.counters["naive_us"] = uncached / n;
    state.counters["changing/static"] = changing / still;
    state.counters["changing/naive"] = changing / uncached;
}
BENCHMARK(BM_CountersRatio)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
