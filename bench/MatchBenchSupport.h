// What the match benchmarks share: a quiet headless game engine over an in-memory record
// past its first launch, the main camera, and the enemies of a heavy scene (the real
// templates of every kind in turn, flying the looping paths of the library).
#pragma once

#include <iterator>
#include <memory>
#include <string>

#include "engine/Engine.h"
#include "engine/assets/Resources.h"
#include "engine/assets/Templates.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/storage/MemoryPreferenceStore.h"
#include "engine/storage/Preferences.h"
#include "game/app/Boot.h"
#include "game/combat/enemies/Enemy.h"
#include "game/match/paths/FollowThePath.h"
#include "game/match/paths/WaveLine.h"
#include "game/record/Preference.h"

namespace bench_support {

/// The enemy kinds a heavy scene cycles through, and the looping paths they fly.
inline const char* const ENEMY_KINDS[] = {"small1",  "small2",  "small3",   "small4",  "small5",  "plane1",
                                          "plane2",  "plane3",  "tower1",   "tower2",  "medium1", "medium2",
                                          "medium3", "medium4", "bastion1", "bastion2"};
inline const char* const LOOPING_PATHS[] = {"paths/loop_ellipse", "paths/loop_figure8", "paths/hover_center",
                                            "paths/hover_left", "paths/hover_right"};

/// Silences the log and sound and puts a fresh in-memory record in place (before the engine exists).
inline void QuietRun() {
    engine::Log::SetSink([](engine::LogLevel, const std::string&) {});
    engine::NullAudioBackend::Install();
    game::ResetRunState();
    engine::Preferences::SetStore(std::make_unique<engine::MemoryPreferenceStore>());
}

/// The game's resources (generated and authored).
inline engine::EngineConfig GameResources() {
    engine::EngineConfig config;
    config.resourceRoots = {QUORVEX_GENERATED_ASSETS_DIR, QUORVEX_ASSETS_DIR};
    return config;
}

/// A quiet engine that draws nothing, booted far enough for a match, its record past the first launch.
inline std::unique_ptr<engine::Engine> QuietGameEngine() {
    QuietRun();
    auto engine = std::make_unique<engine::Engine>(GameResources());
    engine->SetRenderingEnabled(false);
    game::PrepareBoot();
    game::Preference::Instance().DataGame.IsFirstTimeOpen = false;
    return engine;
}

/// The camera the match looks through.
inline void AddMainCamera() {
    engine::GameObject* cam = engine::GameObject::Create("Camera");
    cam->tag = "MainCamera";
    cam->transform()->SetPosition({0, 0, -10});
    cam->AddComponent<engine::Camera>();
}

/// Enemy `i` of a heavy scene under `parent`: kind i in turn at `level`, on a looping path
/// (every other one mirrored), spread along the loop so the scene is busy from the start.
inline game::Enemy* SpawnLoopingEnemy(int i, engine::Transform* parent, int level) {
    engine::Resources& resources = *engine::Resources::Current();
    const std::string kind = std::string("templates/enemies/") + ENEMY_KINDS[i % std::size(ENEMY_KINDS)];
    const engine::GameObject* path = resources.LoadTemplate(LOOPING_PATHS[i % std::size(LOOPING_PATHS)]);
    engine::GameObject* go = engine::InstantiateTemplate(kind, parent);
    auto* enemy = go->GetComponent<game::Enemy>();
    auto* follower = go->AddComponent<game::FollowThePath>();
    const auto* line = path->GetComponent<game::WaveLine>();
    follower->Loop = line->Loop;
    follower->RotationByPath = line->RotationByPath;
    enemy->SetLevel(level);
    follower->Enemy = enemy;
    follower->SetPath(line->ControlPoints(), i % 2 == 1);
    follower->_targetPath = 11 + (i * 7) % 30;
    go->transform()->SetPosition(follower->GetPaths()[static_cast<size_t>(follower->_targetPath)]);
    return enemy;
}

}  // namespace bench_support
