// EndlessController: the endless-mode wave driver, carried by the root of
// `stages/endless`. There is no authored timeline: it composes waves at random from
// its pools of enemies and paths, forever — a small wave every 3 to 5 s, a medium or
// tower group every 4 to 6 s, a bomb salvo every 7 to 15 s — and with every tenth small
// wave changes level: new enemies stop for a while, a cloud passes, a different
// background fades in under it, and the enemy level rises by LEVEL_STEP. The match ends
// only when the player's ship is lost; its score is the kill count.
//
// What must stay true:
// - Every routine runs on this component, so leaving the Play screen stops them all;
//   the defeat sequence does not.
// - The level starts at the player's best main-ship level and only ever rises, by
//   LEVEL_STEP per change; rockets fly at the current level.
// - While a change is under way (IsChangeLevel) no small or other wave spawns, but
//   small waves are still counted and bomb salvos go on.
// - A change always swaps to a different background, and the old one is destroyed
//   only once the new one covers it; the pools are checked when the driver loads
//   (every pool non-empty, three plane paths, two backgrounds).
// - Markers show and rockets launch only while the match is PLAYING.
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

class EndlessController : public BaseController {
public:
    /// Enemy levels added by each level change.
    static constexpr int LEVEL_STEP = 5;
    /// Small waves from one level change to the next (the one that reaches it starts it).
    static constexpr int WAVES_PER_LEVEL = 10;
    /// The level change: a pause, the cloud's approach, the background's fade-in, the settle.
    static constexpr float CHANGE_PAUSE = 3.0f;
    static constexpr float CLOUD_TIME = 2.0f;
    static constexpr float FADE_TIME = 0.7f;
    static constexpr float SETTLE_TIME = 1.2f;
    /// Where the cloud enters, above the view.
    static constexpr float CLOUD_Y = 15.0f;
    /// Pause before the first small wave; after that 3 to 5 s (whole seconds).
    static constexpr float FIRST_WAVE_WAIT = 2.0f;
    /// Enemies of a small wave (both inclusive).
    static constexpr int SMALL_MIN = 5;
    static constexpr int SMALL_MAX = 8;
    /// Bomb salvo pause range, seconds.
    static constexpr float SALVO_PAUSE_MIN = 7.0f;
    static constexpr float SALVO_PAUSE_MAX = 15.0f;

    /// The cloud that covers a background change.
    engine::Ref<engine::GameObject> Cloud;
    /// The backgrounds (each a ParallaxBackground whose Land fades in); at least two.
    std::vector<engine::Ref<engine::GameObject>> BackgroundTemplate;
    /// The bomb rocket (a RocketBullet).
    engine::Ref<engine::GameObject> BombRocketTemplate;
    /// The enemy pools.
    std::vector<engine::Ref<engine::GameObject>> EnemySmall;
    std::vector<engine::Ref<engine::GameObject>> EnemyTower;
    std::vector<engine::Ref<engine::GameObject>> EnemyFighterMedium;
    std::vector<engine::Ref<engine::GameObject>> Enemy2Tower;
    std::vector<engine::Ref<engine::GameObject>> EnemyPlanMedium;
    /// The path pools (objects carrying a WaveLine); the first three plane paths fly together.
    std::vector<engine::Ref<engine::GameObject>> EnemySmallLine;
    std::vector<engine::Ref<engine::GameObject>> EnemyTowerLine;
    std::vector<engine::Ref<engine::GameObject>> EnemyFighterMediumLine;
    std::vector<engine::Ref<engine::GameObject>> Enemy2TowerLine;
    std::vector<engine::Ref<engine::GameObject>> EnemyPlanMediumLine;

    /// Level, first background, the three routines.
    void Start() override;

    /// One small wave, then the next; every tenth starts a level change.
    engine::Routine SpawnSmallWave(bool isStart);
    /// One medium or tower group (or three planes), then the next.
    engine::Routine SpawnOtherWave();
    /// The background swap behind the cloud, and the level rise.
    engine::Routine ChangeLevel();
    /// Sends `enemyWave`'s enemies one by one at `level`.
    engine::Routine CreateEnemyWave(EnemyWaves enemyWave, int level);
    /// Bomb salvos: a pause, three warnings, three rockets; repeats.
    engine::Routine CreateBombRocket();
    void ActiveWarning(int index, float posX);
    void HideWarning(int index);
    engine::Vector3 RandomPos() const;
    /// Launches one bomb rocket at `pos` at the current level; only while PLAYING.
    void CreateBullet(engine::Vector3 pos);

    /// The current enemy level.
    int Level() const { return _level; }
    /// Index of the current background in BackgroundTemplate (-1 before the first).
    int IdBackground() const { return _idBackground; }
    /// Small waves since the last level change.
    int CountWave() const { return _countWave; }
    /// Whether a level change is under way (no new enemies).
    bool IsChangeLevel() const { return _isChangeLevel; }
    /// The live background.
    engine::GameObject* Background() const { return _background.get(); }

private:
    /// A wave of the record's defaults from `enemy` on `path`.
    static EnemyWaves MakeWave(const engine::Ref<engine::GameObject>& enemy,
                               const engine::Ref<engine::GameObject>& path, int count, bool flip);
    /// Puts up background `index` under the match's background holder and colours the bars.
    engine::GameObject* ShowBackground(int index);

    int32_t _level = 0;
    int32_t _idBackground = -1;
    int32_t _countWave = 0;
    bool _isChangeLevel = false;
    engine::Ref<engine::GameObject> _background;
};

}  // namespace game
