// The boss kinds on their real templates: Boss1's sealed core and its second stage,
// Boss3Stage0's held fire, reveals, warning line and scripted laser; and the boss
// content itself (every boss template loads, every named slot exists, every stage ends
// on a boss wave, the refit variant builds exactly the full refit it replaced).
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "BossTestSupport.h"
#include "engine/assets/AssetCheck.h"
#include "engine/core/World.h"
#include "engine/physics/Collider2D.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "game/app/TextData.h"
#include "game/bosses/Boss1.h"
#include "game/bosses/Boss3Stage0.h"
#include "game/combat/weapons/CharacterShooting.h"
#include "game/match/paths/WaveLine.h"
#include "game/match/waves/LevelController.h"
#include "support/TreeDifferences.h"

namespace {

using Status = game::PlayController::Game_Status;

// A missing part or a part without a collider reads as false, the same as a disabled collider.
bool ColliderOn(const game::MainPart* part) {
    const engine::Collider2D* c = part ? part->OwnCollider.get() : nullptr;
    return c && c->enabled();
}

// Reads the part's own active flag; a missing part counts as not shown.
bool Shown(const game::MainPart* part) { return part && part->gameObject()->activeSelf(); }

// The x scale stands for the whole scale. A missing part gives -1, which matches neither the 0 of
// a hidden part nor the 1 of a fully grown one, so the scale checks fail on it.
float Scale(const game::MainPart* part) { return part ? part->transform()->localScale().x : -1.0f; }

// Gives the game time at which the part's weapon fires next, or -1 when the part or its weapon is
// missing. A check that this time lies ahead of the clock therefore fails when there is no weapon.
float NextVolley(const game::MainPart* part) {
    const game::CharacterShooting* w = part ? part->CharacterShooting.get() : nullptr;
    return w ? w->_nextFire : -1.0f;
}

// -- Content ---------------------------------------------------------------------------------

class BossContent : public boss_test::BossFixture {};

TEST_F(BossContent, EveryBossTemplateLoadsAndRidesSlotsItsSkeletonHas) {
    // Each problem found is added as a non-fatal failure, so one run reports them all and still
    // goes on to the spawn checks.
    for (const auto& p : engine::CheckTemplates(*engine::Resources::Current(), "templates/bosses"))
        ADD_FAILURE() << p.Message();
    for (const std::string path :
         {"templates/bosses/boss1", "templates/bosses/boss1_fury", "templates/bosses/boss3stage0"}) {
        SCOPED_TRACE(path);
        game::Boss* boss = Spawn(path);
        ASSERT_NE(boss, nullptr);
        // The boss starts in this frame, so its slots can be checked only after it.
        Frame();
        // Fatal on a mismatch, because the loop below uses one index for both lists.
        ASSERT_EQ(boss->GunsSlot.size(), boss->GunsSlotName.size());
        EXPECT_EQ(boss->MainParts.size(), boss->GunsSlotName.size() + 1) << "one part per slot, and the body";
        for (size_t k = 0; k < boss->GunsSlot.size(); ++k)
            EXPECT_NE(boss->GunsSlot[k], nullptr) << boss->GunsSlotName[k];
        EXPECT_TRUE(boss->ExploEffect);
        EXPECT_TRUE(boss->IsBoss());
        EXPECT_EQ(boss->CharacterInfo.CharacterType, game::CharacterType::ENEMY_BOSS);
        // Destruction takes effect at the end of a frame, hence the Frame() below. The match's
        // list is emptied by hand, so the next template starts without the previous boss.
        engine::Destroy(boss->gameObject());
        play->ListEnemy.clear();
        Frame();
    }
}

TEST_F(BossContent, EveryStageAndTheTutorialEndOnABossWaveOnABossPath) {
    const std::vector<std::pair<std::string, std::string>> stages = {{"stages/stage1", "Boss1"},
                                                                     {"stages/stage2", "Boss1"},
                                                                     {"stages/stage3", "Boss1"},
                                                                     {"stages/tutorial", "Boss3Stage0"}};
    for (const auto& [path, kind] : stages) {
        SCOPED_TRACE(path);
        const engine::GameObject* stage = Template(path);
        ASSERT_NE(stage, nullptr);
        const auto* level = stage->GetComponentInChildren<game::LevelController>(true);
        ASSERT_NE(level, nullptr);
        ASSERT_FALSE(level->enemyWaves.empty());
        const game::EnemyWaves& last = level->enemyWaves.back();
        EXPECT_EQ(last.NumberOfEnemy, 1);
        EXPECT_GT(last.TimeWait, 0) << "a boss wave without delay would get no warning";
        ASSERT_TRUE(last.TempWave);
        const auto* line = last.TempWave->GetComponent<game::WaveLine>();
        ASSERT_NE(line, nullptr);
        EXPECT_TRUE(line->IsBoss);
        ASSERT_TRUE(last.EnemyTemplate);
        const auto* boss = last.EnemyTemplate->GetComponent<game::Boss>();
        ASSERT_NE(boss, nullptr);
        EXPECT_EQ(boss->type().name, kind);
        // Only the last wave brings a boss (mini-bosses come earlier, without the warning).
        for (size_t i = 0; i + 1 < level->enemyWaves.size(); ++i) {
            const engine::GameObject* e = level->enemyWaves[i].EnemyTemplate.get();
            const game::Boss* early = e ? e->GetComponent<game::Boss>() : nullptr;
            EXPECT_TRUE(!early || early->type().name.rfind("MiniBoss", 0) == 0) << "wave " << i;
        }
    }
}

TEST_F(BossContent, TheRefitVariantBuildsExactlyTheFullRefitItReplaced) {
    // The refit as it was written out whole before it became a variant of Boss1 (a fixture).
    const engine::GameObject* variant = Template("templates/bosses/boss1_fury");
    const engine::GameObject* full = Template("templates/bossvariants/boss1_fury_full");
    const engine::GameObject* boss1 = Template("templates/bosses/boss1");
    ASSERT_NE(variant, nullptr);
    ASSERT_NE(full, nullptr);
    ASSERT_NE(boss1, nullptr);
    // Copies under an inactive holder: the trees as instantiated, before any hook runs on them.
    engine::GameObject* holder = engine::GameObject::Create("Holder");
    holder->SetActive(false);
    const engine::GameObject* a = engine::Instantiate(variant, holder->transform());
    const engine::GameObject* b = engine::Instantiate(full, holder->transform());
    EXPECT_EQ(test_support::TreeDifferences(a, b), std::vector<std::string>{});
    // The comparison sees what makes it a refit: its weapons and hit points differ from Boss1's.
    const std::vector<std::string> refit =
        test_support::TreeDifferences(engine::Instantiate(boss1, holder->transform()), a);
    EXPECT_NE(std::find(refit.begin(), refit.end(), "Turret: MainPart.PartInfo.Hp: 1300 vs 820"), refit.end())
        << ::testing::PrintToString(refit);
    EXPECT_NE(std::find(refit.begin(), refit.end(), "Core/Weapon: SphereShooting.DeltaDegree: 0 vs 17"), refit.end())
        << ::testing::PrintToString(refit);
    engine::Destroy(holder);
    Frame();
}

// -- Boss1 -------------------------------------------------------------------------------------

class Boss1Test : public boss_test::BossFixture {
protected:
    // The one frame run here starts the boss, so the tests count their seconds from its start. If
    // the spawn fails, the fatal check makes GoogleTest skip the test body, and the tests can use
    // the pointer unchecked.
    void SetUp() override {
        BossFixture::SetUp();
        boss = Spawn<game::Boss1>("templates/bosses/boss1");
        ASSERT_NE(boss, nullptr);
        Frame();
    }
    game::Boss1* boss = nullptr;
};

TEST_F(Boss1Test, EntersWithTheLaunchersHiddenAndTheCoreSealedUntilTheEntranceEnds) {
    EXPECT_TRUE(boss->IsShoot) << "Boss1 does not hold fire";
    for (int id : {5, 6}) {
        EXPECT_FALSE(Shown(boss->Part(id))) << id;
        EXPECT_EQ(Scale(boss->Part(id)), 0.0f) << id;
    }
    for (int id : {1, 2, 3}) EXPECT_TRUE(ColliderOn(boss->Part(id))) << id;
    EXPECT_FALSE(ColliderOn(boss->Part(4)));

    // The two waits bracket the end of the entrance: the core is checked 0.2 s before it and again
    // 0.1 s after it.
    Seconds(game::Boss1::ENTRANCE_TIME - 0.2f);
    EXPECT_FALSE(ColliderOn(boss->Part(4)));
    Seconds(0.3f);
    EXPECT_TRUE(ColliderOn(boss->Part(4)));
    // The wing cannons restarted at the end of the entrance: next volley DelayShooting later.
    for (int id : {2, 3}) {
        const game::CharacterShooting* w = boss->Part(id)->CharacterShooting.get();
        ASSERT_NE(w, nullptr);
        // The check runs about 0.1 s after the restart, so the next volley should be due in
        // roughly DelayShooting - 0.1 s. That lies inside the accepted window, from DelayShooting
        // - 0.35 s up to DelayShooting, while a weapon restarted well before the entrance ended
        // would fall below it.
        EXPECT_LE(w->_nextFire, engine::Time::time + w->DelayShooting) << id;
        EXPECT_GT(w->_nextFire, engine::Time::time + w->DelayShooting - 0.35f) << id;
    }
    Seconds(10.0f);
    for (int id : {5, 6}) EXPECT_FALSE(Shown(boss->Part(id))) << "no second stage while the core lives";
}

TEST_F(Boss1Test, TheCoresDeathBurstsOpenTheLaunchersOneSecondLater) {
    Seconds(game::Boss1::ENTRANCE_TIME + 0.1f);
    Kill(*boss, 4);
    // This stops 0.1 s short of the second stage; the 0.15 s wait further down ends 0.05 s past
    // it.
    Seconds(game::Boss1::SECOND_STAGE_DELAY - 0.1f);
    for (int id : {5, 6}) EXPECT_FALSE(Shown(boss->Part(id))) << id;
    Seconds(0.15f);
    for (int id : {5, 6}) {
        EXPECT_TRUE(Shown(boss->Part(id))) << id;
        const game::CharacterShooting* w = boss->Part(id)->CharacterShooting.get();
        ASSERT_NE(w, nullptr);
        EXPECT_LE(w->_nextFire, engine::Time::time + w->DelayShooting) << "weapon restarted: " << id;
    }
    // The launchers grow from scale 0 to 1 over APPEAR_TIME, so full size is checked only once
    // that time has passed.
    Seconds(game::Boss::APPEAR_TIME + 0.05f);
    for (int id : {5, 6}) EXPECT_FLOAT_EQ(Scale(boss->Part(id)), 1.0f) << id;
    EXPECT_FALSE(boss->IsDying());
}

TEST_F(Boss1Test, FallsWhenAllSixPartsHaveFallenInWhateverOrder) {
    // Kill() calls OnHit directly, so the sealed core and the hidden launchers can be destroyed
    // just one frame into the entrance. Part 3 is left for last to show that a single remaining
    // part keeps the boss alive.
    for (int id : {6, 2, 4, 1, 5}) Kill(*boss, id);
    EXPECT_FALSE(boss->IsDying());
    Kill(*boss, 3);
    EXPECT_TRUE(boss->IsDying());
}

// -- Boss3Stage0 --------------------------------------------------------------------------------

class Boss3Stage0Test : public boss_test::BossFixture {
protected:
    void SetUp() override {
        BossFixture::SetUp();
        // Set before the boss is spawned, so the boss already finds the tutorial flag in its first
        // frame.
        record().IsFirstTimeOpen = true;  // the tutorial
        boss = Spawn<game::Boss3Stage0>("templates/bosses/boss3stage0");
        ASSERT_NE(boss, nullptr);
        Frame();
    }
    /// Runs until the laser's hit (15 s after the start), stopping just before it.
    void UntilJustBeforeTheHit() {
        Seconds(game::Boss3Stage0::ENTRANCE_TIME + game::Boss3Stage0::LASER_DELAY +
                game::Boss3Stage0::LASER_CHARGE_TIME - 0.1f);
    }
    game::Boss3Stage0* boss = nullptr;
};

TEST_F(Boss3Stage0Test, HoldsFireThroughTheEntranceThenRevealsItsGuns) {
    EXPECT_FALSE(boss->IsShoot);
    for (int id = 1; id <= 5; ++id) {
        EXPECT_TRUE(Shown(boss->Part(id))) << "nothing is hidden: " << id;
        EXPECT_TRUE(ColliderOn(boss->Part(id))) << id;
    }
    // Read while fire is held, to show later that this volley's time passed during the entrance.
    const float before2 = NextVolley(boss->Part(2));
    Seconds(game::Boss3Stage0::ENTRANCE_TIME - 0.1f);
    EXPECT_FALSE(boss->IsShoot);
    Seconds(0.15f);
    EXPECT_TRUE(boss->IsShoot);
    for (int id : {1, 4, 5}) {
        const game::CharacterShooting* w = boss->Part(id)->CharacterShooting.get();
        ASSERT_NE(w, nullptr);
        EXPECT_LE(w->_nextFire, engine::Time::time + w->DelayShooting) << "weapon restarted: " << id;
    }
    // Part 2 is not restarted: its schedule ran on under the held fire, so it fired at once.
    EXPECT_LT(before2, engine::Time::time);
    // Having just fired, part 2 has its next volley more than a second ahead. This also proves
    // that the weapon exists, because the -1 of a missing one would pass the check above.
    EXPECT_GT(NextVolley(boss->Part(2)), engine::Time::time + 1.0f);
    EXPECT_FALSE(boss->IsLaserOn());
}

TEST_F(Boss3Stage0Test, WarnsThePlayerEightRealSecondsInForFiveSeconds) {
    engine::Time::timeScale = 0.1f;  // the finger off the screen: game time crawls, the line does not
    // Seconds() counts real time: at scale 0.1 these 8 s advance the game by only 0.8 s. A line
    // timed by the game clock would not have appeared yet.
    Seconds(game::Boss3Stage0::SPEECH_DELAY - 0.1f);
    EXPECT_TRUE(hud.speeches.empty());
    Seconds(0.15f);
    ASSERT_EQ(hud.speeches.size(), 1u);
    EXPECT_EQ(hud.speeches[0], "Captain, we detected danger\nnearby! Let's GET OUT of here!");
    EXPECT_FALSE(hud.npc[0]);
    EXPECT_TRUE(hud.visible);
    EXPECT_FALSE(boss->IsShoot) << "at 0.8 s of game time the entrance is not over";
    // The line has been up for about 0.05 s, so this wait ends about 0.05 s after it should close.
    Seconds(game::Boss3Stage0::SPEECH_TIME);
    EXPECT_FALSE(hud.visible);
}

TEST_F(Boss3Stage0Test, TheLaserShowsThenBurnsTheShipInSlowMotion) {
    Seconds(game::Boss3Stage0::ENTRANCE_TIME + game::Boss3Stage0::LASER_DELAY - 0.1f);
    EXPECT_FALSE(boss->IsLaserOn());
    Seconds(0.15f);
    EXPECT_TRUE(boss->IsLaserOn());
    // The ship must be vulnerable for the hit to land; its 5000 hit points from the fixture let it
    // survive, so the loss can be measured.
    ship->IsImmortal = false;
    const float hp = ship->CurrentHearth;
    // The laser has been on for about 0.05 s, so this stops about 0.05 s before the hit. Damage up
    // to here can come only from the guns and must stay below the laser's.
    Seconds(game::Boss3Stage0::LASER_CHARGE_TIME - 0.1f);
    EXPECT_LT(hp - ship->CurrentHearth, game::Boss3Stage0::LASER_DAMAGE);
    const float before = ship->CurrentHearth;
    Seconds(0.1f);
    // The tolerance of 50 leaves room for gun hits in the same 0.1 s.
    EXPECT_NEAR(before - ship->CurrentHearth, game::Boss3Stage0::LASER_DAMAGE, 50.0f);
    EXPECT_FLOAT_EQ(engine::Time::timeScale, game::Boss3Stage0::LASER_TIME_SCALE);
    EXPECT_TRUE(boss->IsLaserOn());
    // The hit lasts LASER_HIT_TIME in game time, so the wait is divided by the time scale: at 0.3,
    // one game second takes about 3.3 real ones.
    Seconds(game::Boss3Stage0::LASER_HIT_TIME / game::Boss3Stage0::LASER_TIME_SCALE + 0.1f);
    EXPECT_FLOAT_EQ(engine::Time::timeScale, 1.0f);
    EXPECT_FALSE(boss->IsLaserOn());
}

TEST_F(Boss3Stage0Test, TheLaserEndsTheTutorialByDestroyingTheShip) {
    // 400 hit points are less than the laser's damage, so one hit destroys the ship.
    ship->CurrentHearth = ship->MaxHearth = 400;
    UntilJustBeforeTheHit();
    EXPECT_EQ(play->GameStatus, Status::PLAYING);
    Seconds(0.15f);
    EXPECT_TRUE(ship->IsDead);
    EXPECT_EQ(play->GameStatus, Status::GAMEOVER) << "the tutorial's game over";
    Seconds(3.0f);  // the slow motion, then the speech's own second
    ASSERT_FALSE(hud.speeches.empty());
    // The warning line was spoken earlier in the fight, so the closing line is looked for at the
    // end of the list.
    EXPECT_EQ(hud.speeches.back(), std::string(game::TextData::GUIDE3));
}

// One reason for the hit not to land: an immortal ship, or a match that is not in play.
struct RefusedCase {
    const char* name;
    bool immortal;
    Status status;
};

class LaserRefused : public Boss3Stage0Test, public ::testing::WithParamInterface<RefusedCase> {};

TEST_P(LaserRefused, TheHitDoesNotLandAndTheLaserComesAgainWhileTheMatchPlays) {
    UntilJustBeforeTheHit();
    // Both conditions are set 0.1 s before the hit, after a normal charge, so they affect the hit
    // itself and not the laser's start.
    ship->IsImmortal = GetParam().immortal;
    play->GameStatus = GetParam().status;
    const float hp = ship->CurrentHearth;
    Seconds(0.15f);
    EXPECT_LT(hp - ship->CurrentHearth, game::Boss3Stage0::LASER_DAMAGE);
    // An immortal ship takes no laser damage, yet the slow motion still runs; outside play the
    // time scale stays at 1.
    EXPECT_FLOAT_EQ(engine::Time::timeScale, GetParam().status == Status::PLAYING ? 0.3f : 1.0f);
    Seconds(game::Boss3Stage0::LASER_HIT_TIME / game::Boss3Stage0::LASER_TIME_SCALE + 0.1f);
    EXPECT_FALSE(boss->IsLaserOn());

    // The shield is gone and the match plays: the next laser lands.
    ship->IsImmortal = false;
    // Play resumes in both cases, but a laser refused because the match was not playing is not
    // scheduled again. That case therefore expects no second hit.
    play->GameStatus = Status::PLAYING;
    Seconds(game::Boss3Stage0::LASER_RETRY_TIME + game::Boss3Stage0::LASER_CHARGE_TIME);
    // The boss's guns chip at the ship meanwhile; only the laser takes a thousand.
    const bool again = GetParam().status == Status::PLAYING;
    // The loss is counted from before the first hit, so reaching LASER_DAMAGE means that the
    // second laser landed.
    EXPECT_EQ(hp - ship->CurrentHearth >= game::Boss3Stage0::LASER_DAMAGE, again)
        << "a new laser only while the match went on playing";
}

INSTANTIATE_TEST_SUITE_P(Cases, LaserRefused,
                         ::testing::Values(RefusedCase{"immortal", true, Status::PLAYING},
                                           RefusedCase{"notPlaying", false, Status::WAIT}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
