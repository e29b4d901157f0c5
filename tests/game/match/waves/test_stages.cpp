// The campaign stages as content: each exists where the match looks for it, rises in
// difficulty over the one before, brings its new kinds in gradually, and can be won —
// played here by a perfect shooter that destroys every enemy as soon as it is on screen,
// in all three modes, until the victory check fires: every enemy the stage announced is
// then counted, and nothing was logged as an error.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/app/Boot.h"
#include "game/bosses/Boss.h"
#include "game/combat/enemies/Enemy.h"
#include "game/combat/enemies/EnemyTestSupport.h"
#include "game/match/BossPractice.h"
#include "game/match/ParallaxBackground.h"
#include "game/match/paths/WaveLine.h"
#include "game/match/waves/LevelController.h"
#include "game/match/waves/MeteorWave.h"
#include "support/LogCapture.h"

namespace {

using Status = game::PlayController::Game_Status;
using game::LevelController;

// The first stages, each bringing several kinds of its own; then the whole campaign.
constexpr int STAGES = 3;
constexpr int CAMPAIGN_STAGES = 50;
// Stages a boss closes; the first of each five follows a boss fight.
constexpr int BOSS_GROUP = 5;

const LevelController* StageDriver(int stage) {
    const engine::GameObject* level =
        engine::Resources::Current()->LoadTemplate(game::PlayController::StageTemplatePath(stage));
    return level ? level->GetComponentInChildren<LevelController>(true) : nullptr;
}

bool IsShower(const engine::GameObject& wave) {
    for (const auto& c : wave.components())
        if (dynamic_cast<const game::MeteorWave*>(c.get())) return true;
    return false;
}

class Stages : public enemy_test::EnemyFixture {};

TEST_F(Stages, EachCampaignStageIsWhereTheMatchLooksAndRisesOverTheLast) {
    int lastLevel = -1, lastTotal = 0;
    std::set<std::string> seen;
    for (int stage = 0; stage < STAGES; ++stage) {
        const LevelController* driver = StageDriver(stage);
        ASSERT_NE(driver, nullptr) << game::PlayController::StageTemplatePath(stage);
        EXPECT_GT(driver->Level, lastLevel);
        EXPECT_TRUE(driver->BackgroundTemplate) << stage;
        EXPECT_TRUE(driver->BombRocketTemplate) << stage;
        EXPECT_GE(driver->enemyWaves.size(), 20u) << stage;
        const int total = driver->TotalEnemy();
        EXPECT_GE(total, lastTotal) << stage;

        // New kinds come a few at a time, spread over the stage rather than all at once.
        std::map<std::string, float> firstSeen;
        float t = 0;
        for (const game::EnemyWaves& wave : driver->enemyWaves) {
            t += wave.TimeWait;
            ASSERT_TRUE(wave.EnemyTemplate) << stage;
            // A meteor shower flies no path and is no enemy kind.
            if (IsShower(*wave.EnemyTemplate)) {
                EXPECT_EQ(wave.NumberOfEnemy, 0) << "a shower counted as enemies loses the kill-all star: " << stage;
                continue;
            }
            ASSERT_TRUE(wave.TempWave && wave.TempWave->GetComponent<game::WaveLine>()) << stage;
            const std::string kind = wave.EnemyTemplate->name;
            if (!seen.count(kind) && !firstSeen.count(kind)) firstSeen[kind] = t;
        }
        EXPECT_GE(firstSeen.size(), 2u) << "stage " << stage + 1 << " brings nothing new";
        EXPECT_LE(firstSeen.size(), 6u) << stage;
        std::vector<float> times;
        for (const auto& [kind, at] : firstSeen) times.push_back(at);
        std::sort(times.begin(), times.end());
        for (size_t i = 1; i < times.size(); ++i) EXPECT_GE(times[i] - times[i - 1], 4.0f) << "stage " << stage + 1;
        for (const auto& [kind, at] : firstSeen) seen.insert(kind);
        lastLevel = driver->Level;
        lastTotal = total;
    }
}

const engine::GameObject* Prototype(const std::string& path) {
    return engine::Resources::Current()->LoadTemplate(path);
}

bool IsBossWave(const game::EnemyWaves& wave) {
    const auto* line = wave.TempWave ? wave.TempWave->GetComponent<game::WaveLine>() : nullptr;
    return line && line->IsBoss;
}

TEST_F(Stages, BossKClosesStagesFiveKMinusFourToFiveKEachAtItsOwnLevelAsPracticeMeetsIt) {
    int lastLevel = 0;
    for (int stage = 0; stage < CAMPAIGN_STAGES; ++stage) {
        SCOPED_TRACE("stage " + std::to_string(stage + 1));
        const LevelController* driver = StageDriver(stage);
        ASSERT_NE(driver, nullptr);
        ASSERT_FALSE(driver->enemyWaves.empty());
        EXPECT_GT(driver->Level, lastLevel) << "every stage's boss has a level of its own, above the last";
        lastLevel = driver->Level;
        const game::EnemyWaves& last = driver->enemyWaves.back();
        ASSERT_TRUE(last.EnemyTemplate);
        EXPECT_TRUE(IsBossWave(last)) << "the stage closes on a boss wave";
        EXPECT_EQ(last.NumberOfEnemy, 1);
        const int k = stage / BOSS_GROUP + 1;
        const engine::GameObject* expected = Prototype("templates/bosses/boss" + std::to_string(k));
        const engine::GameObject* fury = Prototype("templates/bosses/boss1_fury");
        EXPECT_TRUE(last.EnemyTemplate.get() == expected || (k == 1 && last.EnemyTemplate.get() == fury))
            << last.EnemyTemplate->name << " is not boss " << k;
        for (size_t w = 0; w + 1 < driver->enemyWaves.size(); ++w)
            EXPECT_FALSE(IsBossWave(driver->enemyWaves[w])) << "wave " << w << ": only the last wave is a boss's";
    }
    // The practice of boss k is the first stage that brings it, at that stage's level.
    for (int k = 2; k <= 10; ++k) {
        std::string error;
        const auto arena = game::BossPractice::Find("boss" + std::to_string(k), game::ResourceRoots(), error);
        ASSERT_TRUE(arena) << error;
        EXPECT_EQ(arena->Stage, BOSS_GROUP * (k - 1)) << k;
        const LevelController* first = StageDriver(BOSS_GROUP * (k - 1));
        ASSERT_NE(first, nullptr);
        EXPECT_EQ(arena->Level, first->Level) << k;
    }
}

TEST_F(Stages, AfterTheFirstStagesNewKindsComeOneAtATimeAndEachBossBringsABreather) {
    std::set<const engine::GameObject*> seen;
    std::set<const engine::GameObject*> looks;
    for (int stage = 0; stage < CAMPAIGN_STAGES; ++stage) {
        SCOPED_TRACE("stage " + std::to_string(stage + 1));
        const LevelController* driver = StageDriver(stage);
        ASSERT_NE(driver, nullptr);
        EXPECT_GE(driver->enemyWaves.size(), 20u);
        int newKinds = 0;
        float timeline = 0;
        for (const game::EnemyWaves& wave : driver->enemyWaves) {
            timeline += wave.TimeWait;
            ASSERT_TRUE(wave.EnemyTemplate);
            if (IsShower(*wave.EnemyTemplate)) {
                EXPECT_EQ(wave.NumberOfEnemy, 0) << "a shower counted as enemies loses the kill-all star";
                continue;
            }
            ASSERT_TRUE(wave.TempWave && wave.TempWave->GetComponent<game::WaveLine>());
            if (seen.insert(wave.EnemyTemplate.get()).second && !IsBossWave(wave)) ++newKinds;
        }
        if (stage >= STAGES) {
            EXPECT_LE(newKinds, 1) << "new kinds come one at a time";
        }
        // The scheduled waves leave the boss most of a six-minute stage.
        EXPECT_LE(timeline, 200.0f);

        // Each boss's stages share a look of their own.
        const engine::GameObject* look = driver->BackgroundTemplate.get();
        ASSERT_NE(look, nullptr);
        EXPECT_NE(look->GetComponent<game::ParallaxBackground>(), nullptr);
        const int group = stage / BOSS_GROUP;
        if (group > 0 && stage % BOSS_GROUP == 0) {
            EXPECT_TRUE(looks.insert(look).second) << "a look already used";
        } else if (group > 0) {
            EXPECT_EQ(look, StageDriver(stage - 1)->BackgroundTemplate.get());
        }

        // Within a boss's stages each sends more than the last; after its fight, fewer.
        if (stage >= STAGES) {
            const int before = StageDriver(stage - 1)->TotalEnemy();
            if (stage % BOSS_GROUP == 0) {
                EXPECT_LT(driver->TotalEnemy(), before) << "no breather after the boss";
            } else {
                EXPECT_GT(driver->TotalEnemy(), before);
            }
        }
    }
}

struct RunCase {
    int stage;
    int mode;
};

class StageRuns : public enemy_test::EnemyFixture, public ::testing::WithParamInterface<RunCase> {};

TEST_P(StageRuns, APerfectShooterWinsAndCountsEveryEnemyTheStageAnnounced) {
    const RunCase& c = GetParam();
    test_support::LogCapture errors(engine::LogLevel::Error);
    game::DataManager::Instance().CurrentModeGame = c.mode;
    record().CurrentStage = c.stage;
    ship->IsImmortal = true;
    ship->transform()->SetPosition({0, -5.5f, 0});
    engine::GameObject* level = engine::InstantiateTemplate(game::PlayController::StageTemplatePath(c.stage));
    ASSERT_NE(level, nullptr);
    const int total = level->GetComponent<LevelController>()->TotalEnemy();

    const int limit = 60 * 240;
    int frame = 0;
    for (; frame < limit && play->GameStatus == Status::PLAYING; ++frame) {
        Frame();
        const std::vector<engine::Ref<game::Character>> enemies = play->ListEnemy;
        for (const auto& e : enemies) {
            game::Character* enemy = e.get();
            if (!enemy || enemy->IsDead || !enemy->IsInsideCamera()) continue;
            enemy->OnHit(enemy->CurrentHearth + 1.0f, false);
        }
    }
    EXPECT_EQ(play->GameStatus, Status::WAIT) << "no victory after " << frame / 60 << " s";
    EXPECT_TRUE(play->LastWave);
    EXPECT_EQ(match().EnemyDestroy, total);
    EXPECT_TRUE(errors.lines.empty()) << errors.lines.front();
}

std::vector<RunCase> EveryStageInEveryMode() {
    std::vector<RunCase> cases;
    for (int stage = 0; stage < CAMPAIGN_STAGES; ++stage)
        for (int mode = 0; mode < 3; ++mode) cases.push_back({stage, mode});
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Campaign, StageRuns, ::testing::ValuesIn(EveryStageInEveryMode()), [](const auto& info) {
    return "stage" + std::to_string(info.param.stage + 1) + "_mode" + std::to_string(info.param.mode);
});

}  // namespace
