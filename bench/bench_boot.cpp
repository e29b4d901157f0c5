// The boot and the object pool.
//
// BM_BootToMain: from an empty process state to the first frame of the Main screen
// over the real screens and templates (region check, splash, Load with the tables and
// the day roll-over, the switch to Main), headless at the fixed step. The waits the
// game prescribes (0.5 s on Load, 1 s behind the overlay) are simulated frames here,
// so the time is what the boot itself costs. Budget: 300 ms.
//
// BM_PoolVolley beside BM_InstantiateVolley: a volley of 64 projectiles spawned and
// returned each frame, through the pool and, as the baseline, by instantiating and
// destroying them. The pool's steady frame allocates nothing.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <vector>

#include "AllocCounter.h"
#include "engine/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/device/Device.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/storage/MemoryPreferenceStore.h"
#include "engine/storage/Preferences.h"
#include "game/app/Boot.h"
#include "game/app/GameTypes.h"
#include "game/app/ScreenManager.h"
#include "game/app/VornPool.h"
#include "game/record/Preference.h"
#include "game/record/RecordXml.h"

namespace {

engine::EngineConfig GameResources() {
    engine::EngineConfig config;
    config.resourceRoots = {QUORVEX_GENERATED_ASSETS_DIR, QUORVEX_ASSETS_DIR};
    return config;
}

void BM_BootToMain(benchmark::State& state) {
    engine::Log::SetMinimumLevel(engine::LogLevel::Warning);
    engine::Device::PinLocale("en_GB.UTF-8");
    game::DataGame returning;
    returning.IsFirstTimeOpen = false;
    const std::string stored = game::RecordXml::Write(returning);
    int frames = 0;
    for (auto _ : state) {
        game::ResetRunState();
        auto store = std::make_unique<engine::MemoryPreferenceStore>();
        store->SetString(game::Preference::DATA, stored);
        engine::Preferences::SetStore(std::move(store));
        auto engine = std::make_unique<engine::Engine>(GameResources());
        game::PrepareBoot();
        game::RegisterScreens(engine->screens());
        engine->screens().LoadAsync(static_cast<int>(game::GAME_SCENE::VN));
        frames = 0;
        while (!(engine->screens().activeName() == "Main" && !game::ScreenManager::IsLoadScreen) && frames < 600) {
            engine->Step(engine::Time::fixedDeltaTime);
            ++frames;
        }
        if (frames >= 600) return state.SkipWithError("Main never opened");
        state.PauseTiming();
        engine.reset();
        game::ResetRunState();
        state.ResumeTiming();
    }
    state.counters["frames"] = frames;
    engine::Device::UnpinLocale();
}
BENCHMARK(BM_BootToMain)->Unit(benchmark::kMillisecond)->Iterations(5);

/// An engine with a bullet template and the volley's parent.
struct VolleyScene {
    VolleyScene() : engine(GameResources()) {
        bullet = engine::World::CreateTemplateObject("Bullet");
        bullet->AddComponent<engine::SpriteRenderer>();
        gun = engine::GameObject::Create("Gun");
        live.reserve(VOLLEY);
    }
    ~VolleyScene() {
        game::VornPool::Reset();
        engine::World::DestroyTemplate(bullet);
    }
    static constexpr int VOLLEY = 64;
    engine::Engine engine;
    engine::GameObject* bullet = nullptr;
    engine::GameObject* gun = nullptr;
    std::vector<engine::GameObject*> live;
};

void BM_PoolVolley(benchmark::State& state) {
    VolleyScene scene;
    game::VornPool::Preload(scene.bullet, scene.gun->transform(), VolleyScene::VOLLEY);
    long long allocations = 0;
    int64_t frames = 0;
    for (auto _ : state) {
        const long long before = bench::Allocations();
        for (int i = 0; i < VolleyScene::VOLLEY; ++i)
            scene.live.push_back(game::VornPool::Spawn(scene.bullet, scene.gun->transform()));
        for (engine::GameObject* b : scene.live) game::VornPool::Despawn(b);
        scene.live.clear();
        scene.engine.Step(engine::Time::fixedDeltaTime);
        allocations += bench::Allocations() - before;
        ++frames;
    }
    state.counters["allocs/frame"] = static_cast<double>(allocations) / static_cast<double>(frames);
}
BENCHMARK(BM_PoolVolley);

void BM_InstantiateVolley(benchmark::State& state) {
    VolleyScene scene;
    long long allocations = 0;
    int64_t frames = 0;
    for (auto _ : state) {
        const long long before = bench::Allocations();
        for (int i = 0; i < VolleyScene::VOLLEY; ++i)
            scene.live.push_back(engine::Instantiate(scene.bullet, scene.gun->transform()));
        for (engine::GameObject* b : scene.live) engine::Destroy(b);
        scene.live.clear();
        scene.engine.Step(engine::Time::fixedDeltaTime);
        allocations += bench::Allocations() - before;
        ++frames;
    }
    state.counters["allocs/frame"] = static_cast<double>(allocations) / static_cast<double>(frames);
}
BENCHMARK(BM_InstantiateVolley);

}  // namespace

BENCHMARK_MAIN();
