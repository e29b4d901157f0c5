// Flight paths: the sampled curve (two-point and closed cases), mirroring, the doubled
// entrance, the loop restart, the already-sampled form, turning along the path, the
// end of a path, and the follower that keeps one object on another.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/World.h"
#include "game/combat/enemies/EnemyTestSupport.h"
#include "game/match/paths/FollowTheObject.h"
#include "game/match/paths/FollowThePath.h"
#include "game/match/paths/PathCurve.h"
#include "game/match/paths/WaveLine.h"

namespace {

using engine::Vector3;
using game::FollowThePath;
using game::PathCurve;

void ExpectNear(Vector3 a, Vector3 b, float tolerance = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, tolerance);
    EXPECT_NEAR(a.y, b.y, tolerance);
    EXPECT_NEAR(a.z, b.z, tolerance);
}

// -- The curve ------------------------------------------------------------------------------------

struct SampleCase {
    const char* name;
    std::vector<Vector3> points;
    size_t expectedSamples;  // (n + 2) × 10
};

class PathSampling : public ::testing::TestWithParam<SampleCase> {};

TEST_P(PathSampling, PassesThroughEveryControlPointAndEndsExactlyOnTheLast) {
    const SampleCase& c = GetParam();
    const std::vector<Vector3> samples = FollowThePath::CreatePoints(c.points);
    ASSERT_EQ(samples.size(), c.expectedSamples);
    EXPECT_EQ(samples.back(), c.points.back());
    // The start point itself is not a sample (i = 0 is left out) ...
    EXPECT_GT(Vector3::Distance(samples.front(), c.points.front()), 1e-3f);
    // ... but every control point lies on the curve: segment k ends at point k + 1 after
    // an equal share of the samples.
    const size_t segments = c.points.size() - 1;
    for (size_t k = 1; k < segments; ++k) {
        const float t = static_cast<float>(k) / static_cast<float>(segments);
        std::vector<Vector3> q;
        PathCurve::Extend(c.points, q);
        ExpectNear(PathCurve::Interpolate(q, t), c.points[k]);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, PathSampling,
    ::testing::Values(SampleCase{"two_points", {{-2, 4, 0}, {2, -4, 0}}, 40},
                      SampleCase{"three_points", {{-3, 6, 0}, {0, 0, 0}, {3, 6, 0}}, 50},
                      SampleCase{"closed", {{0, 2, 0}, {1, 1, 0}, {0, 0, 0}, {-1, 1, 0}, {0, 2, 0}}, 70},
                      SampleCase{"s_curve", {{-3, 7, 0}, {2, 4, 0}, {-2, 0, 0}, {2, -4, 0}, {-3, -8, 0}}, 70}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PathCurve, TwoPointsMakeTheStraightSegmentWithMirroredPhantomEnds) {
    const std::vector<Vector3> points{{-2, 4, 0}, {2, -4, 0}};
    std::vector<Vector3> q;
    PathCurve::Extend(points, q);
    ASSERT_EQ(q.size(), 4u);
    EXPECT_EQ(q[0], (Vector3{-6, 12, 0}));  // 2 p1 − p2
    EXPECT_EQ(q[3], (Vector3{6, -12, 0}));  // 2 p2 − p1

    const std::vector<Vector3> samples = FollowThePath::CreatePoints(points);
    for (size_t i = 0; i < samples.size(); ++i) {
        // On the line y = −2x, between the two points, in order.
        EXPECT_NEAR(samples[i].y, -2.0f * samples[i].x, 1e-4f) << i;
        EXPECT_GE(samples[i].x, -2.0f - 1e-4f);
        EXPECT_LE(samples[i].x, 2.0f + 1e-4f);
        if (i > 0) {
            EXPECT_GT(samples[i].x, samples[i - 1].x) << i;
        }
    }
}

TEST(PathCurve, AClosedPathUsesItsNeighboursAsPhantomsAndJoinsSmoothly) {
    const std::vector<Vector3> loop{{0, 2, 0}, {1, 1, 0}, {0, 0, 0}, {-1, 1, 0}, {0, 2, 0}};
    std::vector<Vector3> q;
    PathCurve::Extend(loop, q);
    EXPECT_EQ(q.front(), loop[3]);  // the second-to-last point
    EXPECT_EQ(q.back(), loop[1]);   // the second point

    // The curve leaves the joint in the direction it arrived: the tangent is continuous.
    const auto tangents = [](const std::vector<Vector3>& points) {
        std::vector<Vector3> e;
        PathCurve::Extend(points, e);
        constexpr float eps = 1e-4f;
        const Vector3 atEnd = (PathCurve::Interpolate(e, 1.0f) - PathCurve::Interpolate(e, 1.0f - eps)) / eps;
        const Vector3 atStart = (PathCurve::Interpolate(e, eps) - PathCurve::Interpolate(e, 0.0f)) / eps;
        return std::pair{atEnd, atStart};
    };
    const auto [into, outOf] = tangents(loop);
    ExpectNear(into, outOf, 0.02f);

    // An open path through the same points has a kink there instead.
    std::vector<Vector3> open = loop;
    open.back() = {0.001f, 2, 0};
    const auto [openInto, openOut] = tangents(open);
    EXPECT_GT(Vector3::Angle(openInto, openOut), 60.0f);
}

TEST(PathCurve, FewerThanTwoPointsAreNotACurve) {
    EXPECT_TRUE(FollowThePath::CreatePoints({}).empty());
    const std::vector<Vector3> one{{1, 2, 0}};
    EXPECT_EQ(FollowThePath::CreatePoints(one), one);
}

TEST(PathCurve, ThePreviewSamplesTheSameCurveAtHalfTheDensity) {
    const std::vector<Vector3> points{{-3, 6, 0}, {0, 0, 0}, {3, 6, 0}};
    game::WaveLine line;
    const std::vector<Vector3> preview = line.CreatePoints(points);
    const std::vector<Vector3> follow = FollowThePath::CreatePoints(points);
    ASSERT_EQ(preview.size(), 25u);
    for (size_t i = 0; i < preview.size(); ++i) ExpectNear(preview[i], follow[2 * i + 1]);
}

// -- The follower on an enemy ---------------------------------------------------------------------

class PathFollowing : public enemy_test::EnemyFixture {
protected:
    /// A small enemy of speed `speed` with a follower on the path through `points`.
    FollowThePath* Ride(const std::vector<Vector3>& points, bool flip = false, float speed = 2.0f) {
        enemy = Spawn("small");
        enemy->CharacterInfo.Speed = speed;
        follower = enemy->gameObject()->AddComponent<FollowThePath>();
        follower->Enemy = enemy;
        nodes.clear();
        engine::GameObject* root = engine::GameObject::Create("Path");
        for (const Vector3& p : points) {
            engine::GameObject* node = engine::GameObject::Create("P", root->transform());
            node->transform()->SetPosition(p);
            nodes.push_back(node->transform());
        }
        follower->SetPath(nodes, flip);
        return follower.get();
    }

    // Handles, not pointers: an enemy at the end of its path is deleted with its follower.
    engine::Ref<game::Enemy> enemy;
    engine::Ref<FollowThePath> follower;
    std::vector<engine::Transform*> nodes;
};

TEST_F(PathFollowing, SetPathPlacesTheEnemyOnTheFirstSampleAndAimsAtTheNext) {
    Ride({{-2, 4, 0}, {2, -4, 0}});
    ASSERT_EQ(follower->GetPaths().size(), 40u);
    ExpectNear(enemy->transform()->position(), follower->GetPaths()[0]);
    EXPECT_EQ(follower->_targetPath, 1);
    EXPECT_FLOAT_EQ(follower->_speed, 2.0f);
    EXPECT_NEAR(follower->_velocity.magnitude(), 2.0f, 1e-4f);
}

TEST_F(PathFollowing, AMirroredWaveNegatesEveryXBeforeSampling) {
    const std::vector<Vector3> shape{{-3, 6, 0}, {1, 2, 0}, {-2, -1, 0}, {3, -6, 0}};
    Ride(shape, false);
    const std::vector<Vector3> plain = follower->GetPaths();
    Ride(shape, true);
    const std::vector<Vector3>& mirrored = follower->GetPaths();
    ASSERT_EQ(mirrored.size(), plain.size());
    for (size_t i = 0; i < plain.size(); ++i) ExpectNear(mirrored[i], {-plain[i].x, plain[i].y, plain[i].z});
}

TEST_F(PathFollowing, AnOrdinaryEnemyFliesItsEntranceAtTwiceItsSpeed) {
    Ride({{-2, 4, 0}, {2, -4, 0}}, false, 1.5f);
    int entranceFrames = 0;
    while (follower->_targetPath <= FollowThePath::ENTRANCE_END) {
        Frame();
        ASSERT_LT(++entranceFrames, 600);
        if (follower->_targetPath <= FollowThePath::ENTRANCE_END) {
            EXPECT_NEAR(follower->_velocity.magnitude(), 3.0f, 1e-3f) << "target " << follower->_targetPath;
        }
    }
    Frame();
    EXPECT_NEAR(follower->_velocity.magnitude(), 1.5f, 1e-3f);
}

class BossOnPath : public game::Enemy {
public:
    bool IsBoss() const override { return true; }
};

TEST_F(PathFollowing, ABossNeverGetsTheDoubledEntrance) {
    engine::GameObject* go = engine::GameObject::Create("Boss");
    auto* boss = go->AddComponent<BossOnPath>();
    boss->CharacterInfo.Speed = 1.5f;
    auto* f = go->AddComponent<FollowThePath>();
    f->Enemy = boss;
    engine::GameObject* a = engine::GameObject::Create("A");
    engine::GameObject* b = engine::GameObject::Create("B");
    a->transform()->SetPosition({0, 6, 0});
    b->transform()->SetPosition({0, 2, 0});
    f->SetPath(std::vector<engine::Transform*>{a->transform(), b->transform()}, false);
    for (int i = 0; i < 10; ++i) {
        Frame();
        EXPECT_NEAR(f->_velocity.magnitude(), 1.5f, 1e-3f);
    }
}

TEST_F(PathFollowing, ALoopRestartsAtSampleElevenSkippingTheEntrance) {
    Ride({{0, 2, 0}, {1, 1, 0}, {0, 0, 0}, {-1, 1, 0}, {0, 2, 0}}, false, 4.0f);
    follower->Loop = true;
    const size_t last = follower->GetPaths().size();
    int frames = 0;
    while (static_cast<size_t>(follower->_targetPath) < last) {
        Frame();
        ASSERT_LT(++frames, 2000);
    }
    Frame();  // the step that finds the end restarts the lap
    EXPECT_EQ(follower->_targetPath, FollowThePath::LOOP_POINT);
    const Vector3 toEleven = follower->GetPaths()[11] - enemy->transform()->position();
    ExpectNear(follower->_velocity, toEleven.normalized() * 4.0f, 1e-3f);
    EXPECT_FALSE(enemy->IsDestroying());
}

TEST_F(PathFollowing, ALoopWithFewerThanTwelveSamplesKeepsItsOldVelocity) {
    Ride({{0, 0, 0}, {0, -1, 0}});
    follower->SetPath(std::vector<Vector3>{{0, 0, 0}, {1, 0, 0}, {2, 0, 0}}, false);
    follower->_velocity = {0.5f, 0.5f, 0};
    follower->SetLoop();
    EXPECT_EQ(follower->_targetPath, FollowThePath::LOOP_POINT);
    EXPECT_EQ(follower->_velocity, (Vector3{0.5f, 0.5f, 0}));
}

TEST_F(PathFollowing, AnAlreadySampledPathIsJoinedAtSampleElevenFromWhereTheEnemyIs) {
    Ride({{-2, 4, 0}, {2, -4, 0}});
    std::vector<Vector3> sampled = follower->GetPaths();
    enemy->transform()->SetPosition({1, 1, 0});
    follower->SetPath(sampled, true);
    ExpectNear(enemy->transform()->position(), {1, 1, 0});  // not moved
    EXPECT_EQ(follower->_targetPath, FollowThePath::LOOP_POINT);
    ExpectNear(follower->GetPaths()[11], {-sampled[11].x, sampled[11].y, 0});
    const Vector3 aim = (follower->GetPaths()[11] - Vector3{1, 1, 0}).normalized() * 2.0f;
    ExpectNear(follower->_velocity, aim, 1e-4f);
}

TEST_F(PathFollowing, TurningAlongThePathCoversHalfTheRemainingAngleEachFrame) {
    Ride({{0, 0, 0}, {0, -1, 0}}, false, 0.0f);  // speed 0: it only turns
    follower->RotationByPath = true;
    follower->_paths = {{0, 0, 0}, {5, 0, 0}};  // the target lies straight to the right
    follower->_targetPath = 1;
    enemy->transform()->SetPosition({0, 0, 0});
    enemy->transform()->SetEulerAngles({0, 0, 0});
    // From facing down to facing right is 90° counter-clockwise: 45°, then 67.5°, ...
    const float expected[] = {45.0f, 67.5f, 78.75f};
    for (float angle : expected) {
        Frame();
        EXPECT_NEAR(enemy->transform()->eulerAngles().z, angle, 0.05f);
    }
    // Its nose (down axis) now points nearly at the target.
    EXPECT_GT(Vector3::Dot(-enemy->transform()->up(), {1, 0, 0}), 0.97f);
}

TEST_F(PathFollowing, TurningAlongThePathFliesAlongTheFacing) {
    Ride({{0, 0, 0}, {0, -1, 0}}, false, 3.0f);
    follower->RotationByPath = true;
    follower->_paths = {{0, 0, 0}, {0, -50, 0}};
    follower->_targetPath = 1;
    enemy->transform()->SetPosition({0, 0, 0});
    Frame();
    // Facing down at rotation 0: one frame carries it 3 × dt down the screen.
    ExpectNear(enemy->transform()->position(), {0, -3.0f * engine::Time::fixedDeltaTime, 0}, 1e-4f);
}

TEST_F(PathFollowing, ASinglePointPathEndsAtTheNextFrame) {
    Ride({{1, 1, 0}}, false, 2.0f);
    follower->RotationByPath = true;
    ExpectNear(enemy->transform()->position(), {1, 1, 0});
    ASSERT_EQ(follower->GetPaths().size(), 1u);
    Frame();
    EXPECT_FALSE(enemy.IsAlive()) << "gone, or going at the end of this frame";
    EXPECT_TRUE(play->NoEnemyLeft());
    EXPECT_EQ(match().EnemyDestroy, 0);  // leaving is not a kill
}

TEST_F(PathFollowing, AtTheEndAnEnemyFliesOffDownwardsAndLeavesBelowTheScreenUncounted) {
    Ride({{0, 3, 0}, {0, 2, 0}}, false, 6.0f);
    int frames = 0;
    while (enemy.IsAlive()) {
        Frame();
        ASSERT_LT(++frames, 600);
        if (enemy.IsAlive()) {
            EXPECT_GE(enemy->transform()->position().y, FollowThePath::LEAVE_Y - 0.2f);
        }
    }
    EXPECT_TRUE(play->NoEnemyLeft());
    EXPECT_EQ(match().EnemyDestroy, 0);
    EXPECT_EQ(audio.CountPlays("Audios/Effect/explosion2"), 0);  // off screen: silent
}

TEST_F(PathFollowing, SwitchingTheFollowerOffFreezesTheEnemy) {
    Ride({{-2, 4, 0}, {2, -4, 0}});
    Frames(5);
    follower->SetEnabled(false);
    const Vector3 at = enemy->transform()->position();
    Frames(30);
    EXPECT_EQ(enemy->transform()->position(), at);
}

// -- Following an object --------------------------------------------------------------------------

struct FollowCase {
    float smooth;
    float afterOne;  // x after one frame, starting 8 units away
    float afterTwo;
};

class FollowingAnObject : public enemy_test::EnemyFixture, public ::testing::WithParamInterface<FollowCase> {};

TEST_P(FollowingAnObject, CoversItsShareOfTheWayEveryFrame) {
    const FollowCase& c = GetParam();
    engine::GameObject* target = engine::GameObject::Create("Target");
    target->transform()->SetPosition({8, 0, 0});
    engine::GameObject* follower = engine::GameObject::Create("Follower");
    follower->transform()->SetPosition({0, 0, 3});
    auto* f = follower->AddComponent<game::FollowTheObject>();
    f->Smooth = c.smooth;
    f->Target = target->transform();
    Frame();
    EXPECT_NEAR(follower->transform()->position().x, c.afterOne, 1e-4f);
    Frame();
    EXPECT_NEAR(follower->transform()->position().x, c.afterTwo, 1e-4f);
    EXPECT_EQ(follower->transform()->position().z, 0.0f);
}

TEST_F(PathFollowing, AFollowerWithoutTargetStaysPut) {
    engine::GameObject* follower = engine::GameObject::Create("Follower");
    follower->transform()->SetPosition({1, 2, 3});
    follower->AddComponent<game::FollowTheObject>();
    Frames(3);
    EXPECT_EQ(follower->transform()->position(), (Vector3{1, 2, 3}));
}

INSTANTIATE_TEST_SUITE_P(Smooth, FollowingAnObject,
                         ::testing::Values(FollowCase{0.5f, 4.0f, 6.0f}, FollowCase{-1.0f, 8.0f, 8.0f},
                                           FollowCase{0.0f, 0.0f, 0.0f}, FollowCase{2.0f, 8.0f, 8.0f}));

}  // namespace
