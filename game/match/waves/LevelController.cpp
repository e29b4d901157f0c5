#include "game/match/waves/LevelController.h"

#include <string>

#include "engine/core/ComponentType.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/math/Quaternion.h"
#include "game/app/AudioController.h"
#include "game/app/AudioVocabulary.h"
#include "game/app/GameController.h"
#include "game/app/VornPool.h"
#include "game/combat/enemies/Enemy.h"
#include "game/combat/projectiles/LightningStatic.h"
#include "game/combat/projectiles/RocketBullet.h"
#include "game/match/CameraController.h"
#include "game/match/MatchHud.h"
#include "game/match/MatchQueries.h"
#include "game/match/ParallaxBackground.h"
#include "game/match/PlayController.h"
#include "game/match/paths/FollowThePath.h"
#include "game/match/paths/WaveLine.h"
#include "game/match/waves/MeteorWave.h"
#include "game/match/waves/WaveSpawning.h"
#include "game/record/Preference.h"
#include "game/rules/DataManager.h"

namespace game {

QV_COMPONENT(LevelController, BaseController) {
    f.Add("Level", &LevelController::Level)
        .Range(0, LevelController::MAX_LEVEL)
        .Add("enemyWaves", &LevelController::enemyWaves)
        .Add("BackgroundTemplate", &LevelController::BackgroundTemplate)
        .Add("BombRocketTemplate", &LevelController::BombRocketTemplate);
}

namespace {

// MeteorWave is a plain interface and not a component class, so each component is tested with a
// dynamic_cast. The search covers the object itself, not its children.
MeteorWave* FindMeteorWave(const engine::GameObject* object) {
    if (!object) return nullptr;
    for (const auto& c : object->components())
        if (auto* wave = dynamic_cast<MeteorWave*>(c.get())) return wave;
    return nullptr;
}

}  // namespace

// -- Mode adjustment ------------------------------------------------------------------------------

int LevelController::AdjustedCount(int numberOfEnemy, int mode) {
    if (numberOfEnemy <= 1) return numberOfEnemy;
    if (mode == GameMode::HARD) return numberOfEnemy + HARD_EXTRA_ENEMIES;
    if (mode == GameMode::HELL) return numberOfEnemy + HELL_EXTRA_ENEMIES;
    return numberOfEnemy;
}

int LevelController::AdjustedLevel(int level, int mode) {
    if (mode == GameMode::HARD) return level + HARD_EXTRA_LEVELS;
    if (mode == GameMode::HELL) return level + HELL_EXTRA_LEVELS;
    return level;
}

int LevelController::RocketLevel(int stage, int mode) { return AdjustedLevel(stage, mode); }

bool LevelController::HasBombRockets(int mode) { return mode == GameMode::HARD || mode == GameMode::HELL; }

int LevelController::Mode() { return DataManager::Instance().CurrentModeGame; }

// -- The level start ------------------------------------------------------------------------------

void LevelController::Start() {
    BaseController::Start();
    _timeStart = 0;
    game::PlayController* play = MatchQueries::Play();
    if (const engine::GameObject* background = BackgroundTemplate.get()) {
        engine::Transform* parent = play && play->Background ? play->Background.get() : transform();
        engine::GameObject* instance = engine::Instantiate(background, parent);
        const game::ParallaxBackground* parallax =
            instance ? instance->GetComponentInChildren<game::ParallaxBackground>(true) : nullptr;
        if (MatchHud* hud = MatchQueries::Hud(); hud && parallax) hud->SetBorderColor(parallax->BorderColor);
    }
    const int count = static_cast<int>(enemyWaves.size());
    for (int i = 0; i < count; ++i) {
        _timeStart += enemyWaves[static_cast<size_t>(i)].TimeWait;
        StartCoroutine(CreateEnemyWave(_timeStart, i, i == count - 1));
    }
    if (HasBombRockets(Mode())) StartCoroutine(CreateBombRocket());
}

// -- Waves ------------------------------------------------------------------------------------------

const EnemyWaves* LevelController::Wave(int index) const {
    if (index < 0 || static_cast<size_t>(index) >= enemyWaves.size()) return nullptr;
    return &enemyWaves[static_cast<size_t>(index)];
}

// A missing path or WaveLine counts as an ordinary wave here; the spawning routine is the one that
// reports it.
bool LevelController::IsBossWave(const EnemyWaves& wave) {
    const engine::GameObject* path = wave.TempWave.get();
    const WaveLine* line = path ? path->GetComponent<WaveLine>() : nullptr;
    return line && line->IsBoss;
}

engine::Routine LevelController::CreateEnemyWave(float delay, int index, bool lastWave) {
    const EnemyWaves* wave = Wave(index);
    if (!wave) co_return;
    float timeBoss = 0;
    if (delay > 0) {
        if (IsBossWave(*wave)) timeBoss = TIME_BOSS;
        co_await engine::WaitForSeconds(delay - timeBoss);
    }
    if (timeBoss > 0) {
        // The boss waits for a clear screen, then a quiet moment and its announcement.
        for (;;) {
            const game::PlayController* play = MatchQueries::Play();
            if (!play || play->NoEnemyLeft()) break;
            co_await engine::WaitForSeconds(CLEAR_POLL_TIME);
        }
        co_await engine::WaitForSeconds(BOSS_QUIET_TIME);
        if (MatchHud* hud = MatchQueries::Hud()) hud->ShowBossIncoming();
        co_await engine::WaitForSeconds(timeBoss);
    }
    engine::RoutineHandle spawning = StartCoroutine(CreateEnemyWave(index));
    co_await engine::WaitForSeconds(LAST_WAVE_DELAY);
    if (!lastWave) co_return;
    // The stage may end once every enemy of its last wave is out; if they are all gone
    // already, it ends now rather than never.
    co_await spawning;
    if (game::PlayController* play = MatchQueries::Play()) {
        play->LastWave = true;
        play->CheckVictory();
    }
}

engine::Routine LevelController::CreateEnemyWave(int index) {
    const EnemyWaves* wave = Wave(index);
    if (!wave) co_return;
    const int mode = Mode();
    const int count = AdjustedCount(wave->NumberOfEnemy, mode);
    const int level = AdjustedLevel(Level, mode);
    // Named only when something is wrong: a spawn builds no text.
    const auto where = [this, index] { return "stage '" + gameObject()->name + "' wave " + std::to_string(index); };
    if (!wave->EnemyTemplate) {
        engine::Log::Error(where() + ": EnemyTemplate is not set; the wave is skipped");
        co_return;
    }
    // Meteor groups are tried before the path check because they need no TempWave; a wave handled
    // here also ignores NumberOfEnemy.
    if (SpawnMeteorWave(*wave, level)) co_return;
    const engine::GameObject* path = wave->TempWave.get();
    if (!path || !path->GetComponent<WaveLine>()) {
        engine::Log::Error(where() + ": TempWave carries no WaveLine; the wave is skipped");
        co_return;
    }
    // The sure dropper is drawn once, before the first spawn, from the adjusted count, so the
    // extra enemies of HARD and HELL can be chosen too.
    const int sure = engine::Random::Range(0, count);
    for (int i = 0; i < count; ++i) {
        game::Character* enemy = SpawnEnemy(*wave, path, level);
        // Failure depends on the template alone, so the next enemy would fail as well and the
        // whole wave is given up.
        if (!enemy) {
            engine::Log::Error(where() + ": EnemyTemplate '" + wave->EnemyTemplate->name +
                               "' has no Enemy on its root; the wave is skipped");
            co_return;
        }
        if (wave->IsSureItem) {
            if (i == sure) {
                enemy->CharacterInfo.DeadDropRate = 100;
            } else {
                enemy->CharacterInfo.DeadDropRate /= 2;
            }
        }
        // The wait also follows the last enemy: 6 enemies at 0.28 s keep the routine alive for
        // about 1.68 s, and the last wave's victory check waits for that.
        co_await engine::WaitForSeconds(wave->TimeBettween2Enemy);
    }
}

game::Character* LevelController::SpawnEnemy(const EnemyWaves& wave, const engine::GameObject* path, int level) {
    return SpawnWaveEnemy(wave, path, level, transform());
}

// Returns false, creating nothing, when the template is not a meteor group, which tells the caller
// to go on with a path wave. The spawned group is not added to ListEnemy.
bool LevelController::SpawnMeteorWave(const EnemyWaves& wave, int level) {
    const engine::GameObject* prototype = wave.EnemyTemplate.get();
    if (!FindMeteorWave(prototype)) return false;
    engine::GameObject* go =
        engine::Instantiate(prototype, engine::Vector3{}, engine::Quaternion::identity, transform());
    if (MeteorWave* group = FindMeteorWave(go)) {
        // The cast drops the fraction: 3.7 gives 3 rows, and the default 0.28 gives 0, so a meteor
        // wave needs its own value here.
        group->SetWave(level, engine::Random::Range(0, 4), static_cast<int>(wave.TimeBettween2Enemy),
                       wave.IsFlipHorizontal);
        group->SpawnMeteorite();
    }
    return true;
}

int LevelController::TotalEnemy() const {
    const int mode = Mode();
    int total = 0;
    for (const EnemyWaves& wave : enemyWaves) {
        const int count = AdjustedCount(wave.NumberOfEnemy, mode);
        total += count;
        // Every enemy of a releasing kind sends its released enemies too.
        const engine::GameObject* prototype = wave.EnemyTemplate.get();
        // The released number is read from the template, before anything is spawned. Six enemies
        // releasing 2 each count in HARD as 7 + 7 × 2 = 21.
        if (const game::Enemy* enemy = prototype ? prototype->GetComponent<game::Enemy>() : nullptr)
            total += count * enemy->NumEnemyReleased();
    }
    return total;
}

// -- Bomb salvos ----------------------------------------------------------------------------------

namespace {
// A salvo: a pause, three warning markers one step apart, shown a while and hidden one
// step apart, then the three rockets one launch step apart, each where its marker was.
constexpr float SALVO_PAUSE_MIN = 7.0f;
constexpr float SALVO_PAUSE_MAX = 10.0f;
constexpr float SALVO_MARKER_STEP = 0.2f;
constexpr float SALVO_WARNING_TIME = 1.0f;
constexpr float SALVO_LAUNCH_STEP = 0.5f;
}  // namespace

engine::Routine LevelController::CreateBombRocket() {
    for (;;) {
        co_await engine::WaitForSeconds(engine::Random::Range(SALVO_PAUSE_MIN, SALVO_PAUSE_MAX));
        const engine::Vector3 a = RandomPos();
        const engine::Vector3 b = RandomPos();
        const engine::Vector3 c = RandomPos();
        ActiveWarning(0, a.x);
        co_await engine::WaitForSeconds(SALVO_MARKER_STEP);
        ActiveWarning(1, b.x);
        co_await engine::WaitForSeconds(SALVO_MARKER_STEP);
        ActiveWarning(2, c.x);
        co_await engine::WaitForSeconds(SALVO_WARNING_TIME);
        HideWarning(0);
        co_await engine::WaitForSeconds(SALVO_MARKER_STEP);
        HideWarning(1);
        co_await engine::WaitForSeconds(SALVO_MARKER_STEP);
        HideWarning(2);
        CreateBullet(a);
        co_await engine::WaitForSeconds(SALVO_LAUNCH_STEP);
        CreateBullet(b);
        co_await engine::WaitForSeconds(SALVO_LAUNCH_STEP);
        CreateBullet(c);
    }
}

void LevelController::ActiveWarning(int index, float posX) { ShowWarningMarker(index, posX); }

void LevelController::HideWarning(int index) { HideWarningMarker(index); }

engine::Vector3 LevelController::RandomPos() const { return RocketLaunchPoint(); }

void LevelController::CreateBullet(engine::Vector3 pos) {
    LaunchBombRocket(BombRocketTemplate.get(), transform(), pos,
                     RocketLevel(DataManager::Instance().Record().CurrentStage, Mode()));
}

}  // namespace game
