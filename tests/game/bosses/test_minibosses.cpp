// The four mini-bosses on their real templates: each one's entrance and reveal order
// (MiniBoss1's two-step show tied to the attack animation, MiniBoss2's second stage after
// both front turrets, MiniBoss3's and MiniBoss4's untouchable, silent entrances, the
// Watcher's wandering eyes and their lines), their deaths as bosses, and the content
// itself (templates load, slots exist, the stages send the first one on a path without a
// warning).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BossTestSupport.h"
#include "engine/assets/AssetCheck.h"
#include "engine/core/World.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/LineRenderer.h"
#include "engine/skeleton/AnimationState.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "game/app/VornPool.h"
#include "game/bosses/MiniBoss1.h"
#include "game/bosses/MiniBoss2.h"
#include "game/bosses/MiniBoss3.h"
#include "game/bosses/MiniBoss4.h"
#include "game/combat/projectiles/Bullet.h"
#include "game/combat/weapons/CharacterShooting.h"
#include "game/match/paths/WaveLine.h"
#include "game/match/waves/LevelController.h"

namespace {

using Status = game::PlayController::Game_Status;

bool ColliderOn(const game::MainPart* part) {
    const engine::Collider2D* c = part ? part->OwnCollider.get() : nullptr;
    return c && c->enabled();
}

bool Shown(const game::MainPart* part) { return part && part->gameObject()->activeSelf(); }

float Scale(const game::MainPart* part) { return part ? part->transform()->localScale().x : -1.0f; }

/// Which of `ids` are shown, as a string of 0 and 1 (readable in a failure).
std::string ShownParts(const game::Boss& boss, std::initializer_list<int> ids) {
    std::string s;
    for (int id : ids) s += Shown(boss.Part(id)) ? '1' : '0';
    return s;
}

std::string Playing(const game::Boss& boss) {
    const engine::SkeletonAnimation* body = boss.SkeletonBody.get();
    const engine::TrackEntry* entry = body && body->valid() ? body->state()->GetCurrent(0) : nullptr;
    return entry ? entry->animation().name() : "";
}

const char* const MINI_BOSSES[] = {"templates/bosses/miniboss1", "templates/bosses/miniboss2",
                                   "templates/bosses/miniboss3", "templates/bosses/miniboss4"};

// -- Content ---------------------------------------------------------------------------------

class MiniBossContent : public boss_test::BossFixture {};

TEST_F(MiniBossContent, EveryMiniBossLoadsAsABossAndRidesSlotsItsSkeletonHas) {
    for (const char* path : MINI_BOSSES) {
        SCOPED_TRACE(path);
        for (const auto& p : engine::Resources::Current()->CheckTemplate(path)) ADD_FAILURE() << p.Message();
        game::Boss* boss = Spawn(path);
        ASSERT_NE(boss, nullptr);
        Frame();
        ASSERT_EQ(boss->GunsSlot.size(), boss->GunsSlotName.size());
        for (size_t k = 0; k < boss->GunsSlot.size(); ++k)
            EXPECT_NE(boss->GunsSlot[k], nullptr) << boss->GunsSlotName[k];
        EXPECT_TRUE(boss->ExploEffect);
        EXPECT_EQ(boss->CharacterInfo.CharacterType, game::CharacterType::ENEMY_BOSS);
        EXPECT_EQ(boss->MainParts[0]->MaxHearth, 0.0f) << "the body is decoration";
        for (size_t i = 1; i < boss->MainParts.size(); ++i) {
            const game::MainPart* part = boss->MainParts[i].get();
            ASSERT_NE(part, nullptr) << i;
            EXPECT_GT(part->MaxHearth, 0.0f) << i;
            EXPECT_TRUE(part->CharacterShooting) << "every part fires: " << i;
            EXPECT_TRUE(part->DeadBody) << i;
        }
        engine::Destroy(boss->gameObject());
        play->ListEnemy.clear();
        Frame();
    }
}

TEST_F(MiniBossContent, TheStagesSendEachMiniBossAloneOnAPathWithoutTheBossWarning) {
    std::vector<std::string> sent;
    for (const char* path : {"stages/stage1", "stages/stage2", "stages/stage3"}) {
        const engine::GameObject* stage = Template(path);
        ASSERT_NE(stage, nullptr) << path;
        const auto* level = stage->GetComponentInChildren<game::LevelController>(true);
        ASSERT_NE(level, nullptr);
        for (size_t i = 0; i + 1 < level->enemyWaves.size(); ++i) {
            const game::EnemyWaves& wave = level->enemyWaves[i];
            const engine::GameObject* e = wave.EnemyTemplate.get();
            const game::Boss* boss = e ? e->GetComponent<game::Boss>() : nullptr;
            if (!boss) continue;
            SCOPED_TRACE(std::string(path) + " wave " + std::to_string(i));
            sent.push_back(boss->type().name);
            EXPECT_EQ(wave.NumberOfEnemy, 1);
            ASSERT_TRUE(wave.TempWave);
            const auto* line = wave.TempWave->GetComponent<game::WaveLine>();
            ASSERT_NE(line, nullptr);
            EXPECT_FALSE(line->IsBoss) << "a mini-boss comes without the boss warning";
            EXPECT_TRUE(line->Loop) << "it stays until it is shot down";
        }
    }
    EXPECT_EQ(sent, (std::vector<std::string>{"MiniBoss1"})) << "the others wait for later stages";
}

// -- Deaths --------------------------------------------------------------------------------------

class MiniBossDeaths : public boss_test::BossFixture, public ::testing::WithParamInterface<const char*> {};

TEST_P(MiniBossDeaths, FallOnlyWithTheirLastPartAndCountAsABossAfterTheBlasts) {
    game::Boss* boss = Spawn(GetParam());
    ASSERT_NE(boss, nullptr);
    const engine::Ref<game::Boss> handle(boss);
    Frame();
    Seconds(3.1f);  // every entrance is over
    // Parts are shot down in order as they are shown; the last one ends the fight.
    for (size_t id = 1; id < boss->MainParts.size(); ++id) {
        SCOPED_TRACE(id);
        ASSERT_TRUE(FramesUntil([&] { return Shown(boss->Part(static_cast<int>(id))); }, 240));
        Seconds(0.35f);  // grown in
        EXPECT_FALSE(boss->IsDying());
        Kill(*boss, static_cast<int>(id));
    }
    EXPECT_TRUE(boss->IsDying());
    EXPECT_EQ(match().BossDestroy, 1);
    EXPECT_EQ(match().EnemyDestroy, 1);
    EXPECT_EQ(play->ListEnemy.size(), 1u) << "it leaves the list only at the end of its blasts";
    Seconds(5.6f);
    EXPECT_FALSE(handle) << "gone after the 20 blasts";
    EXPECT_TRUE(play->ListEnemy.empty() || !play->ListEnemy.front());
    EXPECT_EQ(match().BossDestroy, 1) << "counted once";
}

INSTANTIATE_TEST_SUITE_P(Kinds, MiniBossDeaths, ::testing::ValuesIn(MINI_BOSSES), [](const auto& info) {
    const std::string p = info.param;
    return p.substr(p.rfind('/') + 1);
});

// -- MiniBoss1 -------------------------------------------------------------------------------------

class MiniBoss1Test : public boss_test::BossFixture {
protected:
    void SetUp() override {
        BossFixture::SetUp();
        boss = Spawn<game::MiniBoss1>("templates/bosses/miniboss1");
        ASSERT_NE(boss, nullptr);
        Frame();
    }
    game::CharacterShooting* Weapon(int id) { return boss->Part(id)->CharacterShooting.get(); }
    game::MiniBoss1* boss = nullptr;
};

TEST_F(MiniBoss1Test, ShowsItsFistsThenItsPodsWithoutRestartingTheirGuns) {
    EXPECT_TRUE(boss->IsShoot) << "fire is not held";
    EXPECT_EQ(ShownParts(*boss, {1, 2, 3, 4}), "0000");
    for (int id = 1; id <= 4; ++id) EXPECT_EQ(Scale(boss->Part(id)), 0.0f) << id;
    Seconds(game::MiniBoss1::ARMS_DELAY - 0.1f);
    EXPECT_EQ(ShownParts(*boss, {1, 2, 3, 4}), "0000");
    Seconds(0.15f);
    EXPECT_EQ(ShownParts(*boss, {1, 2, 3, 4}), "0011") << "the fist cannons first";
    // Part 3's volley was due while it was hidden: shown, it fires at once rather than
    // waiting the DelayShooting a restart would give it.
    EXPECT_NEAR(Weapon(3)->_nextFire, game::MiniBoss1::ARMS_DELAY + Weapon(3)->GetFireRate(), 0.1f);
    Seconds(game::Boss::APPEAR_TIME);
    EXPECT_FLOAT_EQ(Scale(boss->Part(3)), 1.0f);
    Seconds(game::MiniBoss1::PODS_DELAY - game::Boss::APPEAR_TIME);
    EXPECT_EQ(ShownParts(*boss, {1, 2, 3, 4}), "1111") << "then the pods";
}

TEST_F(MiniBoss1Test, EachFistVolleyPlaysTheAttackOnceThenTheIdleLoop) {
    EXPECT_EQ(Playing(*boss), "taunt");
    const float length = boss->SkeletonBody->state()->data().FindAnimation("fire")->duration();
    Seconds(game::MiniBoss1::ARMS_DELAY + 0.1f);
    // The fists are out; from here their volleys come when the test says.
    Weapon(3)->_nextFire = Weapon(4)->_nextFire = 1e6f;
    Seconds(length + 0.1f);
    ASSERT_EQ(Playing(*boss), "taunt");

    Weapon(3)->_nextFire = engine::Time::time + 0.2f;  // part 3's next volley
    Seconds(0.25f);
    EXPECT_EQ(Playing(*boss), "fire");
    EXPECT_FALSE(boss->SkeletonBody->state()->GetCurrent(0)->loop);
    Weapon(3)->_nextFire = 1e6f;
    Seconds(length);
    EXPECT_EQ(Playing(*boss), "taunt");
    EXPECT_TRUE(boss->SkeletonBody->state()->GetCurrent(0)->loop);

    // A volley in the middle of the attack starts it again; only the last one returns.
    Weapon(4)->ShootCallBack();
    Seconds(length * 0.6f);
    Weapon(3)->ShootCallBack();
    Seconds(length * 0.6f);
    EXPECT_EQ(Playing(*boss), "fire");
    Seconds(length * 0.5f);
    EXPECT_EQ(Playing(*boss), "taunt");
}

TEST_F(MiniBoss1Test, AMatchThatEndedKeepsTheAttacksLastPose) {
    Weapon(3)->ShootCallBack();
    play->GameStatus = Status::GAMEOVER;
    Seconds(boss->SkeletonBody->state()->GetCurrent(0)->animation().duration() + 0.2f);
    EXPECT_EQ(Playing(*boss), "fire");
}

// -- MiniBoss2 -------------------------------------------------------------------------------------

class MiniBoss2Test : public boss_test::BossFixture, public ::testing::WithParamInterface<std::pair<int, int>> {
protected:
    void SetUp() override {
        BossFixture::SetUp();
        boss = Spawn<game::MiniBoss2>("templates/bosses/miniboss2");
        ASSERT_NE(boss, nullptr);
        Frame();
    }
    game::MiniBoss2* boss = nullptr;
};

TEST_F(MiniBoss2Test, RevealsItsFrontTurretsThenItsWingtips) {
    EXPECT_TRUE(boss->IsShoot);
    EXPECT_EQ(ShownParts(*boss, {1, 2, 3, 4, 5, 6}), "000000");
    Seconds(game::MiniBoss2::ENTRANCE_TIME - 0.1f);
    EXPECT_EQ(ShownParts(*boss, {1, 2, 3, 4, 5, 6}), "000000");
    Seconds(0.15f);
    EXPECT_EQ(ShownParts(*boss, {1, 2, 3, 4, 5, 6}), "001100");
    // A reveal restarts the gun: its next volley DelayShooting after the reveal.
    const game::CharacterShooting* w = boss->Part(4)->CharacterShooting.get();
    ASSERT_GT(w->DelayShooting, 0.2f);
    EXPECT_NEAR(w->_nextFire, game::MiniBoss2::ENTRANCE_TIME + w->DelayShooting, 0.05f);
    Seconds(game::MiniBoss2::PAIR_DELAY);
    EXPECT_EQ(ShownParts(*boss, {1, 2, 3, 4, 5, 6}), "111100");
    Seconds(10.0f);
    EXPECT_EQ(ShownParts(*boss, {1, 2, 3, 4, 5, 6}), "111100") << "the hatches wait for the turrets";
}

TEST_P(MiniBoss2Test, RaisesItsHatchBatteriesOnceBothFrontTurretsFellInEitherOrder) {
    const auto [first, second] = GetParam();
    Seconds(game::MiniBoss2::ENTRANCE_TIME + game::MiniBoss2::PAIR_DELAY + 0.4f);
    Kill(*boss, first);
    Seconds(game::MiniBoss2::SECOND_STAGE_DELAY + 0.5f);
    EXPECT_EQ(ShownParts(*boss, {5, 6}), "00") << "one turret is still up";
    Kill(*boss, second);
    Seconds(game::MiniBoss2::SECOND_STAGE_DELAY - 0.1f);
    EXPECT_EQ(ShownParts(*boss, {5, 6}), "00");
    Seconds(0.15f);
    EXPECT_EQ(ShownParts(*boss, {5, 6}), "11");
    Seconds(game::Boss::APPEAR_TIME);
    for (int id : {5, 6}) EXPECT_FLOAT_EQ(Scale(boss->Part(id)), 1.0f) << id;
    EXPECT_FALSE(boss->IsDying());
}

INSTANTIATE_TEST_SUITE_P(Orders, MiniBoss2Test, ::testing::Values(std::pair{3, 4}, std::pair{4, 3}),
                         [](const auto& info) { return "part" + std::to_string(info.param.first) + "First"; });

// -- MiniBoss3 and MiniBoss4: untouchable entrances --------------------------------------------

struct EntranceCase {
    const char* name;
    const char* path;
    float time;
    std::vector<int> sealed;  // parts without a collider during the entrance
    std::vector<int> open;    // parts that can be hit from the start
};

class SilentEntrances : public boss_test::BossFixture, public ::testing::WithParamInterface<EntranceCase> {};

TEST_P(SilentEntrances, HoldFireAndLetShotsThroughUntilTheyEnd) {
    const EntranceCase& c = GetParam();
    game::Boss* boss = Spawn(c.path);
    ASSERT_NE(boss, nullptr);
    Frame();
    for (int id = 1; id < static_cast<int>(boss->MainParts.size()); ++id) EXPECT_TRUE(Shown(boss->Part(id))) << id;
    Seconds(c.time - 0.1f);
    EXPECT_FALSE(boss->IsShoot);
    for (int id : c.sealed) EXPECT_FALSE(ColliderOn(boss->Part(id))) << id;
    for (int id : c.open) EXPECT_TRUE(ColliderOn(boss->Part(id))) << id;
    Seconds(0.15f);
    EXPECT_TRUE(boss->IsShoot);
    for (int id : c.sealed) EXPECT_TRUE(ColliderOn(boss->Part(id))) << id;
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, SilentEntrances,
    ::testing::Values(
        EntranceCase{"miniboss3", "templates/bosses/miniboss3", game::MiniBoss3::ENTRANCE_TIME, {1, 2, 3}, {}},
        EntranceCase{"miniboss4", "templates/bosses/miniboss4", game::MiniBoss4::ENTRANCE_TIME, {2, 3}, {1}}),
    [](const auto& info) { return std::string(info.param.name); });

class MiniBoss3Shots : public boss_test::BossFixture {};

TEST_F(MiniBoss3Shots, TheGunsTakeNoShotDuringTheEntrance) {
    auto* boss = Spawn<game::MiniBoss3>("templates/bosses/miniboss3");
    ASSERT_NE(boss, nullptr);
    Frame();
    // A player shot flying up through the centre cannon.
    auto* gun = engine::GameObject::Create("Gun")->AddComponent<game::MainPart>();
    gun->PartInfo.EnemyTarget = game::IngameType::ENEMY;
    gun->PartInfo.Damage = 50;
    gun->PartInfo.BulletSpeed = 8;
    gun->PartInfo.BulletMaxSpeed = 8;
    auto fire = [&] {
        engine::GameObject* go = game::VornPool::Spawn(
            Template("templates/projectiles/bullet"), boss->Part(1)->transform()->position() - engine::Vector3{0, 2, 0},
            engine::Quaternion::identity);
        go->GetComponent<game::Bullet>()->SetInfo(gun);
    };
    const float hp = boss->Part(1)->CurrentHearth;
    fire();
    Seconds(0.6f);
    EXPECT_FLOAT_EQ(boss->Part(1)->CurrentHearth, hp) << "the shot passed through";
    Seconds(game::MiniBoss3::ENTRANCE_TIME);
    fire();
    Seconds(0.6f);
    EXPECT_LT(boss->Part(1)->CurrentHearth, hp);
}

// -- MiniBoss4's eyes ----------------------------------------------------------------------------

class MiniBoss4Test : public boss_test::BossFixture {
protected:
    void SetUp() override {
        BossFixture::SetUp();
        boss = Spawn<game::MiniBoss4>("templates/bosses/miniboss4");
        ASSERT_NE(boss, nullptr);
        Frame();
    }
    static bool Visible(const engine::LineRenderer* line) { return line && line->gameObject()->activeInHierarchy(); }
    game::MiniBoss4* boss = nullptr;
};

TEST_F(MiniBoss4Test, EachEyeWandersInItsOwnBoxBelowTheBody) {
    std::vector<engine::Vector3> left, right;
    for (int step = 0; step < 40; ++step) {
        Seconds(0.25f);
        left.push_back(boss->Part(2)->transform()->localPosition());
        right.push_back(boss->Part(3)->transform()->localPosition());
    }
    const engine::Vector2 lo = game::MiniBoss4::WANDER_MIN, hi = game::MiniBoss4::WANDER_MAX;
    int moves = 0;
    for (size_t i = 4; i < left.size(); ++i) {  // the first glide starts from the resting place
        EXPECT_GE(left[i].x, lo.x - 1e-3f);
        EXPECT_LE(left[i].x, hi.x + 1e-3f);
        EXPECT_GE(right[i].x, -hi.x - 1e-3f);
        EXPECT_LE(right[i].x, -lo.x + 1e-3f);
        for (const auto& p : {left[i], right[i]}) {
            EXPECT_GE(p.y, lo.y - 1e-3f);
            EXPECT_LE(p.y, hi.y + 1e-3f);
        }
        if (engine::Vector2::Distance(left[i], left[i - 1]) > 1e-3f) ++moves;
    }
    EXPECT_GT(moves, 8) << "it keeps wandering";
    EXPECT_LT(moves, 30) << "and rests between glides";
}

TEST_F(MiniBoss4Test, TheLinesTieEachEyeToItsSocketAndGoWithIt) {
    Seconds(game::MiniBoss4::ENTRANCE_TIME + 0.1f);
    const engine::LineRenderer* l = boss->LineL.get();
    const engine::LineRenderer* r = boss->LineR.get();
    ASSERT_TRUE(l && boss->LineL2 && r && boss->LineR2);
    ASSERT_EQ(l->positionCount(), 2);
    EXPECT_NEAR(engine::Vector2::Distance(l->GetPosition(0), boss->EyeConnect1->position()), 0.0f, 1e-4f);
    EXPECT_NEAR(engine::Vector2::Distance(l->GetPosition(1), boss->Part(2)->AliveBody->transform()->position()), 0.0f,
                0.1f);
    EXPECT_NEAR(engine::Vector2::Distance(boss->LineL2->GetPosition(0), l->GetPosition(1)), 0.0f, 1e-4f)
        << "the second line runs back";
    EXPECT_NEAR(l->textureScale.x, l->length() / boss->_textureLengthScale, 0.1f);

    Kill(*boss, 2);
    const float scrolled = r->textureOffset.x;
    Seconds(1.0f);
    EXPECT_FALSE(Visible(l));
    EXPECT_FALSE(Visible(boss->LineL2.get()));
    EXPECT_TRUE(Visible(r));
    EXPECT_TRUE(Visible(boss->LineR2.get()));
    EXPECT_NEAR(r->textureOffset.x - scrolled, -boss->_textureScrollSpeed * 1.0f, 0.02f)
        << "the right pair keeps scrolling toward the body";
    EXPECT_NEAR(engine::Vector2::Distance(r->GetPosition(1), boss->Part(3)->AliveBody->transform()->position()), 0.0f,
                0.1f);
}

}  // namespace
