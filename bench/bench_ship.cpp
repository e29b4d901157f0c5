// Per-frame cost of the player's side of a match: the assembled rig from the real
// templates (main ship at level 12 with its extra gun, both sub ships, a power core), a
// drone with its links, the magnet field's rings, a screenful of pickups and a finger
// steering in a circle, headless, with every behaviour of the rig stepped each frame.
//   - BM_PlayerRigFrame: the rig with its guns silent (IsShoot off): steering, followers,
//     drone, magnet rings, pickups — the ship's own work.
//   - BM_PlayerRigFiring: the same with every gun firing at power 6 in super mode, the
//     projectiles pooled and flying off the screen.
// Each reports heap allocations per frame; a steady frame should make none.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>

#include "AllocCounter.h"
#include "engine/Engine.h"
#include "engine/assets/Templates.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/storage/MemoryPreferenceStore.h"
#include "engine/storage/Preferences.h"
#include "game/app/Boot.h"
#include "game/app/GameController.h"
#include "game/app/TemplateController.h"
#include "game/combat/player/MainFighter.h"
#include "game/combat/player/Player.h"
#include "game/match/PlayController.h"
#include "game/match/pickups/ItemObject.h"
#include "game/record/DataGame.h"
#include "game/record/Preference.h"
#include "game/rules/DataManager.h"

namespace {

struct Match {
    std::unique_ptr<engine::Engine> engine;
    game::PlayController* play = nullptr;
    game::Player* player = nullptr;
    int frame = 0;

    explicit Match(bool firing) {
        engine::Log::SetSink([](engine::LogLevel, const std::string&) {});
        engine::NullAudioBackend::Install();
        game::ResetRunState();
        engine::Preferences::SetStore(std::make_unique<engine::MemoryPreferenceStore>());
        engine::EngineConfig config;
        config.resourceRoots = {QUORVEX_GENERATED_ASSETS_DIR, QUORVEX_ASSETS_DIR};
        engine = std::make_unique<engine::Engine>(config);
        engine->SetRenderingEnabled(false);
        game::PrepareBoot();
        game::DataGame& record = game::Preference::Instance().DataGame;
        record.IsFirstTimeOpen = false;
        record.TutorialInfo = {false, false, false, false, false};
        record.PlayerProfile.GetShipInfo(0)->Level = 12;
        engine::InstantiateTemplate("templates/app/game_controller");
        engine::GameObject* cam = engine::GameObject::Create("Camera");
        cam->tag = "MainCamera";
        cam->transform()->SetPosition({0, 0, -10});
        cam->AddComponent<engine::Camera>();
        play = engine::GameObject::Create("Play")->AddComponent<game::PlayController>();
        game::DataManager::Instance().ListBoosters[0] = true;
        Step(2);
        play->InitData();
        play->GameStatus = game::PlayController::Game_Status::PLAYING;
        player = play->Player.get();
        player->MagnetPower->SetActive(true);
        player->AppearDrone(3);
        game::MainFighter* ship = player->MainFighter.get();
        ship->SetCurrentBooster(6);
        ship->IsShoot = firing;
        if (firing) ship->SetAura(1e9f);
        // Pickups that stay: parts are never pulled by the magnet, and live 10 s.
        game::TemplateController* registry = game::GameController::TemplateController.get();
        for (int i = 0; i < 12; ++i)
            play->ListItem.push_back(registry->CreateShipItem({-3.0f + 0.5f * i, 4.0f, 0.0f}, 1));
        engine::Input::PointerDown(0, {360, 300});
        Step(300);  // warm the pools (shots live up to 3 s), the rings and the drone
    }
    ~Match() {
        engine.reset();
        game::ResetRunState();
        engine::Log::SetSink(nullptr);
    }
    void Step(int n) {
        for (int i = 0; i < n; ++i) {
            ++frame;
            // The finger circles the lower half of the screen.
            const float a = static_cast<float>(frame) * 0.05f;
            engine::Input::PointerMove(0, {360 + 200 * std::cos(a), 360 + 160 * std::sin(a)});
            engine->Step(engine::Time::fixedDeltaTime);
        }
    }
};

void RunFrames(benchmark::State& state, bool firing) {
    Match match(firing);
    const long long before = bench::Allocations();
    long long frames = 0;
    for (auto _ : state) {
        match.Step(1);
        ++frames;
    }
    state.counters["allocs_per_frame"] =
        benchmark::Counter(static_cast<double>(bench::Allocations() - before) / static_cast<double>(frames));
    // The run is shorter than the pickups' 10 s, so they are all still there.
    state.counters["pickups_left"] = static_cast<double>(match.play->ListItem.size());
}

void BM_PlayerRigFrame(benchmark::State& state) { RunFrames(state, false); }
void BM_PlayerRigFiring(benchmark::State& state) { RunFrames(state, true); }

}  // namespace

BENCHMARK(BM_PlayerRigFrame)->Unit(benchmark::kMicrosecond)->Iterations(240);
BENCHMARK(BM_PlayerRigFiring)->Unit(benchmark::kMicrosecond)->Iterations(240);
BENCHMARK_MAIN();
