// Per-frame cost of the enemies of a heavy scene: 60 enemies made from the real
// templates (every kind in turn, at level 10), flying the real looping paths of the
// library, with their weapons firing at an immortal ship. Enemy projectiles come from
// the pool, so after a warm-up the scene is steady.
//   - BM_EnemyFlight: the enemies only fly (weapons held); reports the frame time, the
//     same scene's frame with every follower switched off measured in the same run
//     (baseline_ms), their ratio, and allocations per frame.
//   - BM_EnemyFlightAndFire: flying and firing; reports the live enemy projectiles and
//     allocations per frame (a steady frame should make none).
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "AllocCounter.h"
#include "MatchBenchSupport.h"
#include "engine/Engine.h"
#include "engine/assets/Resources.h"
#include "engine/assets/Templates.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/render/Camera.h"
#include "engine/storage/MemoryPreferenceStore.h"
#include "engine/storage/Preferences.h"
#include "game/app/Boot.h"
#include "game/app/GameLayers.h"
#include "game/combat/enemies/Enemy.h"
#include "game/combat/player/MainFighter.h"
#include "game/combat/player/Player.h"
#include "game/combat/player/PlayerMoving.h"
#include "game/combat/projectiles/Bullet.h"
#include "game/match/PlayController.h"
#include "game/match/paths/FollowThePath.h"
#include "game/match/paths/WaveLine.h"
#include "game/record/Preference.h"

namespace {

constexpr int ENEMIES = 60;
constexpr int LEVEL = 10;

struct Scene {
    std::unique_ptr<engine::Engine> engine;
    game::PlayController* play = nullptr;
    std::vector<game::Enemy*> enemies;

    explicit Scene(bool fire) {
        engine = bench_support::QuietGameEngine();
        bench_support::AddMainCamera();
        engine::GameObject* rig = engine::GameObject::Create("Rig");
        auto* player = rig->AddComponent<game::Player>();
        engine::GameObject* hull = engine::GameObject::Create("Ship", rig->transform());
        hull->tag = "Player";
        hull->layer = game::GameLayers::PLAYER;
        hull->transform()->SetPosition({0, -4.5f, 0});
        hull->AddComponent<engine::CircleCollider2D>()->radius = 0.3f;
        hull->AddComponent<game::PlayerMoving>()->IsMove = false;
        auto* ship = hull->AddComponent<game::MainFighter>();
        player->MainFighter = ship;
        play = engine::GameObject::Create("Play")->AddComponent<game::PlayController>();
        play->Player = player;
        play->GameStatus = game::PlayController::Game_Status::PLAYING;
        engine::GameObject* level = engine::GameObject::Create("Level");

        for (int i = 0; i < ENEMIES; ++i) {
            game::Enemy* enemy = bench_support::SpawnLoopingEnemy(i, level->transform(), LEVEL);
            play->ListEnemy.push_back(enemy);
            enemies.push_back(enemy);
        }
        Step();  // every start step
        ship->CurrentHearth = ship->MaxHearth = 1e9f;
        ship->IsImmortal = true;
        for (game::Enemy* e : enemies) e->IsShoot = fire;
        for (int i = 0; i < 600; ++i) Step();  // ten seconds: pools and lists reach their size
    }
    ~Scene() {
        engine.reset();
        game::ResetRunState();
        engine::Log::SetSink(nullptr);
    }
    void Step() { engine->Step(engine::Time::fixedDeltaTime); }
    void Followers(bool on) {
        for (game::Enemy* e : enemies)
            if (auto* f = e->GetComponent<game::FollowThePath>()) f->SetEnabled(on);
    }
};

double MillisecondsPerFrame(Scene& scene, int frames) {
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < frames; ++i) scene.Step();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count() / frames;
}

void BM_EnemyFlight(benchmark::State& state) {
    Scene scene(false);
    scene.Followers(false);
    const double baseline = MillisecondsPerFrame(scene, 600);
    scene.Followers(true);
    scene.Step();
    const long long before = bench::Allocations();
    long long frames = 0;
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        scene.Step();
        ++frames;
    }
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count() /
                      static_cast<double>(frames);
    state.counters["baseline_ms"] = baseline;
    state.counters["frame_ms"] = ms;
    state.counters["ratio"] = baseline > 0 ? ms / baseline : 0;
    state.counters["allocs_per_frame"] =
        static_cast<double>(bench::Allocations() - before) / static_cast<double>(frames);
    state.counters["enemies"] = static_cast<double>(scene.play->ListEnemy.size());
}

void BM_EnemyFlightAndFire(benchmark::State& state) {
    Scene scene(true);
    const long long before = bench::Allocations();
    long long frames = 0;
    for (auto _ : state) {
        scene.Step();
        ++frames;
    }
    state.counters["allocs_per_frame"] =
        static_cast<double>(bench::Allocations() - before) / static_cast<double>(frames);
    state.counters["enemy_projectiles"] = static_cast<double>(engine::FindObjectsOfType<game::Bullet>().size());
    state.counters["enemies"] = static_cast<double>(scene.play->ListEnemy.size());
}

}  // namespace

BENCHMARK(BM_EnemyFlight)->Unit(benchmark::kMicrosecond)->MinTime(2.0);
BENCHMARK(BM_EnemyFlightAndFire)->Unit(benchmark::kMicrosecond)->MinTime(2.0);
BENCHMARK_MAIN();
