// LevelController: the campaign wave driver, carried by the root of every stage
// template (and the tutorial stage). When the level starts it puts up the stage's
// background, schedules every wave on one clock (an ordinary wave never waits for the
// previous one to be cleared), spawns each wave's enemies onto their flight path (or
// starts its meteor shower), holds a boss wave back until the screen is clear and
// announces it, marks the last wave for the victory check, and in HARD and HELL drops
// salvos of three bomb rockets announced by warning markers. It also tells the match
// in advance how many enemies the stage will send (TotalEnemy).
//
// Mode adjustment (mode = DataManager.CurrentModeGame): HARD and HELL add enemies to
// every wave of more than one, and levels to every enemy (the *_EXTRA_* constants). A
// wave of exactly one enemy (a boss, a mini-boss) keeps its count.
//
// What must stay true:
// - Every routine runs on this component, so stopping its routines (defeat, victory)
//   stops every pending wave, spawn and salvo. Waits are in game time.
// - LastWave is raised once the last wave has spawned, and never lowered again by an
//   earlier wave; raising it checks for victory at once, so a stage whose last enemies
//   died before the flag went up still ends.
// - Warning markers and launches happen only while the match is PLAYING; the salvo
//   routine keeps cycling regardless.
// - Bad wave data (no path, no enemy) skips that wave with a log line, never a crash.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Object.h"
#include "engine/math/Vector.h"
#include "engine/routine/Routine.h"
#include "game/app/BaseController.h"
#include "game/match/waves/EnemyWaves.h"

namespace engine {
class GameObject;
}

namespace game {

class Character;

class LevelController : public BaseController {
public:
    /// Seconds the boss wave's warning comes before the boss, and the quiet time before it.
    static constexpr float TIME_BOSS = 2.0f;
    static constexpr float BOSS_QUIET_TIME = 4.0f;
    /// Seconds between two checks for a clear screen before a boss.
    static constexpr float CLEAR_POLL_TIME = 0.5f;
    /// Seconds after a wave starts spawning before it may count as the last wave.
    static constexpr float LAST_WAVE_DELAY = 1.0f;
    /// Enemies added to a wave of more than one, and levels added to every enemy, by mode.
    static constexpr int HARD_EXTRA_ENEMIES = 1;
    static constexpr int HELL_EXTRA_ENEMIES = 3;
    static constexpr int HARD_EXTRA_LEVELS = 10;
    static constexpr int HELL_EXTRA_LEVELS = 20;

    /// Highest base level a stage file may give (the mode adjustment adds up to 20).
    static constexpr int32_t MAX_LEVEL = 1000;

    /// Base level of the stage's enemies.
    int32_t Level = 0;
    /// The stage's waves, in timeline order.
    std::vector<game::EnemyWaves> enemyWaves;
    /// The stage background (carries a ParallaxBackground).
    engine::Ref<engine::GameObject> BackgroundTemplate;
    /// The bomb rocket (a RocketBullet).
    engine::Ref<engine::GameObject> BombRocketTemplate;
    /// Running sum of the wave delays, seconds.
    float _timeStart = 0;

    /// The level start: background, every wave scheduled, salvos in HARD and HELL.
    void Start() override;

    /// Schedules wave `index` `delay` seconds after the level start (the boss hold-back).
    engine::Routine CreateEnemyWave(float delay, int index, bool lastWave);
    /// Spawns wave `index`: its enemies one by one onto the path, or its meteor shower.
    engine::Routine CreateEnemyWave(int index);
    /// Bomb salvos: after a pause of SALVO_PAUSE_MIN to SALVO_PAUSE_MAX seconds (LevelController.cpp),
    /// three warnings, then three rockets; repeats.
    engine::Routine CreateBombRocket();
    /// Shows warning marker `index` at x = posX (keeping its y); only while PLAYING.
    void ActiveWarning(int index, float posX);
    /// Hides warning marker `index`.
    void HideWarning(int index);
    /// A launch point just above the screen, at a random x inside it.
    engine::Vector3 RandomPos() const;
    /// Launches one bomb rocket at `pos`; only while PLAYING.
    void CreateBullet(engine::Vector3 pos);
    /// Enemies the stage will send: every wave's mode-adjusted count, and what each
    /// releasing enemy of it releases.
    int TotalEnemy() const;

    /// A wave's count after the mode adjustment.
    static int AdjustedCount(int numberOfEnemy, int mode);
    /// The stage level after the mode adjustment.
    static int AdjustedLevel(int level, int mode);
    /// The level of the bomb rockets: the stage index plus HARD_EXTRA_LEVELS (HARD) or HELL_EXTRA_LEVELS (HELL).
    static int RocketLevel(int stage, int mode);
    /// Whether `mode` drops bomb salvos (HARD and HELL).
    static bool HasBombRockets(int mode);
    /// The mode of the match (DataManager.CurrentModeGame).
    static int Mode();

private:
    /// The wave at `index`, or null.
    const game::EnemyWaves* Wave(int index) const;
    /// Spawns one enemy of wave `wave` on `path` with the given level and mirroring.
    game::Character* SpawnEnemy(const game::EnemyWaves& wave, const engine::GameObject* path, int level);
    /// Starts a meteor shower from `wave`; true when its template is one.
    bool SpawnMeteorWave(const game::EnemyWaves& wave, int level);
    /// The wave's boss flag (its path's WaveLine.IsBoss).
    static bool IsBossWave(const game::EnemyWaves& wave);
};

}  // namespace game
