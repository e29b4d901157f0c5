// The boss framework on a test boss: the death check with decoration parts, the
// 20-blast death sequence and the victory only at its end, a second death request
// ignored, the per-hit drop roll, parts and wrecks riding an animated slot, a slot
// name that matches nothing, and phases hung on part deaths.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "BossTestSupport.h"
#include "engine/core/ComponentType.h"
#include "engine/core/World.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "game/app/ComfortSettings.h"
#include "game/match/pickups/ItemObject.h"

namespace {

// What the test blast carries, so the blasts can be counted: each one fired goes live once
// (a pool may hold more instances than it has fired).
class BossTestBlastMarker : public engine::Behaviour {
public:
    static inline int fired = 0;
    void OnEnable() override { ++fired; }
};
QV_COMPONENT(BossTestBlastMarker, engine::Behaviour) {}

// A boss kind whose phases the tests hang themselves: each counts its starts, and the
// starts that got through a half-second wait.
class PhasedTestBoss : public game::Boss {
public:
    using Boss::OnFirstPartDeath;
    using Boss::OnPartDeath;
    using Boss::OnPartsDeath;
    static constexpr float OPEN_TIME = 0.5f;
    engine::Routine Open() {
        ++opened;
        co_await engine::WaitForSeconds(OPEN_TIME);
        ++openedFully;
    }
    engine::Routine Alarm() {
        ++alarms;
        co_return;
    }
    int opened = 0, openedFully = 0, alarms = 0;
};
QV_COMPONENT(PhasedTestBoss, game::Boss) {}

using Status = game::PlayController::Game_Status;
constexpr const char* TEST_BOSS = "templates/bosstest/boss";
constexpr const char* PHASED_BOSS = "templates/bosstest/phased";
// Entries of the test boss's MainParts.
constexpr int HULL = 0, PART1 = 1, PART2 = 2, PART3 = 3, ANTENNA = 4;

class BossTest : public boss_test::BossFixture {
protected:
    game::Boss* SpawnTestBoss() {
        game::Boss* boss = Spawn(TEST_BOSS);
        EXPECT_NE(boss, nullptr);
        Frame();  // started
        return boss;
    }
    void SetUp() override {
        boss_test::BossFixture::SetUp();
        BossTestBlastMarker::fired = 0;
    }
    static int Blasts() { return BossTestBlastMarker::fired; }
    bool Listed(const game::Boss* boss) const {
        for (const auto& e : play->ListEnemy)
            if (e.get() == boss) return true;
        return false;
    }
};

// -- The death check -----------------------------------------------------------------------

struct DeathCase {
    const char* name;
    std::vector<int> killed;
    bool dies;
};

class DeathCheck : public BossTest, public ::testing::WithParamInterface<DeathCase> {};

TEST_P(DeathCheck, OnlyPartsWithHitPointsKeepTheBossAlive) {
    game::Boss* boss = SpawnTestBoss();
    ASSERT_NE(boss, nullptr);
    for (int index : GetParam().killed) Kill(*boss, index);
    EXPECT_EQ(boss->IsDying(), GetParam().dies);
    EXPECT_EQ(boss->IsDead, GetParam().dies);
    // The decoration parts are still there, alive, whatever happened.
    EXPECT_NE(boss->Part(HULL), nullptr);
    EXPECT_NE(boss->Part(ANTENNA), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Parts, DeathCheck,
                         ::testing::Values(DeathCase{"none", {}, false}, DeathCase{"one", {PART1}, false},
                                           DeathCase{"allButOne", {PART1, PART3}, false},
                                           DeathCase{"allWithHitPoints", {PART1, PART2, PART3}, true},
                                           DeathCase{"inAnotherOrder", {PART3, PART2, PART1}, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(BossTest, TheKillIsCountedOnceAsABossKill) {
    game::Boss* boss = SpawnTestBoss();
    ASSERT_NE(boss, nullptr);
    for (int index : {PART1, PART2, PART3}) Kill(*boss, index);
    EXPECT_EQ(match().EnemyDestroy, 1);
    EXPECT_EQ(match().BossDestroy, 1);
    EXPECT_EQ(match().Score, static_cast<int>(boss->MaxHearth));
}

// -- The death sequence --------------------------------------------------------------------

TEST_F(BossTest, TwentyBlastsThenTheBossLeavesAndOnlyThenTheStageIsWon) {
    game::Boss* boss = SpawnTestBoss();
    ASSERT_NE(boss, nullptr);
    engine::Ref<game::Boss> alive(boss);
    play->LastWave = true;
    const engine::Vector3 where = boss->transform()->position();
    for (int index : {PART1, PART2, PART3}) Kill(*boss, index);
    EXPECT_FALSE(boss->IsShoot);

    int lastBlasts = 0;
    bool tinted = false;
    float seconds = 0;
    // The sequence runs while the boss is still listed: the match goes on, nothing is won yet.
    while (alive && seconds < 10.0f) {
        Frame();
        seconds += engine::Time::fixedDeltaTime;
        if (!alive) break;
        EXPECT_GE(Blasts(), lastBlasts);
        lastBlasts = Blasts();
        if (engine::Skeleton* s = boss->SkeletonBody->skeleton(); s && s->color.g < 0.75f) tinted = true;
        EXPECT_TRUE(Listed(boss));
        EXPECT_EQ(play->GameStatus, Status::PLAYING) << "won before the sequence ended";
        EXPECT_NEAR(boss->transform()->position().x, where.x, 1e-4f) << "a dying boss does not move";
        EXPECT_NEAR(boss->transform()->position().y, where.y, 1e-4f) << "a dying boss does not move";
    }
    Frame();  // the removal at the end of the frame
    EXPECT_FALSE(alive) << "the boss is removed at the end of its sequence";
    EXPECT_EQ(Blasts(), game::Boss::DEATH_BLASTS);
    EXPECT_TRUE(tinted) << "the skeleton flashes red with the blasts";
    // The whole sequence lies between 0.3 + 20 × 0.15 + 0.15 and 0.3 + 20 × 0.25 + 0.15 s.
    EXPECT_GE(seconds, 3.45f - 0.05f);
    EXPECT_LE(seconds, 5.45f + 0.05f);
    EXPECT_TRUE(play->ListEnemy.empty());
    EXPECT_EQ(play->GameStatus, Status::WAIT) << "the victory sequence starts";
}

TEST_F(BossTest, TheDeathsRedFlashesAreAsStrongAsTheFlashSettingLetsThemBe) {
    // The red of the flashes at each level; the blasts and their beat stay as they are.
    struct Row {
        game::EffectLevel level;
        float deepestGreen;
    };
    int plainFrames = -1;
    for (const Row& row : {Row{game::EffectLevel::ON, 0.5f}, Row{game::EffectLevel::REDUCED, 0.825f},
                           Row{game::EffectLevel::OFF, 1.0f}}) {
        SCOPED_TRACE(game::EffectLevelName(row.level));
        game::ComfortSettings::Current().Flash = row.level;
        play->GameStatus = Status::PLAYING;
        engine::Random::InitState(11);
        game::Boss* boss = SpawnTestBoss();
        ASSERT_NE(boss, nullptr);
        engine::Ref<game::Boss> alive(boss);
        const int blastsBefore = Blasts();
        for (int index : {PART1, PART2, PART3}) Kill(*boss, index);
        float deepest = 1.0f;
        int frames = 0;
        while (alive && frames < 600) {
            Frame();
            ++frames;
            if (!alive) break;
            if (const engine::Skeleton* s = boss->SkeletonBody->skeleton()) deepest = std::min(deepest, s->color.g);
        }
        EXPECT_FALSE(alive);
        EXPECT_NEAR(deepest, row.deepestGreen, 1e-3f);
        EXPECT_EQ(Blasts() - blastsBefore, game::Boss::DEATH_BLASTS);
        if (plainFrames < 0) plainFrames = frames;
        EXPECT_EQ(frames, plainFrames) << "the sequence lasts as long at every level";
    }
    game::ComfortSettings::Current() = {};
}

TEST_F(BossTest, ASecondDeathRequestDuringTheSequenceStartsNothing) {
    game::Boss* boss = SpawnTestBoss();
    ASSERT_NE(boss, nullptr);
    engine::Ref<game::Boss> alive(boss);
    for (int index : {PART1, PART2, PART3}) Kill(*boss, index);
    Seconds(1.0f);
    boss->Destruction();
    boss->CheckDie();
    boss->TakeDamage2(boss->CurrentHearth + 100.0f);  // the pooled path
    Seconds(1.0f);
    boss->Destruction();
    Seconds(8.0f);
    EXPECT_FALSE(alive);
    EXPECT_EQ(Blasts(), game::Boss::DEATH_BLASTS);
    EXPECT_EQ(match().EnemyDestroy, 1);
    EXPECT_EQ(match().BossDestroy, 1);
}

TEST_F(BossTest, APoolEmptiedThroughThePartsKillsTheBossOnceToo) {
    game::Boss* boss = SpawnTestBoss();
    ASSERT_NE(boss, nullptr);
    // Damage through the parts down to 0.05 empties the pool (its threshold is 0.1).
    boss->TakeDamage2(boss->MaxHearth - 0.05f);
    EXPECT_TRUE(boss->IsDying());
    Kill(*boss, PART1);
    Seconds(8.0f);
    EXPECT_EQ(Blasts(), game::Boss::DEATH_BLASTS);
    EXPECT_EQ(match().BossDestroy, 1);
}

// -- Drops on hits ---------------------------------------------------------------------------

struct DropCase {
    const char* name;
    float rate;
    bool dying;
    int hits;
    int drops;
};

class HitDrops : public BossTest, public ::testing::WithParamInterface<DropCase> {};

TEST_P(HitDrops, EveryHitRollsTheDamagedDropRate) {
    const DropCase& c = GetParam();
    game::Boss* boss = SpawnTestBoss();
    ASSERT_NE(boss, nullptr);
    game::MainPart* part = boss->Part(PART2);
    ASSERT_NE(part, nullptr);
    part->CurrentHearth = part->MaxHearth = 1e6f;  // many hits, never a death
    boss->CharacterInfo.DamagedDropRate = c.rate;
    if (c.dying) {
        Kill(*boss, PART1);
        Kill(*boss, PART3);
        boss->Destruction();
    }
    play->ListItem.clear();
    for (int i = 0; i < c.hits; ++i) part->OnHit(1.0f, false);
    EXPECT_EQ(static_cast<int>(play->ListItem.size()), c.drops);
}

INSTANTIATE_TEST_SUITE_P(Rates, HitDrops,
                         ::testing::Values(DropCase{"rateZeroNeverDrops", 0, false, 200, 0},
                                           DropCase{"rateHundredAlwaysDrops", 100, false, 12, 12},
                                           DropCase{"aDyingBossDropsNoMore", 100, true, 12, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

// -- Phases hung on part deaths ---------------------------------------------------------------

class PhaseTest : public BossTest {
protected:
    PhasedTestBoss* SpawnPhasedBoss() {
        auto* boss = Spawn<PhasedTestBoss>(PHASED_BOSS);
        EXPECT_NE(boss, nullptr);
        Frame();
        return boss;
    }
};

struct PhaseCase {
    const char* name;
    std::vector<int> killedBefore;  // before the phase is hung on parts 1 and 2
    std::vector<int> killedAfter;
    int opened;
};

class PartsDeathPhase : public PhaseTest, public ::testing::WithParamInterface<PhaseCase> {};

TEST_P(PartsDeathPhase, StartsOnceAtTheDeathThatLeavesNoneOfItsPartsAlive) {
    PhasedTestBoss* boss = SpawnPhasedBoss();
    ASSERT_NE(boss, nullptr);
    for (int index : GetParam().killedBefore) Kill(*boss, index);
    boss->OnPartsDeath({PART1, PART2}, &PhasedTestBoss::Open);
    for (int index : GetParam().killedAfter) Kill(*boss, index);
    EXPECT_EQ(boss->opened, GetParam().opened);
    Seconds(PhasedTestBoss::OPEN_TIME + 0.1f);
    EXPECT_EQ(boss->openedFully, GetParam().opened) << "the phase runs on as the boss's routine";
    EXPECT_FALSE(boss->IsDying());
}

INSTANTIATE_TEST_SUITE_P(Kills, PartsDeathPhase,
                         ::testing::Values(PhaseCase{"none", {}, {}, 0}, PhaseCase{"oneOfThem", {}, {PART1}, 0},
                                           PhaseCase{"anotherPart", {}, {PART3}, 0},
                                           PhaseCase{"both", {}, {PART1, PART2}, 1},
                                           PhaseCase{"bothTheOtherWay", {}, {PART2, PART1}, 1},
                                           PhaseCase{"oneGoneBefore", {PART1}, {PART2}, 1},
                                           PhaseCase{"bothGoneBefore", {PART1, PART2}, {}, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

class FirstPartDeathPhase : public PhaseTest, public ::testing::WithParamInterface<PhaseCase> {};

TEST_P(FirstPartDeathPhase, StartsOnceAtTheFirstDeathAmongItsParts) {
    PhasedTestBoss* boss = SpawnPhasedBoss();
    ASSERT_NE(boss, nullptr);
    for (int index : GetParam().killedBefore) Kill(*boss, index);
    boss->OnFirstPartDeath({PART1, PART2}, &PhasedTestBoss::Open);
    for (int index : GetParam().killedAfter) Kill(*boss, index);
    EXPECT_EQ(boss->opened, GetParam().opened);
    Seconds(PhasedTestBoss::OPEN_TIME + 0.1f);
    EXPECT_EQ(boss->openedFully, GetParam().opened) << "the phase runs on as the boss's routine";
    EXPECT_FALSE(boss->IsDying());
}

INSTANTIATE_TEST_SUITE_P(Kills, FirstPartDeathPhase,
                         ::testing::Values(PhaseCase{"none", {}, {}, 0}, PhaseCase{"oneOfThem", {}, {PART1}, 1},
                                           PhaseCase{"theOther", {}, {PART2}, 1},
                                           PhaseCase{"anotherPart", {}, {PART3}, 0},
                                           PhaseCase{"bothInOneFrame", {}, {PART1, PART2}, 1},
                                           PhaseCase{"bothTheOtherWay", {}, {PART2, PART1}, 1},
                                           PhaseCase{"oneGoneBeforeDoesNotCount", {PART1}, {PART2}, 1},
                                           PhaseCase{"bothGoneBefore", {PART1, PART2}, {}, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhaseTest, SeveralPhasesAndTheCallbackAPartHadAllRunAtItsDeath) {
    PhasedTestBoss* boss = SpawnPhasedBoss();
    ASSERT_NE(boss, nullptr);
    int earlier = 0;
    boss->Part(PART1)->DeadCallBack = [&earlier] { ++earlier; };
    boss->OnPartDeath(PART1, &PhasedTestBoss::Open);
    boss->OnPartDeath(PART1, &PhasedTestBoss::Alarm);
    Kill(*boss, PART1);
    EXPECT_EQ(earlier, 1);
    EXPECT_EQ(boss->opened, 1);
    EXPECT_EQ(boss->alarms, 1);
}

TEST_F(PhaseTest, APhaseStopsWithTheBossAndNoneStartsOnceItIsDead) {
    PhasedTestBoss* boss = SpawnPhasedBoss();
    ASSERT_NE(boss, nullptr);
    // The last part's death starts its phase, then kills the boss, whose death stops the phase.
    boss->OnPartDeath(PART3, &PhasedTestBoss::Open);
    for (int index : {PART1, PART2, PART3}) Kill(*boss, index);
    EXPECT_TRUE(boss->IsDying());
    EXPECT_EQ(boss->opened, 1);
    Seconds(PhasedTestBoss::OPEN_TIME + 0.1f);
    EXPECT_EQ(boss->openedFully, 0);

    // A boss killed through its pool while its parts live: a later part death starts nothing.
    PhasedTestBoss* other = SpawnPhasedBoss();
    ASSERT_NE(other, nullptr);
    other->OnPartDeath(PART1, &PhasedTestBoss::Alarm);
    other->TakeDamage2(other->MaxHearth);
    ASSERT_TRUE(other->IsDying());
    Kill(*other, PART1);
    EXPECT_EQ(other->alarms, 0);
}

// -- Riding the skeleton ----------------------------------------------------------------------

TEST_F(BossTest, PartsAndTheirWrecksRideTheirSlotsThroughTheAnimation) {
    game::Boss* boss = SpawnTestBoss();
    ASSERT_NE(boss, nullptr);
    ASSERT_EQ(boss->GunsSlot.size(), 3u);
    ASSERT_NE(boss->GunsSlot[0], nullptr);
    ASSERT_NE(boss->GunsSlot[1], nullptr);
    EXPECT_EQ(boss->GunsSlot[2], nullptr) << "no slot has that name";

    const engine::SkeletonAnimation* body = boss->SkeletonBody.get();
    const engine::Bone& bone = boss->GunsSlot[0]->bone();
    const auto onBone = [&](const engine::GameObject* object) {
        const engine::Vector3 b = body->BoneWorldPosition(bone), p = object->transform()->position();
        return std::hypot(b.x - p.x, b.y - p.y) < 1e-3f;
    };
    game::MainPart* part1 = boss->Part(PART1);
    ASSERT_NE(part1, nullptr);
    const float x0 = part1->transform()->position().x;
    Seconds(1.0f);  // the bone swings from x -1 to 1
    EXPECT_TRUE(onBone(part1->gameObject()));
    EXPECT_GT(part1->transform()->position().x, x0 + 1.5f) << "the part moves with its slot";

    engine::Ref<engine::GameObject> wreck = part1->DeadBody;
    Kill(*boss, PART1);
    Frame();
    ASSERT_TRUE(wreck);
    EXPECT_TRUE(wreck->activeSelf());
    const float wreckX = wreck->transform()->position().x;
    EXPECT_TRUE(onBone(wreck.get()));
    Seconds(0.7f);  // the bone swings back
    EXPECT_TRUE(onBone(wreck.get()));
    EXPECT_LT(wreck->transform()->position().x, wreckX - 0.5f) << "the wreck follows the animation";

    // The part on a slot name that matches nothing stays where the template put it.
    const game::MainPart* part3 = boss->Part(PART3);
    ASSERT_NE(part3, nullptr);
    EXPECT_NEAR(part3->transform()->localPosition().x, 0.5f, 1e-4f);
    EXPECT_NEAR(part3->transform()->localPosition().y, 0.7f, 1e-4f);
}

TEST_F(BossTest, WrecksKeepRidingTheTintedSkeletonWhileTheBossDies) {
    game::Boss* boss = SpawnTestBoss();
    ASSERT_NE(boss, nullptr);
    engine::Ref<engine::GameObject> wreck = boss->Part(PART1)->DeadBody;
    for (int index : {PART1, PART2, PART3}) Kill(*boss, index);
    Seconds(0.3f);
    ASSERT_TRUE(wreck);
    const float x = wreck->transform()->position().x;
    Seconds(0.6f);
    EXPECT_GT(wreck->transform()->position().x - x, 0.8f);
}

}  // namespace
