// The campaign wave driver: the mode adjustment of waves, the enemies a stage will send,
// the wave clock, the boss hold-back, sure items, mirroring (and the fence pair that is
// turned over instead), bomb salvos only in HARD and HELL, the last wave and victory,
// meteor showers, the stage background, and waves with bad data.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/combat/enemies/EnemyTestSupport.h"
#include "game/combat/projectiles/RocketBullet.h"
#include "game/match/paths/FollowThePath.h"
#include "game/match/waves/LevelController.h"
#include "game/match/waves/MeteorWave.h"
#include "support/LogCapture.h"

namespace {

using engine::Vector3;
using game::EnemyWaves;
using game::LevelController;
using Status = game::PlayController::Game_Status;

// -- Mode adjustment ---------------------------------------------------------------------------

struct ModeCase {
    int mode;
    int numberOfEnemy;
    int count;
    int levelAdded;
};

class ModeAdjustment : public ::testing::TestWithParam<ModeCase> {};

TEST_P(ModeAdjustment, RaisesCountsOfRealWavesAndEveryLevel) {
    const ModeCase& c = GetParam();
    EXPECT_EQ(LevelController::AdjustedCount(c.numberOfEnemy, c.mode), c.count);
    EXPECT_EQ(LevelController::AdjustedLevel(5, c.mode), 5 + c.levelAdded);
}

INSTANTIATE_TEST_SUITE_P(Modes, ModeAdjustment,
                         ::testing::Values(ModeCase{0, 6, 6, 0}, ModeCase{0, 1, 1, 0},    // NORMAL
                                           ModeCase{1, 6, 7, 10}, ModeCase{1, 2, 3, 10},  // HARD
                                           ModeCase{1, 1, 1, 10}, ModeCase{2, 6, 9, 20},  // HELL
                                           ModeCase{2, 1, 1, 20}, ModeCase{2, 0, 0, 20}));

TEST(BombRockets, FlyOnlyInHardAndHellAtTheStageLevelRaisedByTheMode) {
    EXPECT_FALSE(LevelController::HasBombRockets(0));
    EXPECT_TRUE(LevelController::HasBombRockets(1));
    EXPECT_TRUE(LevelController::HasBombRockets(2));
    EXPECT_EQ(LevelController::RocketLevel(4, 1), 14);
    EXPECT_EQ(LevelController::RocketLevel(4, 2), 24);
}

// -- A stage built in the test -----------------------------------------------------------------

class Waves : public enemy_test::EnemyFixture {
protected:
    EnemyWaves Wave(float timeWait, int count, const std::string& path = "hold", const std::string& enemy = "small") {
        EnemyWaves w;
        w.TimeWait = timeWait;
        w.NumberOfEnemy = count;
        w.TempWave = path.empty() ? nullptr : Template("templates/enemytest/" + path);
        w.EnemyTemplate = enemy.empty() ? nullptr : Template("templates/enemytest/" + enemy);
        return w;
    }
    /// A level with `waves` at base level `level`; it starts at the next frame.
    LevelController* Stage(std::vector<EnemyWaves> waves, int level = 0) {
        engine::GameObject* go = engine::GameObject::Create("Stage");
        stage = go->AddComponent<LevelController>();
        stage->Level = level;
        stage->enemyWaves = std::move(waves);
        return stage;
    }
    /// Steps frames until `done` holds (at most `limit` seconds); the game time then.
    float Until(const std::function<bool()>& done, float limit) {
        const int frames = static_cast<int>(limit / engine::Time::fixedDeltaTime);
        for (int i = 0; i < frames && !done(); ++i) Frame();
        return engine::Time::time;
    }
    int Live() const {
        int n = 0;
        for (const auto& e : play->ListEnemy)
            if (e && !e->IsDestroying()) ++n;
        return n;
    }
    void KillAll() {
        const std::vector<engine::Ref<game::Character>> enemies = play->ListEnemy;  // deaths shorten the list
        for (const auto& e : enemies)
            if (game::Character* c = e.get()) c->OnHit(c->CurrentHearth + 1.0f, false);
    }
    /// Starts the stage (its first frame) and returns the game time it started at.
    float Begin() {
        Frame();
        return engine::Time::time;
    }

    static constexpr float FRAME = 1.0f / 60.0f;
    LevelController* stage = nullptr;
};

TEST_F(Waves, TotalEnemyCountsEveryWaveAfterTheModeAdjustment) {
    Stage({Wave(1, 6), Wave(1, 1)});
    game::DataManager::Instance().CurrentModeGame = 1;
    EXPECT_EQ(stage->TotalEnemy(), 7 + 1);
    game::DataManager::Instance().CurrentModeGame = 2;
    EXPECT_EQ(stage->TotalEnemy(), 9 + 1);
    game::DataManager::Instance().CurrentModeGame = 0;
    EXPECT_EQ(stage->TotalEnemy(), 6 + 1);
}

class Summoner : public game::Enemy {
public:
    int NumEnemyReleased() const override { return 2; }
};

TEST_F(Waves, TotalEnemyCountsWhatEveryReleasingEnemyReleases) {
    engine::GameObject* summoner = engine::World::CreateTemplateObject("Summoner");
    summoner->AddComponent<Summoner>();
    EnemyWaves w = Wave(1, 3);
    w.EnemyTemplate = summoner;
    Stage({w, Wave(1, 2)});
    EXPECT_EQ(stage->TotalEnemy(), 3 + 3 * 2 + 2);
    game::DataManager::Instance().CurrentModeGame = 1;
    EXPECT_EQ(stage->TotalEnemy(), 4 + 4 * 2 + 3);
    engine::World::DestroyTemplate(summoner);
}

TEST_F(Waves, EveryWaveRunsOnOneClockWhetherOrNotTheLastIsCleared) {
    Stage({Wave(3, 1), Wave(5, 1)});
    const float t0 = Begin();
    const float first = Until([&] { return Live() >= 1; }, 20) - t0;
    const float second = Until([&] { return Live() >= 2; }, 20) - t0;
    EXPECT_NEAR(first, 3.0f, 2 * FRAME);
    EXPECT_NEAR(second, 8.0f, 2 * FRAME);
}

TEST_F(Waves, EnemiesOfAWaveComeOneByOneAtTheirSpacing) {
    EnemyWaves w = Wave(1, 4);
    w.TimeBettween2Enemy = 0.5f;
    Stage({w});
    const float t0 = Begin();
    std::vector<float> at;
    for (int n = 1; n <= 4; ++n) at.push_back(Until([&] { return Live() >= n; }, 10) - t0);
    for (int n = 0; n < 4; ++n) EXPECT_NEAR(at[static_cast<size_t>(n)], 1.0f + 0.5f * static_cast<float>(n), 2 * FRAME);
}

TEST_F(Waves, ABossWaitsForAClearScreenThenIsAnnouncedAndComesTwoSecondsLater) {
    enemy_test::RecordingHud hud;
    // The first wave leaves the screen along its path long before the boss is due.
    Stage({Wave(10, 1, "line2"), Wave(30, 1, "boss_line")});
    const float t0 = Begin();
    const float boss = Until([&] { return Live() >= 1 && engine::Time::time - t0 > 20; }, 60) - t0;
    ASSERT_EQ(hud.bossWarnings.size(), 1u);
    EXPECT_NEAR(hud.bossWarnings[0] - t0, 42.0f, 2 * FRAME);
    EXPECT_NEAR(boss, 44.0f, 2 * FRAME);
}

TEST_F(Waves, ABossIsHeldBackWhileEnemiesRemain) {
    enemy_test::RecordingHud hud;
    Stage({Wave(1, 1, "hold"), Wave(5, 1, "boss_line")});
    const float t0 = Begin();
    Seconds(20);
    EXPECT_TRUE(hud.bossWarnings.empty());
    EXPECT_EQ(Live(), 1);
    KillAll();
    const float killed = engine::Time::time - t0;
    Until([&] { return Live() >= 1; }, 10);
    ASSERT_EQ(hud.bossWarnings.size(), 1u);
    // Seen at the next half-second check, then 4 s of quiet, then the warning.
    EXPECT_GE(hud.bossWarnings[0] - t0, killed + 4.0f - FRAME);
    EXPECT_LE(hud.bossWarnings[0] - t0, killed + 4.5f + 2 * FRAME);
}

TEST_F(Waves, ABossWaveAtTimeZeroNeitherWaitsNorIsAnnounced) {
    enemy_test::RecordingHud hud;
    Stage({Wave(0, 1, "boss_line")});
    const float t0 = Begin();
    EXPECT_NEAR(Until([&] { return Live() >= 1; }, 5) - t0, 0.0f, 2 * FRAME);
    EXPECT_TRUE(hud.bossWarnings.empty());
}

struct SpawnModeCase {
    int mode;
    int spawned;
    int level;
};

class WaveModes : public Waves, public ::testing::WithParamInterface<SpawnModeCase> {};

TEST_P(WaveModes, SpawnTheAdjustedCountAtTheAdjustedLevel) {
    const SpawnModeCase& c = GetParam();
    game::DataManager::Instance().CurrentModeGame = c.mode;
    Stage({Wave(0.5f, 6), Wave(0.5f, 1)}, 3);
    Begin();
    Seconds(6);
    EXPECT_EQ(Live(), c.spawned + 1);
    for (const auto& e : play->ListEnemy) EXPECT_EQ(e->CharacterLevel, c.level);
}

INSTANTIATE_TEST_SUITE_P(Modes, WaveModes,
                         ::testing::Values(SpawnModeCase{0, 6, 3}, SpawnModeCase{1, 7, 13}, SpawnModeCase{2, 9, 23}));

TEST_F(Waves, ASureItemWaveGivesOneEnemyCertainDropAndHalvesTheOthers) {
    EnemyWaves w = Wave(0.5f, 6, "hold", "mine");  // authored drop rate 30
    w.IsSureItem = true;
    Stage({w});
    Begin();
    Seconds(3);
    ASSERT_EQ(Live(), 6);
    int sure = 0, halved = 0;
    for (const auto& e : play->ListEnemy) {
        if (e->CharacterInfo.DeadDropRate == 100.0f) ++sure;
        if (e->CharacterInfo.DeadDropRate == 15.0f) ++halved;
    }
    EXPECT_EQ(sure, 1);
    EXPECT_EQ(halved, 5);
}

TEST_F(Waves, WithoutSureItemsTheAuthoredRateStays) {
    Stage({Wave(0.5f, 3, "hold", "mine")});
    Begin();
    Seconds(2);
    for (const auto& e : play->ListEnemy) EXPECT_FLOAT_EQ(e->CharacterInfo.DeadDropRate, 30.0f);
}

TEST_F(Waves, AFlippedWaveMirrorsThePathButAFencePairIsTurnedOverInstead) {
    EnemyWaves plain = Wave(0.5f, 1, "line2");
    EnemyWaves flipped = plain;
    flipped.IsFlipHorizontal = true;
    EnemyWaves fence = Wave(0.5f, 1, "line2", "fence");
    fence.IsFlipHorizontal = true;
    Stage({plain, flipped, fence});
    Begin();
    Until([&] { return Live() >= 3; }, 5);
    ASSERT_EQ(Live(), 3);
    auto pathOf = [&](size_t i) { return play->ListEnemy[i]->GetComponent<game::FollowThePath>()->GetPaths(); };
    const auto a = pathOf(0), b = pathOf(1), c = pathOf(2);
    EXPECT_NEAR(b.front().x, -a.front().x, 1e-4f);
    EXPECT_NEAR(c.front().x, a.front().x, 1e-4f);                                   // the fence keeps its path ...
    EXPECT_EQ(play->ListEnemy[2]->transform()->localScale(), (Vector3{-1, 1, 1}));  // ... and is turned over
    EXPECT_EQ(play->ListEnemy[0]->transform()->localScale(), (Vector3{1, 1, 1}));
}

TEST_F(Waves, ThePathFollowerTakesTheFlagsOfTheWaveLine) {
    Stage({Wave(0.5f, 1, "hold")});
    Begin();
    Until([&] { return Live() >= 1; }, 5);
    const auto* follower = play->ListEnemy[0]->GetComponent<game::FollowThePath>();
    ASSERT_NE(follower, nullptr);
    EXPECT_TRUE(follower->Loop);
    EXPECT_FALSE(follower->RotationByPath);
    EXPECT_EQ(follower->Enemy.get(), play->ListEnemy[0].get());
}

// -- Bomb salvos ------------------------------------------------------------------------------

struct SalvoCase {
    const char* name;
    int mode;
    int rockets;
};

class BombSalvos : public Waves, public ::testing::WithParamInterface<SalvoCase> {
protected:
    void SetUp() override {
        Waves::SetUp();
        for (int i = 0; i < 3; ++i) {
            engine::GameObject* marker = engine::GameObject::Create("Warning");
            marker->transform()->SetPosition({0, 5.7f, 0});
            marker->SetActive(false);
            play->Warnings.push_back(marker);
        }
    }
    /// Rockets seen during `seconds`, and the most warnings shown at once.
    std::pair<int, int> Watch(float seconds) {
        std::set<uint32_t> seen;
        int mostWarnings = 0;
        const int frames = static_cast<int>(seconds / engine::Time::fixedDeltaTime);
        for (int i = 0; i < frames; ++i) {
            Frame();
            for (auto* r : engine::FindObjectsOfType<game::RocketBullet>()) {
                if (seen.insert(r->gameObject()->id().index).second) {
                    levels.push_back(r->_level);
                    EXPECT_NEAR(r->transform()->position().y, 12.8f / 2 + 1, 0.6f);
                }
            }
            int shown = 0;
            for (const auto& w : play->Warnings) shown += w->activeSelf() ? 1 : 0;
            mostWarnings = std::max(mostWarnings, shown);
        }
        return {static_cast<int>(seen.size()), mostWarnings};
    }
    std::vector<int> levels;
};

TEST_P(BombSalvos, DropThreeRocketsAfterThreeWarningsOnlyInHardAndHell) {
    const SalvoCase& c = GetParam();
    game::DataManager::Instance().CurrentModeGame = c.mode;
    record().CurrentStage = 4;
    Stage({})->BombRocketTemplate = Template("templates/enemytest/rocket");
    Begin();
    // The first salvo comes 7 to 10 s in and takes 2.8 s; the next cannot start before 16.8 s.
    const auto [rockets, warnings] = Watch(14.0f);
    EXPECT_EQ(rockets, c.rockets) << c.name;
    EXPECT_EQ(warnings, c.rockets) << c.name;
    for (int level : levels) EXPECT_EQ(level, 4 + 10 * c.mode);
    for (const auto& w : play->Warnings) EXPECT_FALSE(w->activeSelf());
}

INSTANTIATE_TEST_SUITE_P(Modes, BombSalvos,
                         ::testing::Values(SalvoCase{"normal", 0, 0}, SalvoCase{"hard", 1, 3}, SalvoCase{"hell", 2, 3}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(BombSalvos, AreSuppressedOutsidePlayingButKeepCycling) {
    game::DataManager::Instance().CurrentModeGame = 2;
    Stage({})->BombRocketTemplate = Template("templates/enemytest/rocket");
    Begin();
    play->GameStatus = Status::WAIT;
    auto [none, noWarnings] = Watch(14.0f);
    EXPECT_EQ(none, 0);
    EXPECT_EQ(noWarnings, 0);
    play->GameStatus = Status::PLAYING;
    auto [later, warnings] = Watch(14.0f);  // the next salvo goes out as usual
    EXPECT_EQ(later, 3);
    EXPECT_EQ(warnings, 3);
}

// -- The last wave and victory ----------------------------------------------------------------

TEST_F(Waves, ClearingTheLastWaveWinsTheStage) {
    Stage({Wave(1, 1), Wave(2, 2)});
    Begin();
    Seconds(5);
    EXPECT_TRUE(play->LastWave);
    EXPECT_EQ(play->GameStatus, Status::PLAYING);
    KillAll();
    EXPECT_EQ(play->GameStatus, Status::WAIT);  // the victory sequence has begun
}

TEST_F(Waves, TheLastWaveFlagRisesOnlyOnceTheLastWaveHasSpawned) {
    EnemyWaves last = Wave(1, 5);
    last.TimeBettween2Enemy = 0.5f;  // spawning takes 2.5 s
    Stage({Wave(1, 1), last});
    Begin();
    Seconds(2.5f);  // one second into the last wave, still spawning
    EXPECT_FALSE(play->LastWave);
    KillAll();  // an empty screen between two spawns is no victory
    EXPECT_EQ(play->GameStatus, Status::PLAYING);
    Seconds(2);
    EXPECT_TRUE(play->LastWave);
    EXPECT_EQ(play->GameStatus, Status::PLAYING);
}

TEST_F(Waves, AStageWhoseLastEnemiesDiedBeforeTheFlagRoseStillEnds) {
    Stage({Wave(1, 1)});
    Begin();
    Until([&] { return Live() >= 1; }, 3);
    KillAll();  // at once: the flag is not up yet, so this kill does not end the stage
    EXPECT_EQ(play->GameStatus, Status::PLAYING);
    Seconds(1.5f);
    EXPECT_TRUE(play->LastWave);
    EXPECT_EQ(play->GameStatus, Status::WAIT);
}

TEST_F(Waves, StoppingTheLevelsRoutinesStopsEveryPendingWave) {
    Stage({Wave(1, 1), Wave(2, 1)});
    Begin();
    Seconds(1.5f);
    stage->StopAllCoroutines();
    Seconds(5);
    EXPECT_EQ(Live(), 1);
    EXPECT_FALSE(play->LastWave);
}

// -- Other wave templates and bad data ---------------------------------------------------------

class RecordingMeteors : public game::BaseController, public game::MeteorWave {
public:
    void SetWave(int level, int type, int numWave, bool isFlipHorizontal) override {
        calls.push_back({level, type, numWave, isFlipHorizontal ? 1 : 0});
    }
    void SpawnMeteorite() override { spawned++; }
    static inline std::vector<std::vector<int>> calls;
    static inline int spawned = 0;
};

TEST_F(Waves, AMeteorWaveStartsItsShowerAndSendsNoEnemy) {
    RecordingMeteors::calls.clear();
    RecordingMeteors::spawned = 0;
    engine::GameObject* shower = engine::World::CreateTemplateObject("Shower");
    shower->AddComponent<RecordingMeteors>();
    EnemyWaves w = Wave(1, 0, "");
    w.EnemyTemplate = shower;
    w.TimeBettween2Enemy = 3.7f;
    w.IsFlipHorizontal = true;
    game::DataManager::Instance().CurrentModeGame = 1;
    Stage({w}, 2);
    Begin();
    Seconds(2);
    ASSERT_EQ(RecordingMeteors::calls.size(), 1u);
    const std::vector<int>& call = RecordingMeteors::calls[0];
    EXPECT_EQ(call[0], 12);  // the level, mode-adjusted
    EXPECT_GE(call[1], 0);
    EXPECT_LE(call[1], 3);
    EXPECT_EQ(call[2], 3);  // rows: the spacing's whole part
    EXPECT_EQ(call[3], 1);
    EXPECT_EQ(RecordingMeteors::spawned, 1);
    EXPECT_TRUE(play->ListEnemy.empty());
    engine::World::DestroyTemplate(shower);
}

TEST_F(Waves, TheBackgroundGoesUnderTheMatchBackgroundAndColoursTheBars) {
    enemy_test::RecordingHud hud;
    engine::GameObject* holder = engine::GameObject::Create("Background");
    play->Background = holder->transform();
    Stage({})->BackgroundTemplate = Template("templates/enemytest/background");
    Begin();
    EXPECT_EQ(holder->transform()->childCount(), 1);
    EXPECT_EQ(hud.borderColors, 1);
}

TEST_F(Waves, AWaveWithoutPathOrEnemyIsSkippedWithAClearErrorAndTheRestGoesOn) {
    test_support::LogCapture errors(engine::LogLevel::Error);
    Stage({Wave(0.5f, 2, ""), Wave(0.5f, 2, "hold", ""), Wave(0.5f, 1, "hold", "stun"), Wave(0.5f, 1)});
    Begin();
    Seconds(4);
    EXPECT_EQ(Live(), 1);
    EXPECT_TRUE(errors.Contains("wave 0: TempWave carries no WaveLine"));
    EXPECT_TRUE(errors.Contains("wave 1: EnemyTemplate is not set"));
    EXPECT_TRUE(errors.Contains("wave 2: EnemyTemplate 'Stun' has no Enemy"));
}

}  // namespace
