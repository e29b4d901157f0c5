// The heavy scene of a real match: stage 1 started as a player would (the real Play
// screen, HUD and rig), its waves held, 60 enemies made from the real templates (every
// kind in turn, level 10) flying the real looping paths and firing, the ship at level 10
// in super mode at full power with every one of its weapons firing, and enemy shots
// topped up to 1 500 live projectiles in all. Enemies are healed after each frame and
// the ship cannot die, so the scene stays the same.
//   - BM_HeavySceneStep: the simulation step (a full frame, nothing rendered); reports
//     the live projectiles and heap allocations per frame (a steady frame makes none).
//   - BM_HeavySceneRender: the software-rendered frame of the same scene at 720 × 1280
//     (the render phase, the scene held still), beside a bare SDL loop that draws the
//     same sprites with SDL_RenderCopyExF on its own software renderer, measured in the
//     same run: bare_ms and ratio (engine ÷ bare), with and without the pre-rotated
//     frame cache (/1 and /0).
#include <SDL2/SDL.h>
#include <benchmark/benchmark.h>

#include <chrono>
#include <map>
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
#include "engine/device/Application.h"
#include "engine/device/Clock.h"
#include "engine/device/Device.h"
#include "engine/input/Input.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/SdlRenderBackend.h"
#include "engine/render/Texture.h"
#include "engine/storage/MemoryPreferenceStore.h"
#include "engine/storage/Preferences.h"
#include "game/app/Boot.h"
#include "game/app/GameController.h"
#include "game/app/GameTypes.h"
#include "game/app/ScreenManager.h"
#include "game/app/VornPool.h"
#include "game/combat/MainPart.h"
#include "game/combat/enemies/Enemy.h"
#include "game/combat/player/MainFighter.h"
#include "game/combat/player/Player.h"
#include "game/combat/player/PlayerMoving.h"
#include "game/combat/weapons/CharacterShooting.h"
#include "game/match/DirectStart.h"
#include "game/match/MatchQueries.h"
#include "game/match/PlayController.h"
#include "game/match/paths/FollowThePath.h"
#include "game/match/paths/WaveLine.h"
#include "game/match/waves/LevelController.h"
#include "game/record/DataGame.h"
#include "game/record/Preference.h"

namespace {

constexpr int ENEMIES = 60;
constexpr int LEVEL = 10;
constexpr int PROJECTILES = 1500;

// Forwards to the software backend and, while asked, keeps a copy of the sprites drawn.
class RecordingBackend final : public engine::RenderBackend {
public:
    explicit RecordingBackend(std::unique_ptr<engine::SdlRenderBackend> inner) : _inner(std::move(inner)) {}
    engine::SdlRenderBackend& inner() { return *_inner; }
    int width() const override { return _inner->width(); }
    int height() const override { return _inner->height(); }
    void BeginFrame() override {
        if (recording) draws.clear();
        _inner->BeginFrame();
    }
    void Clear(engine::Color color, const engine::IntRect* area) override { _inner->Clear(color, area); }
    void SetClip(const engine::IntRect* clip) override { _inner->SetClip(clip); }
    void DrawSprite(const engine::SpriteDraw& draw) override {
        if (recording) draws.push_back(draw);
        _inner->DrawSprite(draw);
    }
    void DrawGeometry(const engine::Texture* texture, const engine::Vertex* vertices, int vertexCount,
                      const int* indices, int indexCount, engine::BlendMode blend) override {
        _inner->DrawGeometry(texture, vertices, vertexCount, indices, indexCount, blend);
    }
    void EndFrame() override { _inner->EndFrame(); }
    bool SaveScreenshot(const std::string& path) override { return _inner->SaveScreenshot(path); }

    bool recording = false;
    std::vector<engine::SpriteDraw> draws;

private:
    std::unique_ptr<engine::SdlRenderBackend> _inner;
};

struct HeavyScene {
    std::unique_ptr<engine::Engine> engine;
    RecordingBackend* backend = nullptr;
    game::PlayController* play = nullptr;
    game::MainFighter* ship = nullptr;
    std::vector<game::Enemy*> enemies;
    std::vector<game::MainPart*> enemyParts;
    game::CharacterShooting* curtain = nullptr;  // an enemy weapon that tops up the shots
    const engine::GameObject* curtainBullet = nullptr;
    size_t fixedColliders = 0;  // colliders that are not projectiles
    uint32_t rng = 12345;

    explicit HeavyScene(bool render) {
        engine::Log::SetSink([](engine::LogLevel, const std::string&) {});
        engine::NullAudioBackend::Install();
        game::ResetRunState();
        engine::Input::Reset();
        engine::Preferences::SetStore(std::make_unique<engine::MemoryPreferenceStore>());
        engine::Application::SetHeadless(true);
        engine::Application::ResetQuit();
        engine::Device::PinLocale("en_GB.UTF-8");
        engine::Clock::PinUtcOffset(std::chrono::hours{0});
        engine = std::make_unique<engine::Engine>(bench_support::GameResources());
        if (render) {
            auto rec = std::make_unique<RecordingBackend>(std::make_unique<engine::SdlRenderBackend>(720, 1280));
            backend = rec.get();
            engine->render().SetBackend(std::move(rec));
        } else {
            engine->SetRenderingEnabled(false);
        }
        game::PrepareBoot();
        game::RegisterScreens(engine->screens());
        game::DataGame& record = game::Preference::Instance().DataGame;
        record.IsFirstTimeOpen = false;
        game::Profile& profile = record.PlayerProfile;
        for (game::Part* part : {profile.GetShipInfo(0), profile.GetTinyInfo(0), profile.GetPowerCoreInfo(0)})
            part->Level = LEVEL;
        game::DirectStart::Request(0, 0);
        engine->screens().LoadAsync(static_cast<int>(game::GAME_SCENE::VN));
        for (int i = 0; i < 60 * 30 && !Playing(); ++i) Step();
        if (!Playing()) return;
        Step();                                      // the level starts its waves...
        play->LevelController->StopAllCoroutines();  // ...which are held
        for (const auto& e : play->ListEnemy)
            if (e) engine::Destroy(e->gameObject());
        play->ListEnemy.clear();
        Build();
    }
    ~HeavyScene() {
        engine.reset();
        game::ResetRunState();
        engine::Preferences::SetStore(nullptr);
        engine::Device::UnpinLocale();
        engine::Clock::Unpin();
        engine::Log::SetSink(nullptr);
    }

    bool Playing() {
        game::ScreenManager* screens = game::GameController::ScreenManager.get();
        play = screens ? screens->PlayController.get() : nullptr;
        const game::Player* player = game::MatchQueries::Player();
        ship = player ? player->MainFighter.get() : nullptr;
        return play && ship && play->LevelController && !game::ScreenManager::IsLoadScreen &&
               play->GameStatus == game::PlayController::Game_Status::PLAYING;
    }

    void Build() {
        engine::Transform* level = play->LevelController->transform();
        for (int i = 0; i < ENEMIES; ++i) {
            game::Enemy* enemy = bench_support::SpawnLoopingEnemy(i, level, LEVEL);
            play->ListEnemy.push_back(enemy);
            enemies.push_back(enemy);
            enemy->IsShoot = false;
        }
        ship->IsShoot = false;
        Step();  // every start step
        for (game::Enemy* e : enemies) {
            for (const auto& part : e->MainParts)
                if (game::MainPart* p = part.get()) enemyParts.push_back(p);
            if (!curtain) {
                if (auto* weapon = e->GetComponentInChildren<game::CharacterShooting>()) {
                    if (weapon->BulletTemplate) {
                        curtain = weapon;
                        curtainBullet = weapon->BulletTemplate.get();
                    }
                }
            }
        }
        fixedColliders = engine::PhysicsWorld::Current()->colliderCount();
        ship->IsImmortal = true;
        ship->CurrentHearth = ship->MaxHearth = 1e9f;
        ship->SetCurrentBooster(6);
        ship->SetAura(1e9f);
        ship->IsShoot = true;
        for (game::Enemy* e : enemies) e->IsShoot = true;
        for (int i = 0; i < 1800; ++i) Frame();  // thirty seconds: pools and lists reach their size
    }

    int LiveProjectiles() const {
        return static_cast<int>(engine::PhysicsWorld::Current()->colliderCount() - fixedColliders);
    }
    float Rand() {
        rng = rng * 1664525u + 1013904223u;
        return static_cast<float>(rng >> 8) / 16777216.0f;
    }
    // The enemies' fire plus a slow curtain from the top keeps the count at PROJECTILES.
    void TopUp() {
        if (!curtain) return;
        for (int n = PROJECTILES - LiveProjectiles(), i = 0; i < n && i < 12; ++i)
            curtain->CreateBullet(curtainBullet, {Rand() * 6.4f - 3.2f, 6.6f, 0.0f}, {0, 0, 160.0f + Rand() * 40.0f});
    }
    void Heal() {
        for (game::Enemy* e : enemies) {
            e->IsDead = false;
            e->CurrentHearth = e->MaxHearth = 1e9f;
        }
        for (game::MainPart* p : enemyParts) p->CurrentHearth = 1e9f;
        ship->CurrentHearth = 1e9f;
    }
    void Step() { engine->Step(engine::Time::fixedDeltaTime); }
    void Frame() {
        TopUp();
        Step();
        Heal();
    }
};

void BM_HeavySceneStep(benchmark::State& state) {
    HeavyScene scene(false);
    if (!scene.curtain) {
        state.SkipWithError("the heavy scene did not come up");
        return;
    }
    std::map<const game::VornPool::Pool*, int> made;
    game::VornPool::ForEachPool([&](const game::VornPool::Pool& p) { made[&p] = p.created; });
    const long long before = bench::Allocations();
    const long long createdBefore = game::VornPool::InstancesCreated();
    long long frames = 0, live = 0;
    for (auto _ : state) {
        scene.Frame();
        live += scene.LiveProjectiles();
        ++frames;
    }
    state.counters["allocs/frame"] = static_cast<double>(bench::Allocations() - before) / static_cast<double>(frames);
    state.counters["pooled_new"] = static_cast<double>(game::VornPool::InstancesCreated() - createdBefore);
    if (getenv("QV_POOLS"))
        game::VornPool::ForEachPool([&](const game::VornPool::Pool& p) {
            fprintf(stderr, "pool %s: %d -> %d\n", p.prototype ? p.prototype->name.c_str() : "?", made[&p], p.created);
        });
    state.counters["projectiles"] = static_cast<double>(live) / static_cast<double>(frames);
    state.counters["enemies"] = static_cast<double>(scene.enemies.size());
    state.counters["prewarmed"] = static_cast<double>(scene.play->PrewarmedInstances);
}
BENCHMARK(BM_HeavySceneStep)->Unit(benchmark::kMillisecond)->MinTime(3.0);
// The same over a longer window: a pool or list that still grows now and then shows here.
BENCHMARK(BM_HeavySceneStep)->Name("BM_HeavySceneStep/long")->Unit(benchmark::kMillisecond)->MinTime(20.0);

// The recorded sprites drawn by plain SDL calls on a renderer of its own.
class BareLoop {
public:
    explicit BareLoop(const std::vector<engine::SpriteDraw>& draws) : _draws(draws) {
        _target = SDL_CreateRGBSurfaceWithFormat(0, 720, 1280, 32, SDL_PIXELFORMAT_ARGB8888);
        _renderer = SDL_CreateSoftwareRenderer(_target);
        for (const engine::SpriteDraw& d : _draws) {
            if (!d.texture || _textures.count(d.texture)) continue;
            SDL_Texture* t = SDL_CreateTextureFromSurface(_renderer, d.texture->surface());
            _textures[d.texture] = t;
        }
    }
    ~BareLoop() {
        for (auto& [k, t] : _textures) SDL_DestroyTexture(t);
        SDL_DestroyRenderer(_renderer);
        SDL_FreeSurface(_target);
    }
    void Frame() {
        SDL_SetRenderDrawColor(_renderer, 0, 0, 0, 255);
        SDL_RenderClear(_renderer);
        for (const engine::SpriteDraw& d : _draws) {
            SDL_Texture* t = d.texture ? _textures[d.texture] : nullptr;
            if (!t) continue;
            SDL_SetTextureBlendMode(t,
                                    d.blend == engine::BlendMode::Additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND);
            SDL_SetTextureColorMod(t, static_cast<Uint8>(d.color.r * 255), static_cast<Uint8>(d.color.g * 255),
                                   static_cast<Uint8>(d.color.b * 255));
            SDL_SetTextureAlphaMod(t, static_cast<Uint8>(d.color.a * 255));
            const SDL_Rect src{d.src.x, d.src.y, d.src.width, d.src.height};
            const SDL_FRect dst{d.x, d.y, d.w, d.h};
            const int flip = (d.flipX ? SDL_FLIP_HORIZONTAL : 0) | (d.flipY ? SDL_FLIP_VERTICAL : 0);
            SDL_RenderCopyExF(_renderer, t, &src, &dst, d.angle, nullptr, static_cast<SDL_RendererFlip>(flip));
        }
        SDL_RenderPresent(_renderer);
    }

private:
    std::vector<engine::SpriteDraw> _draws;
    SDL_Surface* _target = nullptr;
    SDL_Renderer* _renderer = nullptr;
    std::map<const engine::Texture*, SDL_Texture*> _textures;
};

template <class F>
double MillisecondsPerFrame(int frames, F&& frame) {
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < frames; ++i) frame();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count() / frames;
}

void BM_HeavySceneRender(benchmark::State& state) {
    HeavyScene scene(true);
    if (!scene.curtain || !scene.backend) {
        state.SkipWithError("the heavy scene did not come up");
        return;
    }
    scene.backend->inner().SetRotationCache(state.range(0) == 1);
    engine::RenderSystem& render = scene.engine->render();
    for (int i = 0; i < 10; ++i) render.Render();  // the cache takes its frames
    scene.backend->recording = true;
    render.Render();
    scene.backend->recording = false;
    BareLoop bare(scene.backend->draws);
    for (int i = 0; i < 5; ++i) bare.Frame();

    double engineMs = 0, bareMs = 0;
    const long long before = bench::Allocations();
    long long frames = 0;
    for (auto _ : state) {
        render.Render();
        ++frames;
    }
    const long long allocs = bench::Allocations() - before;
    // Interleaved rounds, so both see the same machine.
    for (int round = 0; round < 5; ++round) {
        engineMs += MillisecondsPerFrame(20, [&] { render.Render(); });
        bareMs += MillisecondsPerFrame(20, [&] { bare.Frame(); });
    }
    state.counters["sprites"] = static_cast<double>(scene.backend->draws.size());
    state.counters["bare_ms"] = bareMs / 5;
    state.counters["engine_ms"] = engineMs / 5;
    state.counters["ratio"] = engineMs / bareMs;
    state.counters["allocs/frame"] = static_cast<double>(allocs) / static_cast<double>(frames);
}
BENCHMARK(BM_HeavySceneRender)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace

BENCHMARK_MAIN();
