// Transform hierarchy maths: world/local conversions, reparenting, rotations.
#include <gtest/gtest.h>

#include "engine/Engine.h"

using namespace engine;

namespace {

void ExpectNear(Vector3 a, Vector3 b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

class TransformTest : public ::testing::Test {
protected:
    // Most tests never name it, but GameObject::Create needs the world that it provides.
    Engine engine;
};

}  // namespace

TEST_F(TransformTest, ChildFollowsParentTranslationRotationScale) {
    auto* parent = GameObject::Create("P");
    auto* child = GameObject::Create("C", parent->transform());
    child->transform()->SetLocalPosition({1, 0, 0});
    parent->transform()->SetPosition({10, 5, 0});
    parent->transform()->SetLocalEulerAngles({0, 0, 90});
    parent->transform()->SetLocalScale({2, 2, 1});
    // Scale, then rotation, then translation: (1, 0, 0) doubles to (2, 0, 0), turns by 90° into
    // (0, 2, 0) and moves by (10, 5, 0) to (10, 7, 0). The child's up axis turns from (0, 1, 0) to
    // (-1, 0, 0) in the same way.
    ExpectNear(child->transform()->position(), {10, 7, 0});
    ExpectNear(child->transform()->up(), {-1, 0, 0});
    EXPECT_NEAR(child->transform()->eulerAngles().z, 90.0f, 1e-3f);
    ExpectNear(child->transform()->lossyScale(), {2, 2, 1});
    // Moving the parent again invalidates the cached child matrix.
    parent->transform()->SetPosition({0, 0, 0});
    ExpectNear(child->transform()->position(), {0, 2, 0});
}

TEST_F(TransformTest, SetWorldPositionUnderRotatedScaledParent) {
    auto* parent = GameObject::Create("P");
    parent->transform()->SetPosition({3, -2, 0});
    parent->transform()->SetLocalEulerAngles({0, 0, 30});
    parent->transform()->SetLocalScale({0.5f, 2, 1});
    auto* child = GameObject::Create("C", parent->transform());
    // The setter has to undo the parent's transform in reverse order. The offset (-2, 3) turned
    // back by 30° is about (-0.232, 3.598); divided by the scale (0.5, 2) it gives a local
    // position of about (-0.464, 1.799). The uneven scale would expose a wrong order.
    child->transform()->SetPosition({1, 1, 0});
    ExpectNear(child->transform()->position(), {1, 1, 0});
    child->transform()->SetRotation(Quaternion::AroundZ(-45));
    // The world angle ignores the parent's 30°, and -45 is reported as 315.
    EXPECT_NEAR(child->transform()->eulerAngles().z, 315.0f, 1e-2f);
}

TEST_F(TransformTest, SetParentKeepsOrResetsWorldPose) {
    auto* a = GameObject::Create("A");
    a->transform()->SetPosition({5, 5, 0});
    a->transform()->SetLocalEulerAngles({0, 0, 45});
    auto* b = GameObject::Create("B");
    b->transform()->SetPosition({1, 2, 0});

    // With true the world pose is kept and the local values are recomputed, so b still reads 0°
    // although its parent is turned by 45°.
    b->transform()->SetParent(a->transform(), true);
    ExpectNear(b->transform()->position(), {1, 2, 0});
    EXPECT_NEAR(b->transform()->eulerAngles().z, 0.0f, 1e-3f);

    // Detaching with the pose kept makes the local position (1, 2, 0) again. Attaching with false
    // then keeps those local numbers, and b jumps to about (4.29, 7.12) in the world.
    b->transform()->SetParent(nullptr, true);
    b->transform()->SetParent(a->transform(), false);
    // Local values kept: world = parent * local.
    Vector3 local = b->transform()->localPosition();
    ExpectNear(b->transform()->position(), a->transform()->TransformPoint(local));
    // Only a remains a root; b must have left the root list when it was attached.
    EXPECT_EQ(engine.world().roots().size(), 1u);
}

TEST_F(TransformTest, ParentingIntoOwnSubtreeIsRefused) {
    auto* a = GameObject::Create("A");
    auto* b = GameObject::Create("B", a->transform());
    // Accepting this would make a and b each other's ancestor, a loop with no root. The call
    // leaves both links as they were.
    a->transform()->SetParent(b->transform());
    EXPECT_EQ(a->transform()->parent(), nullptr);
    EXPECT_EQ(b->transform()->parent(), a->transform());
}

TEST_F(TransformTest, SiblingOrder) {
    auto* p = GameObject::Create("P");
    auto* x = GameObject::Create("X", p->transform());
    auto* y = GameObject::Create("Y", p->transform());
    auto* z = GameObject::Create("Z", p->transform());
    // The order goes from X, Y, Z to Z, X, Y, and after X is moved last to Z, Y, X, which leaves Y
    // at index 1.
    z->transform()->SetAsFirstSibling();
    EXPECT_EQ(p->transform()->GetChild(0), z->transform());
    EXPECT_EQ(x->transform()->GetSiblingIndex(), 1);
    x->transform()->SetAsLastSibling();
    EXPECT_EQ(p->transform()->GetChild(2), x->transform());
    EXPECT_EQ(y->transform()->GetSiblingIndex(), 1);
}

TEST(Quaternion, EulerRoundTripsAndSlerpTakesShortestArc) {
    struct Case {
        Vector3 euler;
    };
    for (Case c : {Case{{0, 0, 0}}, Case{{0, 0, 270}}, Case{{30, 0, 0}}, Case{{0, 180, 0}}, Case{{10, 20, 30}},
                   Case{{350, 45, 100}}}) {
        Vector3 back = Quaternion::Euler(c.euler).eulerAngles();
        Quaternion q1 = Quaternion::Euler(c.euler), q2 = Quaternion::Euler(back);
        EXPECT_LT(Quaternion::Angle(q1, q2), 0.01f) << c.euler.x << "," << c.euler.y << "," << c.euler.z;
    }
    // A y turn of 180 mirrors x, which templates use to flip sprites.
    ExpectNear(Quaternion::Euler(0, 180, 0) * Vector3{1, 0, 0}, {-1, 0, 0});
    Quaternion from = Quaternion::AroundZ(350), to = Quaternion::AroundZ(10);
    EXPECT_NEAR(Quaternion::Slerp(from, to, 0.5f).eulerAngles().z, 0.0f, 1e-2f);
    EXPECT_NEAR(Quaternion::Angle(from, to), 20.0f, 1e-2f);
}

TEST(Mathf, AngleHelpers) {
    // The raw difference of -340 wraps to +20; the result is signed, as the swapped call shows.
    EXPECT_FLOAT_EQ(Mathf::DeltaAngle(350, 10), 20);
    EXPECT_FLOAT_EQ(Mathf::DeltaAngle(10, 350), -20);
    EXPECT_FLOAT_EQ(Mathf::Repeat(-1, 360), 359);
    // The value climbs to 2 and turns back, so 3 gives 1.
    EXPECT_FLOAT_EQ(Mathf::PingPong(3, 2), 1);
    EXPECT_FLOAT_EQ(Vector2::SignedAngle({0, 1}, {-1, 0}), 90);
}
