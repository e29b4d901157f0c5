#include "game/match/waves/WaveSpawning.h"

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/math/Quaternion.h"
#include "game/app/AudioController.h"
#include "game/app/AudioVocabulary.h"
#include "game/app/VornPool.h"
#include "game/combat/enemies/Enemy.h"
#include "game/combat/projectiles/LightningStatic.h"
#include "game/combat/projectiles/RocketBullet.h"
#include "game/match/CameraController.h"
#include "game/match/MatchQueries.h"
#include "game/match/PlayController.h"
#include "game/match/paths/FollowThePath.h"
#include "game/match/paths/WaveLine.h"
#include "game/match/waves/EnemyWaves.h"

namespace game {

namespace {
/// The reference view (7.2 × 12.8 units) when no camera has measured the real one.
constexpr float REFERENCE_WIDTH = 7.2f;
constexpr float REFERENCE_HEIGHT = 12.8f;
// A rocket enters this far above the view, at least this far from its sides.
constexpr float ROCKET_ENTRY_ABOVE = 1.0f;
constexpr float ROCKET_SIDE_MARGIN = 0.5f;
}  // namespace

game::Character* SpawnWaveEnemy(const EnemyWaves& wave, const engine::GameObject* path, int level,
                                engine::Transform* parent) {
    const engine::GameObject* prototype = wave.EnemyTemplate.get();
    if (!prototype || !prototype->GetComponent<game::Enemy>()) return nullptr;
    const WaveLine* line = path->GetComponent<WaveLine>();
    engine::GameObject* go =
        engine::Instantiate(prototype, prototype->transform()->position(), engine::Quaternion::identity, parent);
    game::Enemy* enemy = go->GetComponent<game::Enemy>();
    FollowThePath* follower = go->AddComponent<FollowThePath>();
    follower->RotationByPath = line->RotationByPath;
    follower->Loop = line->Loop;
    enemy->SetLevel(level);
    follower->Enemy = enemy;

    std::vector<engine::Transform*> points;
    WaveLine::ControlPoints(path->transform(), points);
    bool mirror = wave.IsFlipHorizontal;
    if (go->GetComponentInChildren<LightningStatic>(true)) {
        // A fence pair keeps its path and is turned over instead, so the pods stay the
        // right way round.
        go->transform()->SetLocalScale({mirror ? -1.0f : 1.0f, 1.0f, 1.0f});
        mirror = false;
    }
    follower->SetPath(points, mirror);

    if (game::PlayController* play = MatchQueries::Play()) play->ListEnemy.push_back(enemy);
    go->SetActive(true);
    return enemy;
}

void ShowWarningMarker(int index, float posX) {
    game::PlayController* play = MatchQueries::Play();
    if (!MatchQueries::IsPlaying(play) || index < 0 || static_cast<size_t>(index) >= play->Warnings.size()) return;
    engine::GameObject* marker = play->Warnings[static_cast<size_t>(index)].get();
    if (!marker) return;
    engine::Vector3 p = marker->transform()->position();
    p.x = posX;
    marker->transform()->SetPosition(p);
    marker->SetActive(true);
}

void HideWarningMarker(int index) {
    game::PlayController* play = MatchQueries::Play();
    if (!play || index < 0 || static_cast<size_t>(index) >= play->Warnings.size()) return;
    if (engine::GameObject* marker = play->Warnings[static_cast<size_t>(index)].get()) marker->SetActive(false);
}

engine::Vector3 RocketLaunchPoint() {
    float width = REFERENCE_WIDTH;
    float height = REFERENCE_HEIGHT;
    const game::PlayController* play = MatchQueries::Play();
    if (const game::CameraController* camera = play ? play->CameraController.get() : nullptr;
        camera && camera->Width > 0 && camera->Height > 0) {
        width = camera->Width;
        height = camera->Height;
    }
    const float x = engine::Random::Range(-width / 2 + ROCKET_SIDE_MARGIN, width / 2 - ROCKET_SIDE_MARGIN);
    return {x, height / 2 + ROCKET_ENTRY_ABOVE, 0.0f};
}

void LaunchBombRocket(const engine::GameObject* prototype, engine::Transform* parent, engine::Vector3 pos, int level) {
    if (!MatchQueries::IsPlaying(MatchQueries::Play()) || !prototype) return;
    AudioController::PlaySound(AUDIO::ROCKET);
    engine::GameObject* rocket = VornPool::Spawn(prototype, parent);
    if (!rocket) return;
    rocket->transform()->SetPosition(pos);
    if (RocketBullet* bullet = rocket->GetComponent<RocketBullet>()) bullet->SetInfo(level);
}

}  // namespace game
