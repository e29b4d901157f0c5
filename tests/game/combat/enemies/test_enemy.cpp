// Enemies: the level's reach (bubble and parts), the bubble that swallows whole hits,
// ramming once per touch and never on the first launch, stuns (towers keep flying),
// the upside-down entrance, what a death counts and drops, the death sounds by kind,
// the victory check when the last enemy goes, and the kinds that take revenge when
// they go (a ring of bullets, released enemies).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "EnemyTestSupport.h"
#include "engine/core/World.h"
#include "game/combat/MainPart.h"
#include "game/combat/enemies/DeadBulletEnemy.h"
#include "game/combat/enemies/DeadSummonEnemy.h"
#include "game/combat/enemies/Sphere.h"
#include "game/combat/projectiles/Bullet.h"
#include "game/match/HPBar.h"
#include "game/match/paths/FollowThePath.h"
#include "game/match/pickups/ItemObject.h"

namespace {

using engine::Vector3;
using game::CharacterType;
using game::Enemy;
using Status = game::PlayController::Game_Status;

class Enemies : public enemy_test::EnemyFixture {
protected:
    /// An enemy with a shield bubble of `base` points.
    Enemy* Shielded(float base, int level = 0) {
        Enemy* enemy = Spawn("small", {0, 2, 0});
        engine::GameObject* bubble = engine::GameObject::Create("Bubble", enemy->transform());
        enemy->Shield = bubble;
        enemy->ShieldAmount = base;
        enemy->SetLevel(level);
        return enemy;
    }
    int Coins() const {
        int n = 0;
        for (const auto& item : play->ListItem)
            if (item && item->ItemType == game::ItemType::GOLD) ++n;
        return n;
    }
};

TEST_F(Enemies, TheLevelRaisesTheBubbleAndEveryPart) {
    Enemy* enemy = Shielded(300, 4);
    EXPECT_FLOAT_EQ(enemy->_shieldAmount, 340.0f);
    ASSERT_FALSE(enemy->MainParts.empty());
    for (const auto& part : enemy->MainParts) EXPECT_EQ(part->PartLevel, 4);
    EXPECT_EQ(enemy->CharacterLevel, 4);
    // The pool: Hp + level × IncreaseHp, plus the parts' maximums (0 here).
    EXPECT_FLOAT_EQ(enemy->MaxHearth, 50.0f + 4 * 5.0f);
}

TEST_F(Enemies, TheBubbleSwallowsWholeHitsUntilItBreaks) {
    Enemy* enemy = Shielded(10);
    const float full = enemy->CurrentHearth;
    enemy->OnHit(1000.0f, false);
    EXPECT_FLOAT_EQ(enemy->CurrentHearth, full);  // nothing spills over
    EXPECT_FALSE(enemy->Shield->activeSelf());
    enemy->OnHit(15.0f, false);
    EXPECT_FLOAT_EQ(enemy->CurrentHearth, full - 15.0f);
}

TEST_F(Enemies, TheBubbleOnlyGuardsOnScreen) {
    Enemy* enemy = Shielded(100);
    enemy->transform()->SetPosition({0, 9, 0});  // above the play rectangle
    enemy->OnHit(40.0f, false);
    EXPECT_FLOAT_EQ(enemy->_shieldAmount, 100.0f);
    EXPECT_FLOAT_EQ(enemy->CurrentHearth, enemy->MaxHearth);  // and off screen it cannot be hurt
}

TEST_F(Enemies, AHitWithAnEffectShowsItOnTheEnemyAndHurtsLikeAPlainHit) {
    Enemy* enemy = Spawn("small", {1, 1, 0});
    engine::GameObject* effect = Template("templates/enemytest/stun");
    const size_t before = engine::World::Current()->objectCount();
    enemy->OnHit(12.0f, effect);
    EXPECT_FLOAT_EQ(enemy->CurrentHearth, enemy->MaxHearth - 12.0f);
    EXPECT_EQ(engine::World::Current()->objectCount(), before + 1);
}

// -- Ramming --------------------------------------------------------------------------------------

TEST_F(Enemies, RammingHitsThePlayerOncePerTouch) {
    Enemy* enemy = Spawn("small", {3.5f, 0, 0});  // its part deals 7 on contact
    const float full = ship->CurrentHearth;
    Frame();
    ASSERT_FLOAT_EQ(ship->CurrentHearth, full);

    enemy->transform()->SetPosition(ship->transform()->position());
    Frames(20);  // touching all along
    const float afterOne = ship->CurrentHearth;
    EXPECT_FLOAT_EQ(full - afterOne, 7.0f);
    EXPECT_FLOAT_EQ(enemy->CurrentHearth, enemy->MaxHearth);  // the enemy takes nothing

    enemy->transform()->SetPosition({3.5f, 0, 0});
    Frames(2);
    enemy->transform()->SetPosition(ship->transform()->position());
    Frames(2);
    EXPECT_FLOAT_EQ(afterOne - ship->CurrentHearth, 7.0f);  // a new touch, a new hit
}

TEST_F(Enemies, RammingDoesNothingOnTheFirstLaunch) {
    record().IsFirstTimeOpen = true;
    Spawn("small", ship->transform()->position());
    const float full = ship->CurrentHearth;
    Frames(5);
    EXPECT_FLOAT_EQ(ship->CurrentHearth, full);
}

// -- Stuns ----------------------------------------------------------------------------------------

struct StunCase {
    const char* name;
    const char* enemyTemplate;
    bool keepsFlying;
};

class Stuns : public Enemies, public ::testing::WithParamInterface<StunCase> {};

TEST_P(Stuns, StopFireForTheirTimeAndMovementUnlessATower) {
    const StunCase& c = GetParam();
    Enemy* enemy = Spawn(c.enemyTemplate, {0, 2, 0});
    auto* follower = enemy->gameObject()->AddComponent<game::FollowThePath>();
    follower->Enemy = enemy;
    Frame();  // the start step (which resets) has run
    const size_t before = engine::World::Current()->objectCount();

    enemy->SetStun(1.0f);
    EXPECT_FALSE(enemy->IsShoot);
    EXPECT_EQ(follower->enabled(), c.keepsFlying);
    EXPECT_EQ(engine::World::Current()->objectCount(), before + 1);  // the stun effect, on the enemy
    engine::Transform* self = enemy->transform();
    engine::Ref<engine::GameObject> effect = self->GetChild(self->childCount() - 1)->gameObject();

    Seconds(0.9f);
    EXPECT_FALSE(enemy->IsShoot);
    Seconds(0.2f);
    EXPECT_TRUE(enemy->IsShoot);
    EXPECT_TRUE(follower->enabled());
    Frame();
    EXPECT_TRUE(!effect || !effect->activeInHierarchy()) << "the effect is gone (back to its pool)";
}

INSTANTIATE_TEST_SUITE_P(Kinds, Stuns,
                         ::testing::Values(StunCase{"small", "small", false}, StunCase{"tower", "tower", true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Enemies, TheFirstStunToEndRestoresMovementAndFire) {
    Enemy* enemy = Spawn("small", {0, 2, 0});
    auto* follower = enemy->gameObject()->AddComponent<game::FollowThePath>();
    Frame();
    enemy->SetStun(0.5f);
    Seconds(0.25f);
    enemy->SetStun(2.0f);
    Seconds(0.35f);
    EXPECT_TRUE(enemy->IsShoot);
    EXPECT_TRUE(follower->enabled());
}

TEST_F(Enemies, AnEnemyOffScreenIsNotStunned) {
    Enemy* enemy = Spawn("small", {0, 8, 0});
    auto* follower = enemy->gameObject()->AddComponent<game::FollowThePath>();
    enemy->SetStun(1.0f);
    EXPECT_TRUE(enemy->IsShoot);
    EXPECT_TRUE(follower->enabled());
}

TEST_F(Enemies, AMediumPlanesBarStaysLevelAboveItWhileItBanks) {
    auto* plane = engine::InstantiateTemplate<Enemy>("templates/enemies/plane1");
    ASSERT_NE(plane, nullptr);
    plane->transform()->SetPosition({1, 1, 0});
    plane->SetLevel(0);
    Frame();
    plane->transform()->SetEulerAngles({0, 0, 30});
    ASSERT_TRUE(plane->HpBar);
    engine::GameObject* bar = plane->HpBar->gameObject();
    EXPECT_FALSE(bar->activeSelf());
    plane->OnHit(plane->MaxHearth / 4, false);
    EXPECT_TRUE(bar->activeSelf());
    const Vector3 at = bar->transform()->position();
    EXPECT_NEAR(at.x, 1.0f, 1e-4f);
    EXPECT_NEAR(at.y, 1.0f + Enemy::HP_BAR_OFFSET, 1e-4f);
    EXPECT_NEAR(bar->transform()->eulerAngles().z, 0.0f, 1e-3f);
    Seconds(2.1f);
    EXPECT_FALSE(bar->activeSelf());
}

// -- Entrance and spinning ------------------------------------------------------------------------

TEST_F(Enemies, AnUpsideDownEntranceTurnsBackOverOneAndAHalfSeconds) {
    auto* enemy = engine::InstantiateTemplate<Enemy>("templates/enemytest/small");
    enemy->IsRotateBegin = true;
    Frame();  // the start step
    EXPECT_NEAR(std::fabs(enemy->transform()->localEulerAngles().z - 180.0f), 0.0f, 5.0f);
    // Either way round is the shortest from 180°; what counts is the distance to upright.
    const auto fromUpright = [enemy] {
        const float z = enemy->transform()->localEulerAngles().z;
        return std::min(z, 360.0f - z);
    };
    Seconds(0.75f);
    EXPECT_GT(fromUpright(), 10.0f);
    EXPECT_LT(fromUpright(), 170.0f);
    Seconds(0.8f);
    EXPECT_NEAR(fromUpright(), 0.0f, 0.01f);
}

TEST_F(Enemies, ASphereSpinsItsFirstPartOnly) {
    engine::GameObject* go = engine::GameObject::Create("Saucer");
    auto* sphere = go->AddComponent<game::Sphere>();
    engine::GameObject* ring = engine::GameObject::Create("Ring", go->transform());
    sphere->MainParts.push_back(ring->AddComponent<game::MainPart>());
    sphere->SpeedRotate = 90;
    Frame();  // starts
    const float z0 = ring->transform()->localEulerAngles().z;
    Seconds(0.5f);
    EXPECT_NEAR(ring->transform()->localEulerAngles().z - z0, 45.0f, 1.0f);
    EXPECT_NEAR(go->transform()->localEulerAngles().z, 0.0f, 1e-4f);
}

// -- Death ------------------------------------------------------------------------------------------

TEST_F(Enemies, ADeathByDamageCountsTheKillAndTheMaximumAsScore) {
    Enemy* enemy = Spawn("small", {0, 2, 0}, 2);  // 50 + 2 × 5 = 60 hit points
    enemy->OnHit(25.0f, false);
    enemy->OnHit(500.0f, false);
    EXPECT_TRUE(enemy->IsDead);
    EXPECT_EQ(match().EnemyDestroy, 1);
    EXPECT_EQ(match().Score, 60);  // the maximum, not the damage dealt
    EXPECT_EQ(match().BossDestroy, 0);
    EXPECT_TRUE(play->NoEnemyLeft());
}

TEST_F(Enemies, ADestructionOnScreenDropsItsCoinsOfValueOne) {
    Enemy* enemy = Spawn("small", {0, 2, 0});
    enemy->CharacterInfo.GoldEarn = 5;
    enemy->Destruction();
    EXPECT_EQ(Coins(), 5);
    for (const auto& item : play->ListItem) {
        if (item && item->ItemType == game::ItemType::GOLD) {
            EXPECT_FLOAT_EQ(item->Value, 1.0f);
        }
    }
    EXPECT_FLOAT_EQ(match().AllCoin, 5.0f);
}

TEST_F(Enemies, ADestructionOffScreenIsSilentAndDropsNothing) {
    Enemy* enemy = Spawn("small", {0, -7, 0});
    enemy->CharacterInfo.DeadDropRate = 100;
    enemy->Destruction();
    EXPECT_EQ(Coins(), 0);
    EXPECT_TRUE(play->ListItem.empty());
    EXPECT_EQ(audio.playCount(), 0u);
    EXPECT_TRUE(play->NoEnemyLeft());  // but it still leaves the list
}

TEST_F(Enemies, DestructionRunsOnceWhateverCallsIt) {
    Enemy* enemy = Spawn("small", {0, 2, 0});
    enemy->Destruction();
    enemy->Destruction();
    EXPECT_EQ(Coins(), 2);
}

struct SoundCase {
    const char* name;
    CharacterType kind;
    const char* clip;
};

class DeathSounds : public Enemies, public ::testing::WithParamInterface<SoundCase> {};

TEST_P(DeathSounds, FollowTheKind) {
    const SoundCase& c = GetParam();
    Enemy* enemy = Spawn("small", {0, 2, 0});
    enemy->CharacterInfo.CharacterType = c.kind;
    audio.ClearLog();
    enemy->Destruction();
    EXPECT_EQ(audio.CountPlays(c.clip), 1) << c.name;
    EXPECT_EQ(audio.playCount(), 1u);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, DeathSounds,
    ::testing::Values(SoundCase{"small", CharacterType::ENEMY_SMALL, "Audios/Effect/explosion2"},
                      SoundCase{"tower", CharacterType::ENEMY_TOWER, "Audios/Effect/explosion2"},
                      SoundCase{"plane", CharacterType::ENEMY_PLANE_MEDIUM, "Audios/Effect/explosion1"},
                      SoundCase{"medium", CharacterType::ENEMY_MEDIUM, "Audios/Effect/explosion1"}),
    [](const auto& info) { return std::string(info.param.name); });

class BossEnemy : public Enemy {
public:
    bool IsBoss() const override { return true; }
};

TEST_F(Enemies, ABossDyingCountsAsABossAndPlaysNoOrdinaryExplosion) {
    engine::GameObject* go = engine::GameObject::Create("Boss");
    go->transform()->SetPosition({0, 2, 0});
    auto* boss = go->AddComponent<BossEnemy>();
    boss->CharacterInfo.Hp = 10;
    boss->SetLevel(0);
    play->ListEnemy.push_back(boss);
    audio.ClearLog();
    boss->OnHit(50.0f, false);
    EXPECT_EQ(match().BossDestroy, 1);
    EXPECT_EQ(audio.CountPlays("Audios/Effect/explosion1") + audio.CountPlays("Audios/Effect/explosion2"), 0);
}

// -- The victory check ------------------------------------------------------------------------------

struct VictoryCase {
    const char* name;
    bool lastWave;
    Status status;
    bool othersLeft;
    bool wins;
};

class VictoryCheck : public Enemies, public ::testing::WithParamInterface<VictoryCase> {};

TEST_P(VictoryCheck, OnlyTheLastEnemyAfterTheLastWaveWhilePlayingEndsTheStage) {
    const VictoryCase& c = GetParam();
    Enemy* enemy = Spawn("small", {0, 2, 0});
    if (c.othersLeft) Spawn("small", {1, 2, 0});
    play->LastWave = c.lastWave;
    play->GameStatus = c.status;
    enemy->Destruction();
    // The victory sequence puts the match in WAIT at once.
    EXPECT_EQ(play->GameStatus == Status::WAIT && c.status != Status::WAIT, c.wins) << c.name;
}

INSTANTIATE_TEST_SUITE_P(Cases, VictoryCheck,
                         ::testing::Values(VictoryCase{"last_of_last_wave", true, Status::PLAYING, false, true},
                                           VictoryCase{"flag_not_yet_set", false, Status::PLAYING, false, false},
                                           VictoryCase{"others_left", true, Status::PLAYING, true, false},
                                           VictoryCase{"game_over", true, Status::GAMEOVER, false, false},
                                           VictoryCase{"paused", true, Status::PAUSE, false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Enemies, AnEnemyLeavingAtTheEndOfItsPathCanEndTheStageToo) {
    Enemy* enemy = Spawn("small", {0, -7, 0});
    play->LastWave = true;
    enemy->Destruction();
    EXPECT_EQ(play->GameStatus, Status::WAIT);
}

// -- Enemies that take revenge when they go ----------------------------------------------------------

class Revenge : public Enemies {
protected:
    std::vector<game::Bullet*> Bullets() { return engine::FindObjectsOfType<game::Bullet>(); }
};

TEST_F(Revenge, AMineFiresAnEvenRingWithItsPartsDamageHoweverItGoes) {
    for (const Vector3 at : {Vector3{0, 2, 0}, Vector3{0, -7, 0}}) {  // shot down, or leaving below the screen
        for (auto* b : Bullets()) engine::Destroy(b->gameObject());
        Frame();
        Enemy* mine = Spawn("ring_mine", at, 2);
        mine->Destruction();
        mine->Destruction();  // once only
        std::vector<game::Bullet*> ring = Bullets();
        ASSERT_EQ(ring.size(), 8u) << at.y;
        std::vector<int> angles;
        for (auto* b : ring) {
            EXPECT_FLOAT_EQ(b->_damage, 12.0f + 2.0f);
            EXPECT_EQ(b->transform()->position(), at);
            angles.push_back(static_cast<int>(std::lround(b->transform()->eulerAngles().z)) % 360);
        }
        std::sort(angles.begin(), angles.end());
        for (size_t i = 1; i < angles.size(); ++i) EXPECT_EQ(angles[i] - angles[i - 1], 45);
    }
}

TEST_F(Revenge, AHiveReleasesItsEnemiesOntoItsOwnPathBeforeItLeavesTheList) {
    Enemy* hive = Spawn("hive", {0, 2, 0}, 3);
    auto* follower = hive->gameObject()->AddComponent<game::FollowThePath>();
    follower->Enemy = hive;
    std::vector<engine::Transform*> nodes;
    for (Vector3 p : {Vector3{-2, 6, 0}, Vector3{1, 2, 0}, Vector3{-1, -2, 0}, Vector3{2, -7, 0}}) {
        engine::GameObject* node = engine::GameObject::Create("P");
        node->transform()->SetPosition(p);
        nodes.push_back(node->transform());
    }
    follower->SetPath(nodes, false);
    hive->transform()->SetPosition({0, 2, 0});
    const std::vector<Vector3> path = follower->GetPaths();

    play->LastWave = true;
    hive->OnHit(1000.0f, false);
    EXPECT_EQ(play->GameStatus, Status::PLAYING);  // the released ones keep the stage going
    ASSERT_EQ(play->ListEnemy.size(), 2u);
    Seconds(1.1f);  // every glide is over
    for (size_t i = 0; i < 2; ++i) {
        auto* released = dynamic_cast<Enemy*>(play->ListEnemy[i].get());
        ASSERT_NE(released, nullptr);
        EXPECT_EQ(released->CharacterLevel, 3);
        auto* f = released->GetComponent<game::FollowThePath>();
        ASSERT_NE(f, nullptr) << i;
        EXPECT_GE(f->_targetPath, game::FollowThePath::LOOP_POINT);
        const float sign = i % 2 == 0 ? -1.0f : 1.0f;  // the first one on the mirrored path
        EXPECT_NEAR(f->GetPaths()[11].x, sign * path[11].x, 1e-4f) << i;
    }
    EXPECT_EQ(match().EnemyDestroy, 1);
}

TEST_F(Revenge, TheWaveDriverCountsWhatAHiveWillRelease) {
    const auto* hive = Template("templates/enemytest/hive")->GetComponent<Enemy>();
    EXPECT_EQ(hive->NumEnemyReleased(), 2);
}

}  // namespace
