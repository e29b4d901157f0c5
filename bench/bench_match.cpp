// Per-frame cost of the match core under a heavy scene's load: 60 enemies with three
// parts each on screen, listed in the match, and a bare player rig whose steering gives
// the play rectangle. Each frame lands 1 500 hits (the most a frame of 1 500 live
// projectiles can bring) — two thirds on parts, the rest on whole enemies, each with its
// on-screen test — and runs the targeting queries of 60 homing shots and a drone.
// Enemies are healed after each frame so the scene stays the same.
//   - BM_MatchHits: the hits alone.
//   - BM_MatchTargeting: the queries alone.
//   - BM_MatchFrame: both, inside a full engine frame (the simulation step the match
//     core adds to a heavy scene).
// Each reports heap allocations per frame; a steady frame should make none.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "AllocCounter.h"
#include "MatchBenchSupport.h"
#include "engine/Engine.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/core/Log.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/render/Camera.h"
#include "engine/storage/MemoryPreferenceStore.h"
#include "engine/storage/Preferences.h"
#include "game/app/Boot.h"
#include "game/combat/Character.h"
#include "game/combat/MainPart.h"
#include "game/combat/player/MainFighter.h"
#include "game/combat/player/Player.h"
#include "game/combat/player/PlayerMoving.h"
#include "game/match/PlayController.h"
#include "game/record/Preference.h"

namespace {

constexpr int ENEMIES = 60;
constexpr int PARTS = 3;
constexpr int HITS = 1500;
constexpr int WEAK_QUERIES = 60;
constexpr int STRONG_QUERIES = 1;

struct Scene {
    std::unique_ptr<engine::Engine> engine;
    game::PlayController* play = nullptr;
    std::vector<game::Character*> enemies;
    std::vector<game::MainPart*> parts;

    Scene() {
        engine = bench_support::QuietGameEngine();
        bench_support::AddMainCamera();
        engine::GameObject* rig = engine::GameObject::Create("Rig");
        auto* player = rig->AddComponent<game::Player>();
        engine::GameObject* shipObject = engine::GameObject::Create("Ship", rig->transform());
        shipObject->transform()->SetPosition({0, -4, 0});
        shipObject->AddComponent<game::PlayerMoving>();
        player->MainFighter = shipObject->AddComponent<game::MainFighter>();
        play = engine::GameObject::Create("Play")->AddComponent<game::PlayController>();

        for (int i = 0; i < ENEMIES; ++i) {
            engine::GameObject* go = engine::GameObject::Create("Enemy");
            go->transform()->SetPosition(
                {-2.8f + 0.09f * static_cast<float>(i), 1.0f + 0.07f * static_cast<float>(i), 0});
            auto* enemy = go->AddComponent<game::Character>();
            enemy->CharacterInfo.Hp = 1e7f;
            for (int p = 0; p < PARTS; ++p) {
                engine::GameObject* pg = engine::GameObject::Create("Part", go->transform());
                pg->transform()->SetLocalPosition({0.3f * static_cast<float>(p - 1), 0, 0});
                auto* part = pg->AddComponent<game::MainPart>();
                part->PartInfo.Hp = 1000000 + 1000 * p + i;
                enemy->MainParts.push_back(part);
                parts.push_back(part);
            }
            enemy->Reset();
            enemies.push_back(enemy);
            play->ListEnemy.push_back(enemy);
        }
        play->GameStatus = game::PlayController::Game_Status::PLAYING;
        Step();  // starts: the steering fits the play rectangle
        for (int i = 0; i < 10; ++i) Step();
    }
    ~Scene() {
        engine.reset();
        game::ResetRunState();
        engine::Log::SetSink(nullptr);
    }

    void Hits() {
        for (int h = 0; h < HITS; ++h) {
            if (h % 3 == 2) {
                enemies[static_cast<size_t>(h) % enemies.size()]->OnHit(1.0f, false);
            } else {
                parts[static_cast<size_t>(h) % parts.size()]->OnHit(1.0f, false);
            }
        }
    }
    int Targeting() {
        int found = 0;
        for (int q = 0; q < WEAK_QUERIES; ++q) found += play->FindWeakEnemy(q % 2 == 1) ? 1 : 0;
        for (int q = 0; q < STRONG_QUERIES; ++q) found += play->FindStrongEnemy() ? 1 : 0;
        return found;
    }
    void Heal() {
        for (game::Character* e : enemies) e->CurrentHearth = e->MaxHearth;
        for (game::MainPart* p : parts) p->CurrentHearth = p->MaxHearth;
    }
    void Step() { engine->Step(engine::Time::fixedDeltaTime); }
};

template <class Work>
void Run(benchmark::State& state, Work work) {
    Scene scene;
    const long long before = bench::Allocations();
    long long frames = 0;
    for (auto _ : state) {
        work(scene);
        scene.Heal();
        ++frames;
    }
    state.counters["allocs_per_frame"] =
        benchmark::Counter(static_cast<double>(bench::Allocations() - before) / static_cast<double>(frames));
}

void BM_MatchHits(benchmark::State& state) {
    Run(state, [](Scene& s) { s.Hits(); });
    state.counters["ns_per_hit"] = benchmark::Counter(
        static_cast<double>(HITS), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_MatchTargeting(benchmark::State& state) {
    Run(state, [](Scene& s) { benchmark::DoNotOptimize(s.Targeting()); });
}

void BM_MatchFrame(benchmark::State& state) {
    Run(state, [](Scene& s) {
        s.Hits();
        benchmark::DoNotOptimize(s.Targeting());
        s.Step();
    });
}

}  // namespace

BENCHMARK(BM_MatchHits)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MatchTargeting)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MatchFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
