#include "game/match/waves/EndlessController.h"

#include <algorithm>
#include <limits>
#include <string>

#include "engine/core/ComponentType.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/math/Quaternion.h"
#include "engine/render/SpriteRenderer.h"
#include "game/match/MatchHud.h"
#include "game/match/MatchQueries.h"
#include "game/match/ParallaxBackground.h"
#include "game/match/PlayController.h"
#include "game/match/paths/WaveLine.h"
#include "game/match/pickups/SpriteFade.h"
#include "game/match/waves/WaveSpawning.h"
#include "game/rules/DataManager.h"

namespace game {

QV_COMPONENT(EndlessController, BaseController) {
    f.Add("Cloud", &EndlessController::Cloud)
        .Add("BackgroundTemplate", &EndlessController::BackgroundTemplate)
        .Add("BombRocketTemplate", &EndlessController::BombRocketTemplate)
        .Add("EnemySmall", &EndlessController::EnemySmall)
        .Add("EnemyTower", &EndlessController::EnemyTower)
        .Add("EnemyFighterMedium", &EndlessController::EnemyFighterMedium)
        .Add("Enemy2Tower", &EndlessController::Enemy2Tower)
        .Add("EnemyPlanMedium", &EndlessController::EnemyPlanMedium)
        .Add("EnemySmallLine", &EndlessController::EnemySmallLine)
        .Add("EnemyTowerLine", &EndlessController::EnemyTowerLine)
        .Add("EnemyFighterMediumLine", &EndlessController::EnemyFighterMediumLine)
        .Add("Enemy2TowerLine", &EndlessController::Enemy2TowerLine)
        .Add("EnemyPlanMediumLine", &EndlessController::EnemyPlanMediumLine);
}

namespace {

using Pool = std::vector<engine::Ref<engine::GameObject>>;

/// A uniformly drawn entry of `pool`; null when it is empty.
engine::Ref<engine::GameObject> Pick(const Pool& pool) {
    if (pool.empty()) return {};
    return pool[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(pool.size())))];
}

bool CoinFlip() { return engine::Random::Range(0, 2) == 1; }

/// The drawing orders a background's sprites span.
std::pair<int, int> OrderSpan(const engine::GameObject* background) {
    int low = std::numeric_limits<int>::max(), high = std::numeric_limits<int>::min();
    if (background)
        for (const engine::SpriteRenderer* r : background->GetComponentsInChildren<engine::SpriteRenderer>(true)) {
            low = std::min(low, r->sortingOrder);
            high = std::max(high, r->sortingOrder);
        }
    if (low > high) return {0, 0};
    return {low, high};
}

void ShiftOrders(engine::GameObject* background, int by) {
    if (!background || by == 0) return;
    for (engine::SpriteRenderer* r : background->GetComponentsInChildren<engine::SpriteRenderer>(true))
        r->sortingOrder += by;
}

}  // namespace

void EndlessController::Start() {
    BaseController::Start();
    _countWave = 0;
    _isChangeLevel = false;
    _level = DataManager::Instance().MaxShipLevel();
    _idBackground =
        BackgroundTemplate.empty() ? -1 : engine::Random::Range(0, static_cast<int>(BackgroundTemplate.size()));
    _background = ShowBackground(_idBackground);
    StartCoroutine(CreateBombRocket());
    StartCoroutine(SpawnOtherWave());
    StartCoroutine(SpawnSmallWave(true));
}

engine::GameObject* EndlessController::ShowBackground(int index) {
    if (index < 0 || static_cast<size_t>(index) >= BackgroundTemplate.size()) return nullptr;
    const engine::GameObject* prototype = BackgroundTemplate[static_cast<size_t>(index)].get();
    if (!prototype) return nullptr;
    game::PlayController* play = MatchQueries::Play();
    engine::Transform* parent = play && play->Background ? play->Background.get() : transform();
    engine::GameObject* instance = engine::Instantiate(prototype, parent);
    const ParallaxBackground* parallax =
        instance ? instance->GetComponentInChildren<ParallaxBackground>(true) : nullptr;
    if (MatchHud* hud = MatchQueries::Hud(); hud && parallax) hud->SetBorderColor(parallax->BorderColor);
    return instance;
}

EnemyWaves EndlessController::MakeWave(const engine::Ref<engine::GameObject>& enemy,
                                       const engine::Ref<engine::GameObject>& path, int count, bool flip) {
    EnemyWaves wave;
    wave.EnemyTemplate = enemy;
    wave.TempWave = path;
    wave.NumberOfEnemy = count;
    wave.IsFlipHorizontal = flip;
    return wave;
}

// -- Waves ------------------------------------------------------------------------------------------

engine::Routine EndlessController::SpawnSmallWave(bool isStart) {
    for (bool first = isStart;; first = false) {
        co_await engine::WaitForSeconds(first ? FIRST_WAVE_WAIT : static_cast<float>(engine::Random::Range(3, 6)));
        const engine::Ref<engine::GameObject> enemy = Pick(EnemySmall);
        const engine::Ref<engine::GameObject> path = Pick(EnemySmallLine);
        const bool flip = CoinFlip();
        const int count = engine::Random::Range(SMALL_MIN, SMALL_MAX + 1);
        ++_countWave;
        if (!_isChangeLevel) StartCoroutine(CreateEnemyWave(MakeWave(enemy, path, count, flip), _level));
        if (_countWave >= WAVES_PER_LEVEL) {
            _countWave = 0;
            StartCoroutine(ChangeLevel());
        }
    }
}

engine::Routine EndlessController::SpawnOtherWave() {
    for (;;) {
        co_await engine::WaitForSeconds(static_cast<float>(engine::Random::Range(4, 7)));
        const int kind = engine::Random::Range(0, 5);
        if (kind == 4) {
            // Three planes of one kind fly the first three plane paths together.
            const engine::Ref<engine::GameObject> plane = Pick(EnemyPlanMedium);
            for (size_t i = 0; i < 3 && i < EnemyPlanMediumLine.size(); ++i)
                if (!_isChangeLevel)
                    StartCoroutine(CreateEnemyWave(MakeWave(plane, EnemyPlanMediumLine[i], 1, false), _level));
            co_await engine::WaitForSeconds(2.0f);
            continue;
        }
        const Pool& enemies = kind == 1 ? EnemyTower : kind == 3 ? Enemy2Tower : EnemyFighterMedium;
        const Pool& lines = kind == 1 ? EnemyTowerLine : kind == 3 ? Enemy2TowerLine : EnemyFighterMediumLine;
        const engine::Ref<engine::GameObject> enemy = Pick(enemies);
        const engine::Ref<engine::GameObject> path = Pick(lines);
        const bool flip = CoinFlip();
        if (!_isChangeLevel) StartCoroutine(CreateEnemyWave(MakeWave(enemy, path, 1, flip), _level));
    }
}

engine::Routine EndlessController::CreateEnemyWave(EnemyWaves enemyWave, int level) {
    const engine::GameObject* path = enemyWave.TempWave.get();
    if (!enemyWave.EnemyTemplate || !path || !path->GetComponent<WaveLine>()) {
        engine::Log::Error("endless '" + gameObject()->name +
                           "': a pool gave no enemy or no path; the wave is skipped");
        co_return;
    }
    for (int i = 0; i < enemyWave.NumberOfEnemy; ++i) {
        if (!SpawnWaveEnemy(enemyWave, path, level, transform())) {
            engine::Log::Error("endless '" + gameObject()->name + "': '" + enemyWave.EnemyTemplate->name +
                               "' has no Enemy on its root; the wave is skipped");
            co_return;
        }
        co_await engine::WaitForSeconds(enemyWave.TimeBettween2Enemy);
    }
}

// -- The level change -------------------------------------------------------------------------------

engine::Routine EndlessController::ChangeLevel() {
    _isChangeLevel = true;
    co_await engine::WaitForSeconds(CHANGE_PAUSE);

    engine::GameObject* old = _background.get();
    const int oldTop = OrderSpan(old).second;
    game::PlayController* play = MatchQueries::Play();
    engine::Transform* holder = play && play->Background ? play->Background.get() : nullptr;
    engine::Transform* cloudParent = holder ? holder->parent() : transform();
    if (const engine::GameObject* cloud = Cloud.get())
        engine::Instantiate(cloud, {0, CLOUD_Y, 0}, engine::Quaternion::identity, cloudParent);
    std::vector<int> others;
    for (int i = 0; i < static_cast<int>(BackgroundTemplate.size()); ++i)
        if (i != _idBackground) others.push_back(i);
    co_await engine::WaitForSeconds(CLOUD_TIME);

    int lift = 0;
    engine::GameObject* next = nullptr;
    if (!others.empty()) {
        _idBackground = others[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(others.size())))];
        next = ShowBackground(_idBackground);
    }
    if (next) {
        if (const ParallaxBackground* parallax = next->GetComponentInChildren<ParallaxBackground>(true))
            if (engine::Transform* land = parallax->Land.get())
                for (engine::SpriteRenderer* r :
                     land->gameObject()->GetComponentsInChildren<engine::SpriteRenderer>(true)) {
                    const float authored = r->color.a;
                    r->color.a = 0;
                    DOFade(r, authored, FADE_TIME);
                }
        if (old) next->transform()->SetPosition(old->transform()->position());
        // Drawn over the old one while it fades in; back to its authored orders once alone.
        lift = oldTop + 1 - OrderSpan(next).first;
        if (old) ShiftOrders(next, lift);
    }
    co_await engine::WaitForSeconds(SETTLE_TIME);

    _isChangeLevel = false;
    _level += LEVEL_STEP;
    engine::Log::Info("endless: level " + std::to_string(_level) + ", background " + std::to_string(_idBackground));
    if (next) {
        if (old) {
            engine::Destroy(old);
            ShiftOrders(next, -lift);
        }
        _background = next;
    }
}

// -- Bomb salvos ------------------------------------------------------------------------------------

engine::Routine EndlessController::CreateBombRocket() {
    for (;;) {
        co_await engine::WaitForSeconds(engine::Random::Range(SALVO_PAUSE_MIN, SALVO_PAUSE_MAX));
        const engine::Vector3 a = RandomPos();
        const engine::Vector3 b = RandomPos();
        const engine::Vector3 c = RandomPos();
        ActiveWarning(0, a.x);
        co_await engine::WaitForSeconds(0.2f);
        ActiveWarning(1, b.x);
        co_await engine::WaitForSeconds(0.2f);
        ActiveWarning(2, c.x);
        co_await engine::WaitForSeconds(1.0f);
        HideWarning(0);
        co_await engine::WaitForSeconds(0.2f);
        HideWarning(1);
        co_await engine::WaitForSeconds(0.2f);
        HideWarning(2);
        co_await engine::WaitForSeconds(0.2f);
        CreateBullet(a);
        co_await engine::WaitForSeconds(0.5f);
        CreateBullet(b);
        co_await engine::WaitForSeconds(0.5f);
        CreateBullet(c);
    }
}

void EndlessController::ActiveWarning(int index, float posX) { ShowWarningMarker(index, posX); }

void EndlessController::HideWarning(int index) { HideWarningMarker(index); }

engine::Vector3 EndlessController::RandomPos() const { return RocketLaunchPoint(); }

void EndlessController::CreateBullet(engine::Vector3 pos) {
    LaunchBombRocket(BombRocketTemplate.get(), transform(), pos, _level);
}

}  // namespace game
