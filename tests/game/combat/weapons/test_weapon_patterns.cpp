// The shape of one volley of each weapon pattern: how many shots leave each muzzle,
// where, turned how far and when — the straight row and its arch, the cone's fan with
// its narrowing, flips, arrow and waves, the sub-cone's running angle, the sphere's
// ring, aimed stream and random burst, the enemy stream and its scatter, the rockets'
// spread and the advanced rocket, the rocket tower's aimed burst and the orb ring.
#include <algorithm>
#include <map>
#include <set>

#include "WeaponTestSupport.h"
#include "engine/core/Random.h"
#include "game/combat/projectiles/StraightBullet.h"
#include "game/combat/weapons/ConeShooting.h"
#include "game/combat/weapons/EnemyStraightShooting.h"
#include "game/combat/weapons/OrbShooting.h"
#include "game/combat/weapons/RocketLaserShooting.h"
#include "game/combat/weapons/RocketShooting.h"
#include "game/combat/weapons/SphereShooting.h"
#include "game/combat/weapons/StraightShooting.h"
#include "game/combat/weapons/SubConeShooting.h"

namespace {

using engine::Vector2;
using engine::Vector3;
using game::CharacterType;
using weapon_test::SameAngle;
using weapon_test::Wrap;

class Patterns : public weapon_test::WeaponFixture {
protected:
    engine::GameObject* shot = ShotTemplate<game::StraightBullet>("Shot");

    static void ExpectAngles(const std::vector<float>& actual, const std::vector<float>& expected) {
        ASSERT_EQ(actual.size(), expected.size());
        for (size_t i = 0; i < expected.size(); ++i)
            EXPECT_TRUE(SameAngle(actual[i], expected[i]))
                << "shot " << i << ": " << actual[i] << " instead of " << Wrap(expected[i]);
    }
};

// -- Straight -------------------------------------------------------------------------

struct RowCase {
    int amount;
    float spacing;
};

TEST_F(Patterns, StraightRowsAreSpacedByTheirWidthCap) {
    const RowCase cases[] = {{1, 0.23f}, {2, 0.23f}, {6, 0.23f}, {7, 1.5f / 7.0f}, {10, 0.15f}};
    for (const RowCase& c : cases) EXPECT_FLOAT_EQ(game::StraightShooting::Spacing(c.amount), c.spacing) << c.amount;
}

TEST_F(Patterns, StraightRowIsCentredOnTheMuzzleAndArchedInTheMiddle) {
    auto rig = Armed<game::StraightShooting>(Stats(5), {{0.5f, 1.0f, 0}}, shot, CharacterType::SHIP);
    rig.weapon->MakeAShot(rig.guns[0], 0);
    const std::vector<game::Bullet*> shots = Shots();
    ASSERT_EQ(shots.size(), 5u);
    const float xs[] = {-0.46f, -0.23f, 0.0f, 0.23f, 0.46f};
    const float ys[] = {0.0f, 0.4242641f, 0.6f, 0.4242641f, 0.0f};
    for (int i = 0; i < 5; ++i) {
        const Vector3 p = shots[static_cast<size_t>(i)]->transform()->position();
        EXPECT_NEAR(p.x, 0.5f + xs[i], 1e-4f) << i;
        EXPECT_NEAR(p.y, 1.0f + ys[i], 1e-4f) << i;
        EXPECT_TRUE(SameAngle(shots[static_cast<size_t>(i)]->transform()->eulerAngles().z, 0.0f));
    }
    // A single shot has no arch.
    EXPECT_EQ(game::StraightShooting::Offset(1, 0), (Vector2{0, 0}));
}

TEST_F(Patterns, EveryMuzzleFiresAWholeRow) {
    auto rig = Armed<game::StraightShooting>(Stats(3), {{-0.8f, 0, 0}, {0.8f, 0, 0}}, shot, CharacterType::SHIP);
    rig.weapon->_nextFire = 0.0f;
    Frame();
    EXPECT_EQ(Shots().size(), 6u);
}

// -- Cone -----------------------------------------------------------------------------

struct FanCase {
    const char* name;
    int amount;
    bool enemy;
    bool flipped;
    float muzzleRotation;
    std::vector<float> expected;
};

TEST_F(Patterns, ConeFansOutAroundTheMuzzle) {
    const FanCase cases[] = {
        {"enemy, three", 3, true, false, 0.0f, {168, 180, 192}},
        {"enemy, flipped", 3, true, true, 0.0f, {192, 180, 168}},
        {"player, two, turned muzzle", 2, false, false, 10.0f, {4, 16}},
        {"player, one", 1, false, false, 0.0f, {0}},
        {"player, flipped ignores the muzzle's turn", 2, false, true, 30.0f, {6, -6}},
    };
    auto rig = Armed<game::ConeShooting>(Stats(1), {{0, 0, 0}}, shot);
    for (const FanCase& c : cases) {
        rig.weapon->Angle = 12.0f;
        rig.weapon->IsEnemyShooting = c.enemy;
        std::vector<float> got;
        for (int i = 0; i < c.amount; ++i)
            got.push_back(rig.weapon->RotationOf(c.amount, i, c.muzzleRotation, c.flipped));
        ASSERT_EQ(got.size(), c.expected.size()) << c.name;
        for (size_t i = 0; i < got.size(); ++i) EXPECT_NEAR(got[i], c.expected[i], 1e-4f) << c.name << " shot " << i;
    }
}

TEST_F(Patterns, ConeNarrowsToFitAndNeverWidensAgain) {
    auto rig = Armed<game::ConeShooting>(Stats(18), {{0, 0, 0}}, shot);
    rig.weapon->IsDelay = false;
    rig.weapon->MakeAShot(rig.guns[0], 0);
    EXPECT_FLOAT_EQ(rig.weapon->Angle, 10.0f);
    EXPECT_EQ(Shots().size(), 18u);

    rig.part->PartInfo.BulletAmount = rig.part->PartInfo.MaxBulletAmount = 5;
    rig.weapon->MakeAShot(rig.guns[0], 0);
    EXPECT_FLOAT_EQ(rig.weapon->Angle, 10.0f);
    const std::vector<float> rotations = Rotations();
    ExpectAngles({rotations.end() - 5, rotations.end()}, {160, 170, 180, 190, 200});
}

TEST_F(Patterns, ConeMirrorsOnAFlippedMuzzleAndTurnsShotsOnANegativeYScale) {
    auto rig = Armed<game::ConeShooting>(Stats(2), {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}}, shot);
    rig.weapon->IsDelay = false;
    rig.weapon->IsEnemyShooting = false;
    rig.guns[0]->SetLocalRotation(engine::Quaternion::AroundZ(30));
    rig.guns[1]->SetLocalScale({-1, 1, 1});  // mirrored: the plain fan, whatever the turn
    rig.guns[1]->SetLocalRotation(engine::Quaternion::AroundZ(30));
    rig.guns[2]->SetLocalScale({1, -1, 1});  // upside down: 180 − r
    for (int g = 0; g < 3; ++g) rig.weapon->MakeAShot(rig.guns[static_cast<size_t>(g)], g);
    ExpectAngles(Rotations(), {24, 36, 6, -6, 186, 174});
}

TEST_F(Patterns, ConeArrowLetsTheMiddleLead) {
    auto rig = Armed<game::ConeShooting>(Stats(5), {{0, 0, 0}}, shot);
    rig.weapon->IsArrow = true;
    rig.weapon->IsRandomDelay = false;
    rig.weapon->DelayBullet = 0.1f;
    rig.weapon->MakeAShot(rig.guns[0], 0);
    // Launch order by rotation: the middle (180) first, the outer pair (156, 204) last.
    std::vector<float> order = Rotations();
    const std::vector<float> times = LaunchTimes(0.4f);
    for (float r : Rotations()) {
        if (std::find(order.begin(), order.end(), r) == order.end()) order.push_back(r);
    }
    ASSERT_EQ(order.size(), 5u);
    EXPECT_TRUE(SameAngle(order[0], 180));
    EXPECT_TRUE(SameAngle(order[3], 156) || SameAngle(order[3], 204));
    EXPECT_TRUE(SameAngle(order[4], 156) || SameAngle(order[4], 204));
    ASSERT_EQ(times.size(), 4u);
    EXPECT_NEAR(times[2], times[3], 1e-4f) << "the outer pair leaves together";
    EXPECT_NEAR(times[3] - times[0], 0.1f, 1.0f / 60.0f + 1e-4f)
        << "two steps after the middle, one after the next pair";
}

TEST_F(Patterns, ConeDelaysAddTheShotTheJitterAndTheWave) {
    auto rig = Armed<game::ConeShooting>(Stats(3), {{0, 0, 0}}, shot);
    game::ConeShooting& cone = *rig.weapon;
    cone.DelayBullet = 0.05f;
    cone.DelayWave = 0.2f;
    EXPECT_FLOAT_EQ(cone.DelayOf(3, 2, 1, 0.1f), 0.05f * 2 + 0.1f + 0.2f);
    cone.IsRandomDelay = false;
    EXPECT_FLOAT_EQ(cone.DelayOf(3, 2, 1, 0.1f), 0.05f * 2 + 0.2f);
    cone.IsDelay = false;
    EXPECT_FLOAT_EQ(cone.DelayOf(3, 2, 1, 0.1f), 0.2f) << "the wave delay stays without shot delays";
    cone.IsArrow = true;
    EXPECT_FLOAT_EQ(cone.DelayOf(3, 0, 1, 0.1f), 0.05f) << "an arrow ignores the wave";
}

TEST_F(Patterns, ConeWavesRepeatTheFan) {
    auto rig = Armed<game::ConeShooting>(Stats(3), {{0, 0, 0}}, shot);
    rig.weapon->IsDelay = false;
    rig.weapon->NumWave = 3;
    rig.weapon->DelayWave = 0.1f;
    rig.weapon->MakeAShot(rig.guns[0], 0);
    EXPECT_EQ(Shots().size(), 3u) << "the first wave at once";
    LaunchTimes(0.25f);
    EXPECT_EQ(Shots().size(), 9u);
    ExpectAngles(Rotations(), {168, 180, 192, 168, 180, 192, 168, 180, 192});
}

// -- Sub-cone -------------------------------------------------------------------------

struct RunningCase {
    int amount;
    int waves;
    std::vector<float> expected;  // in multiples of Angle
};

TEST_F(Patterns, SubConeRunningAngleClimbsAndFallsBack) {
    const RunningCase cases[] = {
        {4, 1, {1, 2, 1, 0}},
        {5, 1, {1, 2, 1, 0, -1}},
        {1, 1, {-1}},
        {4, 2, {1, 2, 3, 4, 3, 4, 5, 6}},  // two waves: the sign flips twice, back to +1
    };
    auto rig = Armed<game::SubConeShooting>(Stats(1), {{0, 0, 0}}, shot);
    rig.weapon->Angle = 10.0f;
    for (const RunningCase& c : cases) {
        rig.weapon->NumWave = c.waves;
        std::vector<float> got;
        rig.weapon->RunningAngles(c.amount, got);
        ASSERT_EQ(got.size(), c.expected.size()) << c.amount << "/" << c.waves;
        for (size_t i = 0; i < got.size(); ++i)
            EXPECT_FLOAT_EQ(got[i], c.expected[i] * 10.0f) << c.amount << "/" << c.waves << " #" << i;
    }
}

TEST_F(Patterns, SubConeVolleySweepsOutAndBack) {
    auto rig = Armed<game::SubConeShooting>(Stats(4), {{0, 0, 0}, {1, 0, 0}}, shot);
    rig.weapon->Angle = 10.0f;
    rig.weapon->DelayBullet = 0.0f;
    rig.weapon->DelayWave = 0.0f;
    rig.guns[0]->SetLocalRotation(engine::Quaternion::AroundZ(5));
    rig.guns[1]->SetLocalScale({-1, 1, 1});
    rig.weapon->MakeAShot(rig.guns[0], 0);
    rig.weapon->MakeAShot(rig.guns[1], 1);
    // Enemy shots: 180 + R + the muzzle's turn; the flipped muzzle fires the plain mirrored fan.
    ExpectAngles(Rotations(), {195, 205, 195, 185, 195, 185, 175, 165});
}

TEST_F(Patterns, SubConeShotsAreStaggeredByShotAndWave) {
    auto rig = Armed<game::SubConeShooting>(Stats(2), {{0, 0, 0}}, shot);
    rig.weapon->DelayBullet = 0.1f;
    rig.weapon->DelayWave = 0.05f;
    rig.weapon->NumWave = 2;
    rig.weapon->MakeAShot(rig.guns[0], 0);
    EXPECT_EQ(Shots().size(), 1u);
    const std::vector<float> times = LaunchTimes(0.3f);
    ASSERT_EQ(times.size(), 3u);
    EXPECT_NEAR(times[0], 0.05f, 1.0f / 60.0f);
    EXPECT_NEAR(times[1], 0.10f, 1.0f / 60.0f);
    EXPECT_NEAR(times[2], 0.15f, 1.0f / 60.0f);
}

// -- Sphere ---------------------------------------------------------------------------

struct AimCase {
    Vector3 muzzle;
    float expected;
};

TEST_F(Patterns, SphereAimsOutwardThroughTheMuzzle) {
    const AimCase cases[] = {
        {{1, 0, 0}, -90}, {{-1, 0, 0}, 90}, {{0, -1, 0}, 180}, {{0, 1, 0}, 0}, {{1, 1, 0}, -45}, {{-1, -1, 0}, 135},
    };
    for (const AimCase& c : cases)
        EXPECT_TRUE(SameAngle(game::CharacterShooting::AimAngle({0, 0, 0}, c.muzzle), c.expected))
            << c.muzzle.x << "," << c.muzzle.y;

    auto rig = Armed<game::SphereShooting>(Stats(3), {{1, 0, 0}}, shot);
    rig.weapon->DeltaDegree = 10.0f;
    rig.weapon->TimeDelay = 0.0f;
    rig.weapon->MakeAShot(rig.guns[0], 0);
    ExpectAngles(Rotations(), {270, 280, 290});
}

TEST_F(Patterns, SphereOrbRingRepeatsEveryShot) {
    auto rig = Armed<game::SphereShooting>(Stats(4), {{0, -0.5f, 0}}, shot);
    rig.weapon->IsOrb = true;
    rig.weapon->NumBulletOrb = 2;
    rig.weapon->TimeDelay = 0.1f;
    rig.weapon->MakeAShot(rig.guns[0], 0);
    ExpectAngles(Rotations(), {0, 90, 180, 270});
    const std::vector<float> times = LaunchTimes(0.2f);
    ASSERT_EQ(times.size(), 4u);
    for (float t : times) EXPECT_NEAR(t, 0.1f, 1.0f / 60.0f + 1e-4f);
    ExpectAngles(Rotations(), {0, 90, 180, 270, 0, 90, 180, 270});
}

TEST_F(Patterns, SphereRandomBurstSharesOneDownwardAngle) {
    auto rig = Armed<game::SphereShooting>(Stats(4), {{0, -0.5f, 0}}, shot);
    rig.weapon->RandomAngle = true;
    rig.weapon->TimeDelay = 0.0f;
    std::set<int> seen;
    for (int volley = 0; volley < 300; ++volley) {
        rig.weapon->MakeAShot(rig.guns[0], 0);
        const std::vector<float> r = Rotations();
        ASSERT_EQ(r.size(), 4u);
        for (float a : r) EXPECT_TRUE(SameAngle(a, r[0]));
        const int angle = static_cast<int>(std::lround(r[0])) - 360;  // −210 … −121
        EXPECT_GE(angle, -210);
        EXPECT_LE(angle, -121);
        seen.insert(angle);
        for (game::Bullet* b : Shots()) b->Destruction();
    }
    EXPECT_TRUE(seen.count(-210) && seen.count(-121)) << "both ends of the draw occur";
}

TEST_F(Patterns, SphereStreamLeavesFromTheRecordedOrTheCurrentMuzzle) {
    for (bool straight : {true, false}) {
        auto rig = Armed<game::SphereShooting>(Stats(2), {{0, -1, 0}}, shot);
        rig.owner->IsShoot = false;  // no volleys of its own cadence meanwhile
        rig.weapon->IsStraight = straight;
        rig.weapon->TimeDelay = 0.2f;
        rig.weapon->MakeAShot(rig.guns[0], 0);
        rig.owner->transform()->SetPosition({3, 0, 0});
        LaunchTimes(0.3f);
        std::vector<float> xs;
        for (game::Bullet* b : Shots()) xs.push_back(b->transform()->position().x);
        std::sort(xs.begin(), xs.end());
        ASSERT_EQ(xs.size(), 2u);
        EXPECT_NEAR(xs[0], 0.0f, 1e-4f) << "the first shot leaves at once";
        EXPECT_NEAR(xs[1], straight ? 0.0f : 3.0f, 1e-4f) << "the second, from the recorded muzzle or the moved one";
        for (game::Bullet* b : Shots()) b->Destruction();
    }
}

TEST_F(Patterns, SphereFollowingTheFireRateStaggersByATenth) {
    game::PartInfo stats = Stats(3);
    stats.AttackSpeed = 2.0f;
    auto rig = Armed<game::SphereShooting>(stats, {{0, -1, 0}}, shot);
    rig.weapon->DelayFolowFirerate = true;
    rig.weapon->MakeAShot(rig.guns[0], 0);
    EXPECT_FLOAT_EQ(rig.weapon->TimeDelay, 0.2f);
}

// -- Enemy stream ---------------------------------------------------------------------

TEST_F(Patterns, EnemyStreamPointsAwayFromTheShooter) {
    auto rig = Armed<game::EnemyStraightShooting>(Stats(3), {{0, -0.5f, 0}, {0.5f, -0.5f, 0}}, shot);
    rig.owner->transform()->SetLocalRotation(engine::Quaternion::AroundZ(20));
    rig.guns[1]->SetLocalRotation(engine::Quaternion::AroundZ(-15));
    rig.weapon->TimeDelay = 0.1f;
    rig.weapon->MakeAShot(rig.guns[0], 0);
    rig.weapon->MakeAShot(rig.guns[1], 1);
    ExpectAngles(Rotations(), {200, 185});
    const std::vector<float> times = LaunchTimes(0.25f);
    ASSERT_EQ(times.size(), 4u);
    EXPECT_NEAR(times[0], 0.1f, 1.0f / 60.0f + 1e-4f);
    EXPECT_NEAR(times[2], 0.2f, 1.0f / 60.0f + 1e-4f);
}

TEST_F(Patterns, EnemyStreamScattersWithinHalfItsMaxAngle) {
    auto rig = Armed<game::EnemyStraightShooting>(Stats(1), {{0, 0, 0}}, shot);
    const int maxima[] = {30, 7, 1};
    for (int maxAngle : maxima) {
        rig.weapon->MaxAngle = maxAngle;
        int lo = 1000, hi = -1000;
        for (int i = 0; i < 3000; ++i) {
            const int s = rig.weapon->Scatter();
            lo = std::min(lo, s);
            hi = std::max(hi, s);
        }
        EXPECT_EQ(lo, -(maxAngle / 2)) << maxAngle;
        EXPECT_EQ(hi, std::max(maxAngle / 2 - 1, -(maxAngle / 2))) << maxAngle;
    }
}

// -- Rockets --------------------------------------------------------------------------

struct RocketCase {
    bool atPlayer;
    bool beginReverse;
    int k;
    float expected;
};

TEST_F(Patterns, RocketLaunchRotation) {
    const RocketCase cases[] = {
        {true, true, 5, 5},
        {true, false, 5, -175},
        {false, true, 5, -175},
        {false, false, -30, -390},
    };
    auto rig = Armed<game::RocketShooting>(Stats(1), {{0, 0, 0}}, shot);
    for (const RocketCase& c : cases) {
        rig.weapon->MainFighterTarget = c.atPlayer;
        rig.weapon->BeginReverse = c.beginReverse;
        EXPECT_FLOAT_EQ(rig.weapon->LaunchRotation(c.k), c.expected) << c.atPlayer << c.beginReverse << c.k;
    }
}

TEST_F(Patterns, PlayerRocketsSpreadBehindTheMuzzleAndAroundIt) {
    auto rig = Armed<game::RocketShooting>(Stats(3), {{0, 0.5f, 0}}, shot, CharacterType::SHIP);
    rig.weapon->RocketBullet = shot;
    rig.weapon->DeltaDelayBullet = 0.0f;
    rig.weapon->RandomDelayBullet = 0.0f;
    float lo = 1000, hi = -1000;
    for (int volley = 0; volley < 200; ++volley) {
        rig.weapon->MakeAShot(rig.guns[0], 0);
        for (game::Bullet* b : Shots()) {
            const float r = Wrap(b->transform()->eulerAngles().z);
            lo = std::min(lo, r);
            hi = std::max(hi, r);
            const Vector3 p = b->transform()->position();
            const float v = p.x;
            EXPECT_LE(std::fabs(v), 0.2f + 1e-5f);
            EXPECT_NEAR(p.y - 0.5f, v, 1e-5f) << "one draw moves the rocket on every axis";
            b->Destruction();
        }
    }
    EXPECT_NEAR(lo, 150.0f, 0.01f);  // k − 180 for k from −30 …
    EXPECT_NEAR(hi, 209.0f, 0.01f);  // … to 29
}

TEST_F(Patterns, RocketsAreStaggeredAndTheFirstSubShipFiresItsAdvancedRocketFromLevelTen) {
    engine::GameObject* advanced = ShotTemplate<game::StraightBullet>("Advanced");
    struct Case {
        game::PartType type;
        int id;
        int level;
        bool advancedExpected;
    };
    const Case cases[] = {{game::PartType::SUB, 0, 10, true},
                          {game::PartType::SUB, 0, 9, false},
                          {game::PartType::SUB, 1, 10, false},
                          {game::PartType::MAIN, 0, 10, false}};
    for (const Case& c : cases) {
        game::PartInfo stats = Stats(1);
        stats.PartType = c.type;
        stats.Id = c.id;
        auto rig = Armed<game::RocketShooting>(stats, {{0, 0, 0}}, shot, CharacterType::SHIP);
        rig.part->PartLevel = c.level;
        rig.weapon->RocketBullet = shot;
        rig.weapon->RocketBulletAdvance = advanced;
        EXPECT_EQ(rig.weapon->RocketTemplate(), c.advancedExpected ? advanced : shot) << c.id << "/" << c.level;
        rig.weapon->MainFighterTarget = true;
        EXPECT_EQ(rig.weapon->RocketTemplate(), shot) << "an enemy's rockets are never advanced";
    }

    auto rig = Armed<game::RocketShooting>(Stats(3), {{0, 0, 0}, {1, 0, 0}}, shot, CharacterType::SHIP);
    rig.weapon->RocketBullet = shot;
    rig.weapon->DeltaDelayBullet = 0.1f;
    rig.weapon->RandomDelayBullet = 0.0f;
    rig.weapon->DelayGun = 0.05f;
    rig.weapon->MakeAShot(rig.guns[0], 0);
    rig.weapon->MakeAShot(rig.guns[1], 1);
    EXPECT_EQ(Shots().size(), 1u) << "the first rocket of muzzle 0 at once";
    const std::vector<float> times = LaunchTimes(0.3f);
    ASSERT_EQ(times.size(), 5u);
    const float expected[] = {0.05f, 0.1f, 0.15f, 0.2f, 0.25f};
    for (int i = 0; i < 5; ++i) EXPECT_NEAR(times[static_cast<size_t>(i)], expected[i], 1.0f / 60.0f + 1e-4f) << i;
}

TEST_F(Patterns, RocketTowerAimsForASecondThenFiresItsBurst) {
    auto rig = Armed<game::RocketLaserShooting>(Stats(3), {{0, -1, 0}}, shot);
    engine::GameObject* barrel = engine::GameObject::Create("Barrel", rig.part->transform());
    engine::GameObject* beam = engine::GameObject::Create("Aim", rig.part->transform());
    barrel->transform()->SetLocalPosition({0, -0.3f, 0});
    rig.weapon->Gun = barrel->transform();
    rig.weapon->Laser = beam;
    rig.weapon->DelayBullet = 0.1f;
    rig.weapon->Setup(rig.part, rig.owner);
    EXPECT_FALSE(beam->activeSelf());
    EXPECT_FLOAT_EQ(rig.weapon->OrigilGunPos.y, -0.3f);

    rig.weapon->MakeAShot(rig.guns[0], 0);
    EXPECT_TRUE(beam->activeSelf());
    const std::vector<float> times = LaunchTimes(1.4f);
    ASSERT_EQ(times.size(), 3u);
    EXPECT_NEAR(times[0], 1.0f, 1.0f / 60.0f + 1e-4f);
    EXPECT_NEAR(times[2], 1.2f, 1.0f / 60.0f + 1e-4f);
    EXPECT_FALSE(beam->activeSelf()) << "the last shot puts the beam out";
    for (float r : Rotations()) {
        const float off = r - 180.0f;  // the aim straight down, then k from −2 to 1
        EXPECT_GE(off, -2.0f - 1e-3f);
        EXPECT_LE(off, 1.0f + 1e-3f);
    }
    EXPECT_NEAR(barrel->transform()->localPosition().y, -0.3f, 1e-4f) << "the barrel is back after its kick";
}

TEST_F(Patterns, OrbFiresNothingOnItsCadenceAndARingWhenActivated) {
    auto rig = Armed<game::OrbShooting>(Stats(5), {{0, 0, 0}}, shot, CharacterType::SHIP, {1, 2, 0});
    rig.weapon->_nextFire = 0.0f;
    Frames(3);
    EXPECT_TRUE(Shots().empty());
    rig.weapon->ActiveShoot();
    std::vector<float> expected;
    for (int i = 0; i < 12; ++i) expected.push_back(30.0f * static_cast<float>(i));
    ExpectAngles(Rotations(), expected);
    for (game::Bullet* b : Shots()) EXPECT_EQ(b->transform()->position(), (Vector3{1, 2, 0}));
}

}  // namespace
