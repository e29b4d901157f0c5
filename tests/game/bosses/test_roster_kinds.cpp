// Bosses 2 to 5 on their real templates: each kind's start (what is hidden, sealed, held),
// its entrance, and its reveals driven by part deaths in the orders that matter — Boss3's
// back emitters only after both shoulder turrets whichever falls last, Boss5's covered
// parts each after the one in front of it, in any order or all at once — then the death
// sequence and the victory once every part is down. Beside the table: Boss3's swinging
// claws and Boss4's patrol, and the content itself (every part a slot or the patrol, the
// projectile kinds each boss brings).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "BossTestSupport.h"
#include "engine/core/World.h"
#include "engine/physics/Collider2D.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "game/bosses/Boss2.h"
#include "game/bosses/Boss3.h"
#include "game/bosses/Boss4.h"
#include "game/bosses/Boss5.h"
#include "game/combat/projectiles/Bullet.h"
#include "game/combat/weapons/CharacterShooting.h"
#include "game/combat/weapons/RocketShooting.h"

namespace {

using Status = game::PlayController::Game_Status;

bool Shown(const game::MainPart* part) { return part && part->gameObject()->activeSelf(); }

bool ColliderOn(const game::MainPart* part) {
    const engine::Collider2D* c = part ? part->OwnCollider.get() : nullptr;
    return c && c->enabled();
}

/// One beat of a fight: parts killed in this order in one frame, then a wait, then what shows.
struct Beat {
    std::vector<int> kill;
    float wait;
    std::vector<int> shown;   // alive and shown at full size
    std::vector<int> hidden;  // alive and still hidden
};

struct FightCase {
    const char* name;
    const char* path;
    float entrance;
    std::vector<int> hiddenAtStart;
    std::vector<int> sealedAtStart;  // shown, but their colliders are off
    std::vector<int> shownAtEntrance;
    std::vector<Beat> beats;
};

void PrintTo(const FightCase& c, std::ostream* os) { *os << c.name; }

class RosterFight : public boss_test::BossFixture, public ::testing::WithParamInterface<FightCase> {
protected:
    void ExpectParts(const game::Boss& boss, const std::vector<int>& shown, const std::vector<int>& hidden) {
        for (int id : shown) {
            EXPECT_TRUE(Shown(boss.Part(id))) << "part " << id << " shown";
            if (const game::MainPart* p = boss.Part(id)) {
                EXPECT_NEAR(p->transform()->localScale().x, 1.0f, 1e-3f) << "part " << id << " full size";
            }
        }
        for (int id : hidden) {
            ASSERT_NE(boss.Part(id), nullptr) << "part " << id << " alive";
            EXPECT_FALSE(Shown(boss.Part(id))) << "part " << id << " hidden";
            EXPECT_EQ(boss.Part(id)->transform()->localScale().x, 0.0f) << "part " << id << " at scale 0";
        }
    }
};

TEST_P(RosterFight, RevealsFollowTheDeathsThenTheBossDiesAndTheStageIsWon) {
    const FightCase& c = GetParam();
    game::Boss* boss = Spawn(c.path);
    ASSERT_NE(boss, nullptr);
    engine::Ref<game::Boss> alive(boss);
    play->LastWave = true;
    Frame();
    const int parts = static_cast<int>(boss->MainParts.size());

    // The start: fire held, the later phases hidden, the sealed parts untouchable.
    EXPECT_FALSE(boss->IsShoot);
    ExpectParts(*boss, {}, c.hiddenAtStart);
    for (int id = 1; id < parts; ++id) {
        const bool hidden = std::count(c.hiddenAtStart.begin(), c.hiddenAtStart.end(), id) > 0;
        const bool sealed = std::count(c.sealedAtStart.begin(), c.sealedAtStart.end(), id) > 0;
        if (hidden) continue;
        EXPECT_TRUE(Shown(boss->Part(id))) << "part " << id << " shown from the start";
        EXPECT_EQ(ColliderOn(boss->Part(id)), !sealed) << "part " << id;
    }

    // The entrance ends: fire allowed, parts revealed, sealed ones open, their guns restarted.
    Seconds(c.entrance - 0.1f);
    EXPECT_FALSE(boss->IsShoot);
    const auto held = [&c](int id) {
        return std::count(c.hiddenAtStart.begin(), c.hiddenAtStart.end(), id) ||
               std::count(c.sealedAtStart.begin(), c.sealedAtStart.end(), id);
    };
    for (int id : c.shownAtEntrance) {
        if (!held(id)) continue;
        EXPECT_FALSE(Shown(boss->Part(id)) && ColliderOn(boss->Part(id))) << "part " << id << " not yet";
    }
    Seconds(0.15f);
    EXPECT_TRUE(boss->IsShoot);
    for (int id : c.shownAtEntrance) {
        const game::MainPart* p = boss->Part(id);
        ASSERT_NE(p, nullptr) << id;
        EXPECT_TRUE(Shown(p) && ColliderOn(p)) << "part " << id << " open";
        const game::CharacterShooting* w = p->CharacterShooting.get();
        ASSERT_NE(w, nullptr) << id;
        EXPECT_LE(w->_nextFire, engine::Time::time + w->DelayShooting) << "weapon restarted: " << id;
        EXPECT_GT(w->_nextFire, engine::Time::time + w->DelayShooting - 0.2f) << "weapon restarted: " << id;
    }
    Seconds(game::Boss::APPEAR_TIME);

    for (size_t b = 0; b < c.beats.size(); ++b) {
        SCOPED_TRACE("beat " + std::to_string(b));
        const Beat& beat = c.beats[b];
        for (int id : beat.kill) Kill(*boss, id);
        Seconds(beat.wait);
        ExpectParts(*boss, beat.shown, beat.hidden);
        EXPECT_FALSE(boss->IsDying());
    }

    // Every part down, those shown first, then what their deaths bring: the death sequence,
    // and only at its end the victory.
    for (int round = 0; round < 4 && !boss->IsDying(); ++round) {
        for (int id = 1; id < parts; ++id) {
            const game::MainPart* p = boss->Part(id);
            if (p && p->MaxHearth > 0 && Shown(p)) Kill(*boss, id);
        }
        if (!boss->IsDying()) Seconds(1.0f + game::Boss::APPEAR_TIME + 0.1f);
    }
    EXPECT_TRUE(boss->IsDying());
    EXPECT_FALSE(boss->IsShoot);
    float seconds = 0;
    while (alive && seconds < 8.0f) {
        EXPECT_EQ(play->GameStatus, Status::PLAYING) << "won before the sequence ended";
        Frame();
        seconds += engine::Time::fixedDeltaTime;
    }
    Frame();
    EXPECT_FALSE(alive) << "the boss leaves at the end of its sequence";
    EXPECT_GE(seconds, 3.4f);
    EXPECT_EQ(match().BossDestroy, 1);
    EXPECT_EQ(play->GameStatus, Status::WAIT) << "the victory sequence";
}

// Part numbers: Boss2 1 snout, 2 maw, 3-4 wing pods; Boss3 1 head, 2-3 back emitters, 4-5
// shoulder turrets, 6-7 claws; Boss4 1 eye, 2-3 deck turrets, 4-5 tower cannons, 6 patrol
// pod; Boss5 1 bow cannon, 2 lance, 3-4 side turrets, 5-6 pods.
INSTANTIATE_TEST_SUITE_P(
    Kinds, RosterFight,
    ::testing::Values(
        FightCase{"boss2",
                  "templates/bosses/boss2",
                  game::Boss2::ENTRANCE_TIME,
                  {2, 3, 4},
                  {},
                  {1},
                  {
                      // Nothing more comes while the snout lives.
                      {{}, 10.0f, {1}, {2, 3, 4}},
                      // The snout falls: the maw a second later, the pods a second after that.
                      {{1}, game::Boss2::MAW_DELAY + game::Boss::APPEAR_TIME + 0.05f, {2}, {3, 4}},
                      {{}, game::Boss2::PODS_DELAY, {2, 3, 4}, {}},
                  }},
        FightCase{"boss3TurretsThenHead",
                  "templates/bosses/boss3",
                  game::Boss3::ENTRANCE_TIME,
                  {1, 2, 3, 4, 5, 6, 7},
                  {},
                  {1, 4, 5},
                  {
                      // One shoulder turret is not enough.
                      {{4}, 5.0f, {1, 5}, {2, 3, 6, 7}},
                      {{5}, game::Boss3::EMITTERS_DELAY + game::Boss::APPEAR_TIME + 0.05f, {1, 2, 3}, {6, 7}},
                      {{1}, game::Boss3::CLAWS_DELAY + game::Boss::APPEAR_TIME + 0.05f, {2, 3, 6, 7}, {}},
                  }},
        FightCase{"boss3HeadThenTurretsTheOtherWay",
                  "templates/bosses/boss3",
                  game::Boss3::ENTRANCE_TIME,
                  {1, 2, 3, 4, 5, 6, 7},
                  {},
                  {1, 4, 5},
                  {
                      {{1}, game::Boss3::CLAWS_DELAY + game::Boss::APPEAR_TIME + 0.05f, {4, 5, 6, 7}, {2, 3}},
                      // The claws die first: still no emitters while a turret lives.
                      {{6, 7, 5}, 5.0f, {4}, {2, 3}},
                      {{4}, game::Boss3::EMITTERS_DELAY + game::Boss::APPEAR_TIME + 0.05f, {2, 3}, {}},
                  }},
        FightCase{"boss3BothTurretsInOneFrame",
                  "templates/bosses/boss3",
                  game::Boss3::ENTRANCE_TIME,
                  {1, 2, 3, 4, 5, 6, 7},
                  {},
                  {1, 4, 5},
                  {
                      {{5, 4}, game::Boss3::EMITTERS_DELAY - 0.1f, {1}, {2, 3, 6, 7}},
                      {{}, 0.15f + game::Boss::APPEAR_TIME, {1, 2, 3}, {6, 7}},
                  }},
        FightCase{"boss4",
                  "templates/bosses/boss4",
                  game::Boss4::ENTRANCE_TIME,
                  {4, 5},
                  {1, 6},
                  {1, 2, 3, 6},
                  {
                      // The eye and the deck turrets fall: the cannons stay in while the pod runs.
                      {{1, 2, 3}, 6.0f, {6}, {4, 5}},
                      {{6}, game::Boss4::CANNONS_DELAY + game::Boss::APPEAR_TIME + 0.05f, {4, 5}, {}},
                  }},
        FightCase{"boss4PodFirst",
                  "templates/bosses/boss4",
                  game::Boss4::ENTRANCE_TIME,
                  {4, 5},
                  {1, 6},
                  {1, 2, 3, 6},
                  {
                      {{6}, game::Boss4::CANNONS_DELAY - 0.1f, {1, 2, 3}, {4, 5}},
                      {{}, 0.15f + game::Boss::APPEAR_TIME, {1, 2, 3, 4, 5}, {}},
                  }},
        FightCase{"boss5FrontToBack",
                  "templates/bosses/boss5",
                  game::Boss5::ENTRANCE_TIME,
                  {1, 2, 3, 4, 5, 6},
                  {},
                  {1, 3, 4},
                  {
                      {{1}, game::Boss5::EXPOSE_DELAY + game::Boss::APPEAR_TIME + 0.05f, {2, 3, 4}, {5, 6}},
                      {{3}, game::Boss5::EXPOSE_DELAY + game::Boss::APPEAR_TIME + 0.05f, {2, 4, 5}, {6}},
                      {{4}, game::Boss5::EXPOSE_DELAY + game::Boss::APPEAR_TIME + 0.05f, {2, 5, 6}, {}},
                  }},
        FightCase{"boss5RightLeftBow",
                  "templates/bosses/boss5",
                  game::Boss5::ENTRANCE_TIME,
                  {1, 2, 3, 4, 5, 6},
                  {},
                  {1, 3, 4},
                  {
                      // Each covered part answers to its own front part only.
                      {{4}, game::Boss5::EXPOSE_DELAY + game::Boss::APPEAR_TIME + 0.05f, {1, 3, 6}, {2, 5}},
                      {{3}, game::Boss5::EXPOSE_DELAY + game::Boss::APPEAR_TIME + 0.05f, {1, 5, 6}, {2}},
                      {{1}, game::Boss5::EXPOSE_DELAY + game::Boss::APPEAR_TIME + 0.05f, {2, 5, 6}, {}},
                  }},
        FightCase{"boss5AllFrontsInOneFrame",
                  "templates/bosses/boss5",
                  game::Boss5::ENTRANCE_TIME,
                  {1, 2, 3, 4, 5, 6},
                  {},
                  {1, 3, 4},
                  {
                      {{3, 1, 4}, game::Boss5::EXPOSE_DELAY - 0.1f, {}, {2, 5, 6}},
                      {{}, 0.15f + game::Boss::APPEAR_TIME, {2, 5, 6}, {}},
                  }}),
    [](const auto& info) { return std::string(info.param.name); });

class RosterKind : public boss_test::BossFixture {};

// -- Boss2's rage -----------------------------------------------------------------------------

TEST_F(RosterKind, Boss2OpensItsJawsOnlyOnceTheSnoutIsGone) {
    auto* boss = Spawn<game::Boss2>("templates/bosses/boss2");
    ASSERT_NE(boss, nullptr);
    Frame();
    const auto playing = [boss] {
        const engine::AnimationState* state = boss->SkeletonBody->state();
        const engine::TrackEntry* entry = state ? state->GetCurrent(0) : nullptr;
        return entry ? entry->animation().name() : std::string();
    };
    Seconds(game::Boss2::ENTRANCE_TIME + 5.0f);
    EXPECT_EQ(playing(), "idle");
    Kill(*boss, 1);
    Seconds(game::Boss2::MAW_DELAY - 0.1f);
    EXPECT_EQ(playing(), "idle");
    Seconds(0.15f);
    EXPECT_EQ(playing(), game::Boss2::RAGE_ANIMATION);
    const engine::TrackEntry* entry = boss->SkeletonBody->state()->GetCurrent(0);
    ASSERT_NE(entry, nullptr);
    EXPECT_TRUE(entry->loop);
}

// -- Boss3's claws ----------------------------------------------------------------------------

TEST_F(RosterKind, Boss3sClawsSwingEachToItsOwnSideAndBackForEver) {
    auto* boss = Spawn<game::Boss3>("templates/bosses/boss3");
    ASSERT_NE(boss, nullptr);
    Frame();
    Seconds(game::Boss3::ENTRANCE_TIME + 0.1f);
    Kill(*boss, 1);
    Seconds(game::Boss3::CLAWS_DELAY + 0.02f);
    const auto angle = [boss](int id) {
        const game::MainPart* p = boss->Part(id);
        float z = p && p->AliveBody ? p->AliveBody->transform()->localEulerAngles().z : 0.0f;
        return z > 180.0f ? z - 360.0f : z;
    };
    const float beat = game::Boss3::SWING_OUT_TIME + game::Boss3::SWING_BACK_TIME + game::Boss3::SWING_REST_TIME;
    const game::MainPart* left = boss->Part(6);
    ASSERT_NE(left, nullptr);
    ASSERT_FALSE(left->Guns.empty());
    // Three beats, frame by frame: the claws mirror each other, each swing reaches the full
    // angle and comes back to rest, and the muzzle turns with the living body.
    int swings = 0;
    bool out = false, rested = false;
    float widest = 0.0f;
    for (float t = 0; t < 3.0f * beat - 0.1f; t += engine::Time::fixedDeltaTime) {
        Frame();
        EXPECT_NEAR(angle(7), -angle(6), 1e-3f);
        float muzzle = left->Guns[0]->eulerAngles().z;
        if (muzzle > 180.0f) muzzle -= 360.0f;
        EXPECT_NEAR(muzzle, angle(6), 1e-3f);
        widest = std::min(widest, angle(6));
        if (!out && angle(6) < -game::Boss3::SWING_ANGLE * 0.5f) {
            out = true;
            ++swings;
        }
        if (out && std::fabs(angle(6)) < 0.05f) {
            out = false;
            rested = true;
        }
    }
    EXPECT_EQ(swings, 3);
    EXPECT_TRUE(rested);
    EXPECT_NEAR(widest, -game::Boss3::SWING_ANGLE, 0.5f);
}

// -- Boss4's patrol ---------------------------------------------------------------------------

TEST_F(RosterKind, Boss4sPodPatrolsTheRailAndThePatrolOutlivesIt) {
    auto* boss = Spawn<game::Boss4>("templates/bosses/boss4");
    ASSERT_NE(boss, nullptr);
    Frame();
    ASSERT_EQ(boss->SubLine.size(), 3u);
    const float t = boss->_timeMove;
    const auto podX = [boss] {
        const game::MainPart* pod = boss->Part(game::Boss4::PATROL_PART);
        return pod ? pod->transform()->localPosition().x : NAN;
    };
    const auto pointX = [boss](int i) { return boss->SubLine[static_cast<size_t>(i)]->localPosition().x; };
    // Round after round: to [1], [2], [1], [0]; each run then a halt of the same length.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        for (const int point : game::Boss4::PATROL_ORDER) {
            Seconds(t + 0.05f);
            EXPECT_NEAR(podX(), pointX(point), 0.02f) << "arrived at " << point;
            Seconds(t - 0.1f);
            EXPECT_NEAR(podX(), pointX(point), 0.02f) << "halted at " << point;
            Seconds(0.05f);
        }
    }
    Seconds(2.0f);
    Kill(*boss, game::Boss4::PATROL_PART);
    Seconds(4.0f * t);
    EXPECT_TRUE(boss->Part(4) && Shown(boss->Part(4)));
    EXPECT_FALSE(boss->IsDying());
}

// -- The content --------------------------------------------------------------------------------

/// Every projectile template the weapons of `boss` fire, by their kind's name.
std::set<std::string> BulletKinds(const game::Boss& boss) {
    std::set<std::string> kinds;
    for (const auto& entry : boss.MainParts) {
        const game::MainPart* part = entry.get();
        if (!part) continue;
        for (const game::CharacterShooting* w :
             part->gameObject()->GetComponentsInChildren<game::CharacterShooting>(true)) {
            const auto* rockets = dynamic_cast<const game::RocketShooting*>(w);
            for (const engine::GameObject* t :
                 {w->BulletTemplate.get(), rockets ? rockets->RocketBullet.get() : nullptr})
                if (const auto* b = t ? t->GetComponent<game::Bullet>() : nullptr) kinds.insert(b->type().name);
        }
    }
    return kinds;
}

struct ContentCase {
    const char* path;
    int parts;  // MainParts entries, the body included
    std::vector<std::string> kinds;
};

void PrintTo(const ContentCase& c, std::ostream* os) { *os << c.path; }

class RosterContent : public boss_test::BossFixture, public ::testing::WithParamInterface<ContentCase> {};

TEST_P(RosterContent, PartsRideSlotsAndTheWeaponsBringTheirKinds) {
    const ContentCase& c = GetParam();
    game::Boss* boss = Spawn(c.path);
    ASSERT_NE(boss, nullptr);
    Frame();
    EXPECT_EQ(static_cast<int>(boss->MainParts.size()), c.parts);
    for (size_t k = 0; k < boss->GunsSlot.size(); ++k) EXPECT_NE(boss->GunsSlot[k], nullptr) << boss->GunsSlotName[k];
    for (int id = 1; id < c.parts; ++id) {
        const game::MainPart* p = boss->MainParts[static_cast<size_t>(id)].get();
        ASSERT_NE(p, nullptr) << id;
        EXPECT_GT(p->MaxHearth, 0) << id;
        EXPECT_TRUE(p->CharacterShooting) << "part " << id << " has a weapon";
        EXPECT_TRUE(p->DeadBody) << "part " << id << " leaves a wreck";
        // A part either rides its slot or is placed by its kind (Boss4's patrol).
        const bool slotted = static_cast<size_t>(id) <= boss->GunsSlot.size();
        EXPECT_TRUE(slotted || dynamic_cast<game::Boss4*>(boss)) << id;
    }
    const std::set<std::string> kinds = BulletKinds(*boss);
    for (const std::string& kind : c.kinds)
        EXPECT_TRUE(kinds.count(kind)) << kind << " in " << ::testing::PrintToString(kinds);
}

INSTANTIATE_TEST_SUITE_P(
    Bosses, RosterContent,
    ::testing::Values(ContentCase{"templates/bosses/boss2", 5, {"BigBullet", "FollowTargetBullet"}},
                      ContentCase{"templates/bosses/boss3", 8, {"ReturnBullet", "EnemyStraightBullet"}},
                      ContentCase{"templates/bosses/boss4", 7, {"BigBullet", "EnemyStraightBullet"}},
                      ContentCase{"templates/bosses/boss5", 7, {"ReturnBullet", "FollowTargetBullet2"}}));

}  // namespace
