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
#include "game/combat/enemies/Enemy.h"
#include "game/combat/enemies/EnemyTestSupport.h"
#include "game/match/paths/WaveLine.h"
#include "game/match/waves/LevelController.h"
#include "game/match/waves/MeteorWave.h"
#include "support/LogCapture.h"

namespace {

using Status = game::PlayController::Game_Status;
using game::LevelController;

constexpr int STAGES = 3;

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

INSTANTIATE_TEST_SUITE_P(Campaign, StageRuns,
                         ::testing::Values(RunCase{0, 0}, RunCase{0, 1}, RunCase{0, 2}, RunCase{1, 0}, RunCase{1, 1},
                                           RunCase{1, 2}, RunCase{2, 0}, RunCase{2, 1}, RunCase{2, 2}),
                         [](const auto& info) {
                             return "stage" + std::to_string(info.param.stage + 1) + "_mode" +
                                    std::to_string(info.param.mode);
                         });

}  // namespace
