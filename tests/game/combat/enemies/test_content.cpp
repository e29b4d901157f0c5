// The enemy, path and stage content: every file loads without a problem, the enemies
// cover every kind, the paths are real curves, and the campaign stages exist where the
// match looks for them, rise in difficulty and introduce new kinds gradually.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "EnemyTestSupport.h"
#include "engine/assets/AssetCheck.h"
#include "game/combat/MainPart.h"
#include "game/combat/enemies/Enemy.h"
#include "game/combat/projectiles/Flamethrower.h"
#include "game/combat/projectiles/LightningStatic.h"
#include "game/match/paths/WaveLine.h"
#include "game/match/waves/LevelController.h"
#include "game/match/waves/StageCheck.h"

namespace {

using game::CharacterType;

class Content : public enemy_test::EnemyFixture {
protected:
    static std::vector<std::string> Files(const std::string& folder) {
        return engine::ListTemplates(*engine::Resources::Current(), folder);
    }
    static void ExpectClean(const std::string& folder) {
        const std::vector<engine::AssetProblem> problems =
            engine::CheckTemplates(*engine::Resources::Current(), folder);
        for (const auto& p : problems) ADD_FAILURE() << p.Message();
    }
};

TEST_F(Content, EveryEnemyPathAndStageFileLoads) {
    ExpectClean("templates/enemies");
    ExpectClean("paths");
    ExpectClean("stages");
    for (const auto& p : game::CheckStages(*engine::Resources::Current())) ADD_FAILURE() << p.Message();
}

TEST_F(Content, TheEnemiesCoverEveryKindWithTheSpecialOnes) {
    std::map<CharacterType, int> kinds;
    int fences = 0, flames = 0, shielded = 0;
    const std::vector<std::string> files = Files("templates/enemies");
    for (const std::string& path : files) {
        if (path.find("/effects/") != std::string::npos) continue;
        const engine::GameObject* t = Template(path);
        ASSERT_NE(t, nullptr) << path;
        const auto* enemy = t->GetComponent<game::Enemy>();
        ASSERT_NE(enemy, nullptr) << path;
        ++kinds[enemy->CharacterInfo.CharacterType];
        EXPECT_GT(enemy->CharacterInfo.Speed, 0.0f) << path;
        EXPECT_FALSE(enemy->MainParts.empty()) << path;
        if (t->GetComponentInChildren<game::LightningStatic>(true)) ++fences;
        if (t->GetComponentInChildren<game::Flamethrower>(true)) ++flames;
        if (enemy->Shield) ++shielded;
    }
    EXPECT_GE(kinds[CharacterType::ENEMY_SMALL], 3);
    EXPECT_GE(kinds[CharacterType::ENEMY_PLANE_MEDIUM], 2);
    EXPECT_GE(kinds[CharacterType::ENEMY_TOWER], 2);
    EXPECT_GE(kinds[CharacterType::ENEMY_MEDIUM], 2);
    EXPECT_EQ(kinds[CharacterType::SHIP], 0);
    EXPECT_GE(fences, 1);
    EXPECT_GE(flames, 1);
    EXPECT_GE(shielded, 1);
}

TEST_F(Content, TheFencePairLosesItsFenceWithOnePodAndDiesWithBoth) {
    auto* pair = engine::InstantiateTemplate<game::Enemy>("templates/enemies/medium3");
    ASSERT_NE(pair, nullptr);
    pair->transform()->SetPosition({0, 2, 0});
    pair->SetLevel(0);
    play->ListEnemy.push_back(pair);
    Frames(2);
    auto* fence = pair->GetComponentInChildren<game::LightningStatic>(true);
    ASSERT_NE(fence, nullptr);
    ASSERT_EQ(pair->MainParts.size(), 2u);
    EXPECT_TRUE(fence->IsOn());
    EXPECT_FLOAT_EQ(pair->MaxHearth, pair->MainParts[0]->MaxHearth + pair->MainParts[1]->MaxHearth);

    game::MainPart* left = pair->MainParts[0].get();
    left->OnHit(left->MaxHearth, false);
    Frame();
    EXPECT_FALSE(fence->IsOn());
    EXPECT_FALSE(pair->IsDead);
    game::MainPart* right = pair->MainParts[1].get();
    right->OnHit(right->MaxHearth + 5, false);
    EXPECT_TRUE(pair->IsDead);
    EXPECT_EQ(match().EnemyDestroy, 1);
}

TEST_F(Content, TheScorchersFlameBurnsAfterItsNozzleFires) {
    auto* scorcher = engine::InstantiateTemplate<game::Enemy>("templates/enemies/medium2");
    ASSERT_NE(scorcher, nullptr);
    scorcher->transform()->SetPosition({0, 2, 0});
    scorcher->SetLevel(0);
    Frame();
    auto* flame = scorcher->GetComponentInChildren<game::Flamethrower>(true);
    ASSERT_NE(flame, nullptr);
    EXPECT_FALSE(flame->gameObject()->activeSelf());
    // The nozzle's first volley comes half an interval (2.5 s) in; the flame a second later.
    bool burnt = false;
    for (int i = 0; i < 60 * 6 && !burnt; ++i) {
        Frame();
        burnt = flame->gameObject()->activeSelf();
    }
    EXPECT_TRUE(burnt);
}

}  // namespace
