// How each projectile kind flies and leaves: the speed clamp applied every frame, the
// lifetime, growth, straight and returning flight, the weaving enemy shot, the three
// homing kinds and their fallbacks when the target is gone or its collider disabled,
// the splash of the advanced rocket, and the splitting of the bursting kinds.
#include <algorithm>
#include <set>

#include "engine/physics/Collider2D.h"
#include "game/combat/projectiles/AutoExploBullet.h"
#include "game/combat/projectiles/BigBullet.h"
#include "game/combat/projectiles/ExploBullet.h"
#include "game/combat/projectiles/FollowTargetBullet.h"
#include "game/combat/projectiles/FollowTargetBullet2.h"
#include "game/combat/projectiles/FollowTargetBulletAdvance.h"
#include "game/combat/projectiles/ReturnBullet.h"
#include "game/combat/projectiles/SinBullet.h"
#include "game/combat/projectiles/StraightBullet.h"
#include "game/combat/weapons/StraightShooting.h"
#include "game/combat/weapons/WeaponTestSupport.h"

namespace {

using engine::Vector3;
using game::IngameType;
using weapon_test::SameAngle;
using weapon_test::Wrap;

class Flight : public weapon_test::WeaponFixture {
protected:
    /// A weapon firing from the origin with speed `speed` (clamp [min, max], accel `accel`).
    weapon_test::Rig<game::StraightShooting>& Gun(float speed, float accel = 0.0f, float minSpeed = 0.0f,
                                                  float maxSpeed = -1.0f, IngameType side = IngameType::ENEMY) {
        game::PartInfo stats = Stats(1, 12, 1, speed, side);
        stats.BulletAccelSpeed = accel;
        stats.BulletMinSpeed = minSpeed;
        stats.BulletMaxSpeed = maxSpeed < 0 ? speed : maxSpeed;
        _rig = Armed<game::StraightShooting>(stats, {{0, 0, 0}}, nullptr, game::CharacterType::SHIP);
        _rig.owner->IsShoot = false;
        return _rig;
    }
    template <class B>
    B* Launch(engine::GameObject* tmpl, Vector3 at = {}, float rotation = 0.0f) {
        return static_cast<B*>(_rig.weapon->CreateBullet(tmpl, at, {0, 0, rotation}));
    }
    /// The heading of a shot, degrees.
    static float Heading(const game::Bullet* b) { return Wrap(b->transform()->eulerAngles().z); }

    weapon_test::Rig<game::StraightShooting> _rig;
};

struct ClampCase {
    const char* name;
    float speed, accel, minSpeed, maxSpeed;
    float afterOneSecond;
};

TEST_F(Flight, TheSpeedClampAppliesEveryFrame) {
    const ClampCase cases[] = {
        {"steady", 4, 0, 0, 4, 4},
        {"accelerating to its cap", 2, 3, 0, 4, 4},
        {"accelerating", 2, 1, 0, 9, 3},
        {"a cap below the launch speed slows it at once", 6, 0, 0, 3, 3},
        {"braking to its floor", 5, -10, 1, 9, 1},
    };
    for (const ClampCase& c : cases) {
        Gun(c.speed, c.accel, c.minSpeed, c.maxSpeed);
        engine::GameObject* tmpl = ShotTemplate<game::StraightBullet>("S");
        game::Bullet* b = Launch<game::Bullet>(tmpl);
        Seconds(1.0f);
        EXPECT_NEAR(b->BulletSpeed, c.afterOneSecond, 0.02f) << c.name;
        b->Destruction();
    }
}

TEST_F(Flight, StraightShotsFlyAlongTheirUpAxisAndLeaveAfterTheirLifetime) {
    Gun(3.0f);
    engine::GameObject* tmpl = ShotTemplate<game::StraightBullet>("S");
    tmpl->GetComponent<game::Bullet>()->TimeAlive = 1.0f;
    game::Bullet* b = Launch<game::Bullet>(tmpl, {0, 0, 0}, 90);  // up axis pointing left
    Seconds(0.5f);
    EXPECT_NEAR(b->transform()->position().x, -1.5f, 0.06f);
    EXPECT_NEAR(b->transform()->position().y, 0.0f, 1e-4f);
    Seconds(0.4f);
    EXPECT_TRUE(b->gameObject()->activeSelf());
    Seconds(0.2f);
    EXPECT_FALSE(b->gameObject()->activeSelf()) << "back in its pool once older than TimeAlive";
    EXPECT_TRUE(b->IsDestroy);
    EXPECT_EQ(game::VornPool::Find(tmpl)->inactive.size(), 1u);

    game::Bullet* again = Launch<game::Bullet>(tmpl);
    EXPECT_EQ(again, b) << "reused";
    EXPECT_FALSE(again->IsDestroy);
    EXPECT_FLOAT_EQ(again->TimeLife, 0.0f);
}

TEST_F(Flight, GrowingShotsSwellToTheirMaximum) {
    Gun(0.0f);
    engine::GameObject* tmpl = ShotTemplate<game::StraightBullet>("S");
    auto* proto = tmpl->GetComponent<game::Bullet>();
    proto->IsGrowSizeBullet = true;
    proto->FromSize = 0.5f;
    proto->MaxSize = 1.5f;
    proto->SpeedGrow = 2.0f;
    game::Bullet* b = Launch<game::Bullet>(tmpl);
    EXPECT_FLOAT_EQ(b->transform()->localScale().x, 0.5f);
    Seconds(0.25f);
    EXPECT_NEAR(b->transform()->localScale().x, 1.0f, 0.04f);
    Seconds(1.0f);
    EXPECT_FLOAT_EQ(b->transform()->localScale().y, 1.5f);
}

TEST_F(Flight, AReturningShotGoesOutForAQuarterOfItsLifeAndComesBack) {
    Gun(2.0f);
    engine::GameObject* tmpl = ShotTemplate<game::ReturnBullet>("R");
    game::Bullet* b = Launch<game::Bullet>(tmpl);
    float highest = 0.0f, highestAt = 0.0f;
    for (int frame = 1; frame <= 170; ++frame) {
        Frame();
        const float y = b->transform()->position().y;
        if (y > highest) {
            highest = y;
            highestAt = b->TimeLife;
        }
    }
    EXPECT_NEAR(highestAt, 0.75f, 1.0f / 60.0f + 1e-3f);
    EXPECT_NEAR(highest, 1.5f, 0.04f);
    EXPECT_LT(b->transform()->position().y, -1.0f) << "2.25 s back at the same speed passes the start";
}

TEST_F(Flight, AWeavingShotSwitchesItsSteeringSideEveryHalfSecond) {
    Gun(2.0f, 0, 0, -1, IngameType::MAIN_FIGHTER);
    engine::GameObject* tmpl = ShotTemplate<game::SinBullet>("W");
    tmpl->GetComponent<game::Bullet>()->TimeAlive = 10.0f;
    auto* b = Launch<game::SinBullet>(tmpl, {0, 3, 0}, 180);
    std::vector<float> flips;
    float side = b->_target.x;
    EXPECT_EQ(side, -8.0f) << "it starts steering left";
    for (int frame = 0; frame < 140; ++frame) {
        Frame();
        if (b->_target.x != side) {
            EXPECT_EQ(b->_target.x, -side);
            side = b->_target.x;
            flips.push_back(b->TimeLife);
        }
    }
    ASSERT_EQ(flips.size(), 4u);
    for (size_t i = 0; i < flips.size(); ++i)
        EXPECT_NEAR(flips[i], 0.5f * static_cast<float>(i + 1), 1.0f / 60.0f + 1e-3f) << "flip " << i;
    // Turning toward a point far below on the left turns the nose clockwise from straight down.
    b->SetInfo(_rig.part);
    b->transform()->SetRotation(engine::Quaternion::AroundZ(180));
    Frames(10);
    EXPECT_LT(Heading(b), 180.0f);
    EXPECT_GT(Heading(b), 90.0f);
}

struct HomingCase {
    const char* name;
    bool direction;   // IsDirection
    int targetState;  // 0 none, 1 alive, 2 destroyed, 3 collider disabled
    float expectedHeading;
};

TEST_F(Flight, HomingShotsTurnToTheirTargetOrFallBack) {
    // From the origin, pointing up; the target sits to the right. Turning toward (0, 10)
    // keeps the heading at 0; toward the target turns it to about 270 (clockwise).
    const HomingCase cases[] = {
        {"target alive", false, 1, 270},
        {"no target: the top middle", false, 0, 0},
        {"target destroyed: the top middle", false, 2, 0},
        {"target's collider disabled: the top middle", false, 3, 0},
        {"straight on without target", true, 2, 45},
    };
    for (const HomingCase& c : cases) {
        Gun(0.0f);
        engine::GameObject* tmpl = ShotTemplate<game::FollowTargetBullet>("H");
        tmpl->GetComponent<game::FollowTargetBullet>()->IsDirection = c.direction;
        auto* b = Launch<game::FollowTargetBullet>(tmpl, {0, 0, 0}, 45);
        auto* target = Target<weapon_test::RecordingEnemy>("Enemy", {5, 0, 0});
        if (c.targetState != 0) b->SetTarget(target);
        if (c.targetState == 2) engine::Destroy(target->gameObject());
        if (c.targetState == 3) target->GetComponent<engine::Collider2D>()->SetEnabled(false);
        Seconds(1.5f);
        EXPECT_TRUE(SameAngle(Heading(b), c.expectedHeading, 1.0f)) << c.name << ": " << Heading(b);
        b->Destruction();
        Frame();
    }
}

TEST_F(Flight, HomingWaitsItsTrackingDelayAndTheSecondKindSteersOnlyUntilItsFollowTime) {
    Gun(0.0f);
    engine::GameObject* first = ShotTemplate<game::FollowTargetBullet>("H1");
    engine::GameObject* second = ShotTemplate<game::FollowTargetBullet2>("H2");
    float lo1 = 1, hi1 = 0, lo2 = 1, hi2 = 0;
    for (int i = 0; i < 400; ++i) {
        auto* a = Launch<game::FollowTargetBullet>(first);
        auto* b = Launch<game::FollowTargetBullet2>(second);
        lo1 = std::min(lo1, a->_timeTracking), hi1 = std::max(hi1, a->_timeTracking);
        lo2 = std::min(lo2, b->_timeTracking), hi2 = std::max(hi2, b->_timeTracking);
        a->Destruction();
        b->Destruction();
    }
    EXPECT_GE(lo1, 0.0f);
    EXPECT_LE(hi1, 0.15f);
    EXPECT_GT(hi1 - lo1, 0.12f);
    EXPECT_GE(lo2, 0.15f);
    EXPECT_LE(hi2, 0.3f);

    // The second kind: no turn before its delay, a turn while following, none after 1.4 s.
    auto* target = Target<weapon_test::RecordingEnemy>("Enemy", {5, 0, 0});
    auto* b = Launch<game::FollowTargetBullet2>(second);
    b->SetTarget(target);
    b->_timeTracking = 0.2f;
    Seconds(0.15f);
    EXPECT_TRUE(SameAngle(Heading(b), 0.0f)) << "still waiting";
    Seconds(0.2f);
    EXPECT_FALSE(SameAngle(Heading(b), 0.0f, 1.0f)) << "following";
    b->transform()->SetRotation(engine::Quaternion::identity);
    b->TimeLife = 1.4f;
    Seconds(0.3f);
    EXPECT_TRUE(SameAngle(Heading(b), 0.0f)) << "done following";
    b->TimeLife = 0.5f;
    engine::Destroy(target->gameObject());
    Seconds(0.3f);
    EXPECT_TRUE(SameAngle(Heading(b), 0.0f)) << "its target gone, straight on (no fallback point)";
}

TEST_F(Flight, TheAdvancedRocketSplashesEveryNearEnemyButBossesAndTheOneItStruckTwice) {
    PlayField();
    game::PlayController* play = Match();
    auto enemyAt = [&](Vector3 at, game::CharacterType kind) {
        auto* e = Target<weapon_test::RecordingEnemy>("Enemy", at);
        e->CharacterInfo.CharacterType = kind;
        play->ListEnemy.emplace_back(e);
        return e;
    };
    auto* struck = enemyAt({0, 1, 0}, game::CharacterType::ENEMY_MEDIUM);
    auto* near = enemyAt({1.0f, 1.8f, 0}, game::CharacterType::ENEMY_SMALL);  // 1.28 away
    auto* far = enemyAt({1.0f, 1.9f, 0}, game::CharacterType::ENEMY_SMALL);   // 1.35 away
    auto* boss = enemyAt({0, 1.5f, 0}, game::CharacterType::ENEMY_BOSS);
    Gun(0.0f);
    engine::GameObject* tmpl = ShotTemplate<game::FollowTargetBulletAdvance>("A");
    engine::GameObject* splash = engine::World::CreateTemplateObject("Splash");
    tmpl->GetComponent<game::FollowTargetBulletAdvance>()->OtherHit = splash;
    game::Bullet* rocket = Launch<game::Bullet>(tmpl, {0, 1, 0});
    rocket->OnTriggerEnter2D(struck->GetComponent<engine::Collider2D>());
    EXPECT_EQ(struck->hits, (std::vector<float>{12, 12})) << "the contact, then the splash";
    EXPECT_EQ(struck->effects, (std::vector<const engine::GameObject*>{splash}));
    EXPECT_EQ(near->hits, (std::vector<float>{12}));
    EXPECT_TRUE(far->hits.empty());
    EXPECT_TRUE(boss->hits.empty()) << "bosses are never splashed";
    rocket->Destruction();
    EXPECT_EQ(near->hits.size(), 1u) << "one splash per launch";

    // A rocket whose part is gone flies on without splashing.
    rocket = Launch<game::Bullet>(tmpl, {0, 1, 0});
    engine::Destroy(_rig.part->gameObject());
    Frame();
    rocket->Destruction();
    EXPECT_EQ(near->hits.size(), 1u);
    engine::World::DestroyTemplate(splash);
}

// -- Splitting ------------------------------------------------------------------------

TEST_F(Flight, TheSecondSubShipsBurstingShotsSplitCrosswiseOnTheirHitEffectFromLevelTen) {
    struct Case {
        game::PartType type;
        int id, level;
        size_t shards;
    };
    const Case cases[] = {{game::PartType::SUB, 1, 10, 4},
                          {game::PartType::SUB, 1, 9, 0},
                          {game::PartType::SUB, 2, 12, 0},
                          {game::PartType::MAIN, 1, 12, 0}};
    engine::GameObject* shard = ShotTemplate<game::StraightBullet>("Shard");
    engine::GameObject* tmpl = ShotTemplate<game::ExploBullet>("E");
    tmpl->GetComponent<game::ExploBullet>()->SubBulletTemplate = shard;
    for (const Case& c : cases) {
        Gun(0.0f);
        _rig.part->PartInfo.PartType = c.type;
        _rig.part->PartInfo.Id = c.id;
        _rig.part->PartLevel = c.level;
        auto* b = Launch<game::ExploBullet>(tmpl, {1, 1, 0});
        b->EplosionEff(Vector3{1, 1.2f, 0});
        std::vector<float> angles;
        for (game::Bullet* s : Shots()) {
            if (s->gameObject()->name.rfind("Shard", 0) != 0) continue;
            angles.push_back(Heading(s));
            EXPECT_FLOAT_EQ(s->_damage, 3.0f) << "a quarter of the weapon's 12";
            s->Destruction();
        }
        ASSERT_EQ(angles.size(), c.shards) << c.id << "/" << c.level;
        if (c.shards) {
            std::sort(angles.begin(), angles.end());
            const float expected[] = {45, 135, 225, 315};
            for (size_t i = 0; i < 4; ++i) EXPECT_NEAR(angles[i], expected[i], 1e-3f);
        }
        b->Destruction();
        Frame();
    }
}

TEST_F(Flight, ABurstingShotBurstsWhenItTimesOutAndABigBulletDoesNot) {
    Gun(0.0f);
    engine::GameObject* piece = ShotTemplate<game::StraightBullet>("Piece");
    engine::GameObject* burst = ShotTemplate<game::AutoExploBullet>("Burst");
    burst->GetComponent<game::AutoExploBullet>()->SubBulletTemplate = piece;
    burst->GetComponent<game::Bullet>()->TimeAlive = 0.5f;
    engine::GameObject* big = ShotTemplate<game::BigBullet>("Big");
    big->GetComponent<game::BigBullet>()->SubBulletTemplate = piece;
    big->GetComponent<game::Bullet>()->TimeAlive = 0.5f;

    game::Bullet* b = Launch<game::Bullet>(burst);
    engine::Ref<engine::GameObject> burstRef(b->gameObject());
    Launch<game::Bullet>(big);
    Seconds(0.6f);
    std::vector<float> angles;
    for (game::Bullet* s : Shots()) angles.push_back(Heading(s));
    ASSERT_EQ(angles.size(), 6u) << "six pieces of the burst, none of the big bullet";
    std::sort(angles.begin(), angles.end());
    for (size_t i = 1; i < angles.size(); ++i) EXPECT_NEAR(angles[i] - angles[i - 1], 60.0f, 1e-3f);
    Frame();
    EXPECT_EQ(burstRef.get(), nullptr) << "a bursting shot is destroyed, not pooled";
    EXPECT_TRUE(game::VornPool::Find(big)->inactive.empty()) << "so is a big bullet";
}

}  // namespace
