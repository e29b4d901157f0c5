// Ray casts and overlap queries: ordering, layer masks, distance limits, rays that
// start inside, hit points and normals on every shape kind, and what queries see of
// colliders moved, added or destroyed since the last step.
#include <cmath>

#include "PhysicsTestSupport.h"

using namespace engine;
using namespace physics_test;

namespace {

// Absolute tolerance for distances, points and normals that come out of float arithmetic. Results
// that must be exactly zero, such as the distance of a ray that starts inside, are compared with
// EXPECT_EQ instead.
constexpr float TOL = 1e-4f;

// Puts five colliders in a column on the y axis. A ray from the origin straight up meets their
// surfaces at 1.5 (E2), 2.7 (Other), 3.5 (E4), 4.8 (Ignored) and 5.5 (E6). The expected numbers in
// the tests below follow from this layout, so moving or resizing one collider changes several of
// them.
class RaycastTest : public PhysicsFixture {
protected:
    void SetUp() override {
        PhysicsFixture::SetUp();
        // Created out of order, so that nearest-first is the sort's doing.
        e6 = Make("E6", {0, 6}, ENEMY);
        Circle(e6, 0.5f);
        e2 = Make("E2", {0, 2}, ENEMY);
        Circle(e2, 0.5f);
        e4 = Make("E4", {0, 4}, ENEMY);
        e4->AddComponent<BoxCollider2D>();
        other = Make("Other", {0, 3}, PLAYER);
        Circle(other, 0.3f);
        ignored = Make("Ignored", {0, 5}, LayerMask::NameToLayer("Ignore Raycast"));
        Circle(ignored, 0.2f);
        Frame();
    }
    // Turns hits into the names of their objects and keeps the order, so one comparison checks
    // both which colliders were hit and how they were sorted. It reads h.collider without a null
    // check, so pass it results of RaycastAll and not an empty hit.
    static std::vector<std::string> Names(const std::vector<RaycastHit2D>& hits) {
        std::vector<std::string> n;
        for (const auto& h : hits) n.push_back(h.collider->gameObject()->name);
        return n;
    }
    GameObject *e2 = nullptr, *e4 = nullptr, *e6 = nullptr, *other = nullptr, *ignored = nullptr;
};

}  // namespace

TEST_F(RaycastTest, HitsComeNearestFirstWithPointNormalAndTransform) {
    // The mask leaves out Other and Ignored, which stand between the enemies on the same line.
    auto hits = Physics2D::RaycastAll({0, 0}, {0, 1}, Mathf::Infinity, LayerMask::GetMask({"Enemy"}));
    ASSERT_EQ(Names(hits), (std::vector<std::string>{"E2", "E4", "E6"}));
    // Centre minus half the size: 2 - 0.5 and 6 - 0.5 for the circles, 4 - 0.5 for the unit box.
    // The ray starts at the origin and goes straight up, so the same numbers serve as distance and
    // as point.y.
    const float expected[] = {1.5f, 3.5f, 5.5f};
    for (size_t i = 0; i < hits.size(); ++i) {
        EXPECT_NEAR(hits[i].distance, expected[i], TOL);
        EXPECT_NEAR(hits[i].point.y, expected[i], TOL);
        EXPECT_NEAR(hits[i].point.x, 0.0f, TOL);
        EXPECT_NEAR(hits[i].normal.y, -1.0f, TOL);
        EXPECT_EQ(hits[i].fraction, 0.0f) << "a ray of unlimited length has no fraction";
        EXPECT_EQ(hits[i].transform, hits[i].collider->transform());
    }
}

TEST_F(RaycastTest, DefaultMaskSkipsTheIgnoreRaycastLayerOnly) {
    auto hits = Physics2D::RaycastAll({0, 0}, {0, 1});
    EXPECT_EQ(Names(hits), (std::vector<std::string>{"E2", "Other", "E4", "E6"}));
    // With every layer included, Ignored (entered at 4.8) takes its place between E4 (3.5) and E6
    // (5.5).
    EXPECT_EQ(Names(Physics2D::RaycastAll({0, 0}, {0, 1}, 100.0f, Physics2D::ALL_LAYERS)),
              (std::vector<std::string>{"E2", "Other", "E4", "Ignored", "E6"}));
}

TEST_F(RaycastTest, DistanceLimitIsInclusiveAndGivesFractions) {
    int enemy = LayerMask::GetMask({"Enemy"});
    // The limit is in world units and not in multiples of the direction. If the length 3 of the
    // direction stretched it to 10.5, E6 at 5.5 would be in the result as well.
    auto hits = Physics2D::RaycastAll({0, 0}, {0, 3}, 3.5f, enemy);  // direction need not be unit
    ASSERT_EQ(Names(hits), (std::vector<std::string>{"E2", "E4"}));
    EXPECT_NEAR(hits[0].fraction, 1.5f / 3.5f, TOL);
    // E4 is entered at 3.5, exactly the limit, so it still counts and its fraction is 3.5 / 3.5.
    EXPECT_NEAR(hits[1].fraction, 1.0f, TOL);
    EXPECT_EQ(Names(Physics2D::RaycastAll({0, 0}, {0, 1}, 3.4f, enemy)), std::vector<std::string>{"E2"});
    EXPECT_TRUE(Physics2D::RaycastAll({0, 0}, {0, 1}, 1.4f, enemy).empty());
}

TEST_F(RaycastTest, RayStartingInsideHitsAtDistanceZero) {
    // The start lies within E2, which spans y 1.5 to 2.5. The other distances count from there: E4
    // is entered at 3.5, so 3.5 - 2.2 = 1.3.
    auto hits = Physics2D::RaycastAll({0, 2.2f}, {0, 1}, 10.0f, LayerMask::GetMask({"Enemy"}));
    ASSERT_EQ(Names(hits), (std::vector<std::string>{"E2", "E4", "E6"}));
    EXPECT_EQ(hits[0].distance, 0.0f);
    EXPECT_EQ(hits[0].fraction, 0.0f);
    // The hit point is the start of the ray and not the far side of the circle at 2.5.
    EXPECT_NEAR(hits[0].point.y, 2.2f, TOL);
    EXPECT_NEAR(hits[0].normal.y, -1.0f, TOL) << "facing back along the ray";
    EXPECT_NEAR(hits[1].distance, 1.3f, TOL);
}

TEST_F(RaycastTest, RaycastReturnsTheNearestOrAnEmptyHit) {
    int enemy = LayerMask::GetMask({"Enemy"});
    // From above, E6 comes first although it is last in the upward casts. Its top is at 6.5, so
    // the distance is 10 - 6.5 = 3.5.
    RaycastHit2D hit = Physics2D::Raycast({0, 10}, {0, -1}, Mathf::Infinity, enemy);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit.collider->gameObject(), e6);
    EXPECT_NEAR(hit.distance, 3.5f, TOL);
    EXPECT_NEAR(hit.normal.y, 1.0f, TOL);
    // At x = 3 the ray passes beside the column, which reaches no further than 0.5 from the axis.
    EXPECT_FALSE(Physics2D::Raycast({3, 0}, {0, 1}, Mathf::Infinity, enemy));
    EXPECT_FALSE(Physics2D::Raycast({0, 0}, {0, 0}, Mathf::Infinity, enemy)) << "no direction, no hit";
    EXPECT_FALSE(Physics2D::Raycast({0, 0}, {0, 1}, 10.0f, LayerMask::GetMask({"Bullet"})));
}

TEST_F(RaycastTest, QueriesSeeCollidersWhereTheyAreNowNotAtTheLastStep) {
    int enemy = LayerMask::GetMask({"Enemy"});
    // No Frame() call comes between these changes and the queries, so a result that reflected the
    // last step would still list E2 and E4 and miss Fresh.
    MoveTo(e2, {5, 5});
    GameObject* fresh = Make("Fresh", {0, 1}, ENEMY);
    Circle(fresh, 0.25f);
    Destroy(e4);  // marked now, deleted at the end of the next frame: already invisible
    EXPECT_EQ(Names(Physics2D::RaycastAll({0, 0}, {0, 1}, Mathf::Infinity, enemy)),
              (std::vector<std::string>{"Fresh", "E6"}));
    // The moved circle has left its old place on the ray and is found at its new one, so both
    // kinds of query agree.
    EXPECT_EQ(Physics2D::OverlapPoint({5, 5}, enemy), e2->GetComponent<Collider2D>());
}

TEST_F(RaycastTest, NonAllocatingFormReusesTheCallersVector) {
    std::vector<RaycastHit2D> results;
    // Room for more than the three hits, so that growth of the vector can't change the address
    // compared at the end. A different address then means that the buffer was replaced.
    results.reserve(16);
    const RaycastHit2D* storage = results.data();
    int enemy = LayerMask::GetMask({"Enemy"});
    EXPECT_EQ(Physics2D::RaycastAll({0, 0}, {0, 1}, 100.0f, enemy, results), 3);
    // The ray points away from the column while the vector still holds three hits from the call
    // before. The return value is the number of hits of this call.
    EXPECT_EQ(Physics2D::RaycastAll({0, 0}, {0, -1}, 100.0f, enemy, results), 0) << "cleared first";
    EXPECT_EQ(Physics2D::RaycastAll({0, 0}, {0, 1}, 100.0f, enemy, results), 3);
    EXPECT_EQ(results.data(), storage);
}

// ---------------------------------------------------------------------------------
// Entry points and normals on every shape kind.

namespace {
struct RayCase {
    const char* name;
    std::function<void(GameObject*)> build;
    Vector2 origin, direction;
    float distance;
    Vector2 normal;
};
void PrintTo(const RayCase& c, std::ostream* os) { *os << c.name; }
const float H = std::sqrt(0.5f);
const RayCase RAY_CASES[] = {
    {"CircleScaled",
     [](GameObject* g) {
         g->AddComponent<CircleCollider2D>();
         g->transform()->SetLocalScale({2, 2, 1});
     },
     {-5, 0},
     {1, 0},
     4.0f,
     {-1, 0}},
    {"BoxRotated",
     [](GameObject* g) {
         g->AddComponent<BoxCollider2D>();
         g->transform()->SetLocalEulerAngles({0, 0, 45});
     },
     {-5, 0.2f},
     {1, 0},
     5.0f - (H - 0.2f),
     {-H, H}},
    {"BoxRoundedCorner",
     [](GameObject* g) { g->AddComponent<BoxCollider2D>()->edgeRadius = 0.25f; },
     {3, 3},
     {-1, -1},
     (3.0f - (0.5f + 0.25f * H)) * std::sqrt(2.0f),
     {H, H}},
    {"CapsuleEnd",
     [](GameObject* g) {
         g->AddComponent<CapsuleCollider2D>()->size = {0.5f, 2};
     },
     {0, 5},
     {0, -1},
     4.0f,
     {0, 1}},
    {"CapsuleSide",
     [](GameObject* g) {
         g->AddComponent<CapsuleCollider2D>()->size = {0.5f, 2};
     },
     {-5, 0.5f},
     {1, 0},
     4.75f,
     {-1, 0}},
    {"PolygonConcaveNotch",
     [](GameObject* g) {
         g->AddComponent<PolygonCollider2D>()->points = {{0, 0},       {2, 0},       {2, 2},    {1.5f, 2},
                                                         {1.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 2}, {0, 2}};
     },
     {1, 5},
     {0, -1},
     4.5f,
     {0, 1}},
    {"EdgeFromBelow",
     [](GameObject* g) {
         g->AddComponent<EdgeCollider2D>()->points = {{-1, 0}, {1, 0}};
     },
     {0.5f, -3},
     {0, 1},
     3.0f,
     {0, -1}},
    {"EdgeRadiusFromAbove",
     [](GameObject* g) {
         auto* e = g->AddComponent<EdgeCollider2D>();
         e->points = {{-1, 0}, {1, 0}};
         e->edgeRadius = 0.2f;
     },
     {0.5f, 3},
     {0, -1},
     2.8f,
     {0, 1}},
};
class RayShapeTest : public PhysicsFixture, public ::testing::WithParamInterface<RayCase> {};
}  // namespace

TEST_P(RayShapeTest, EntryPointAndNormal) {
    const RayCase& c = GetParam();
    GameObject* g = Make("Target");
    c.build(g);
    RaycastHit2D hit = Physics2D::Raycast(c.origin, c.direction);
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit.distance, c.distance, TOL);
    // Worked out from the expected distance and not the returned one, so a wrong point can't hide
    // behind an equally wrong distance.
    Vector2 expectedPoint = c.origin + c.direction.normalized() * c.distance;
    EXPECT_NEAR(hit.point.x, expectedPoint.x, TOL);
    EXPECT_NEAR(hit.point.y, expectedPoint.y, TOL);
    EXPECT_NEAR(hit.normal.x, c.normal.x, TOL);
    EXPECT_NEAR(hit.normal.y, c.normal.y, TOL);
}

// The case name becomes part of the test name, so each name has to be unique and made of letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(Shapes, RayShapeTest, ::testing::ValuesIn(RAY_CASES),
                         [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------------
// Overlap queries and collider-level helpers.

namespace {
// A suite of its own, so that these tests start without the column of colliders from RaycastTest.
class OverlapTest : public PhysicsFixture {};
}  // namespace

TEST_F(OverlapTest, OverlapPointHonoursConcavityAndMask) {
    GameObject* u = Make("U", {}, ENEMY);
    auto* poly = u->AddComponent<PolygonCollider2D>();
    poly->points = {{0, 0}, {2, 0}, {2, 2}, {1.5f, 2}, {1.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 2}, {0, 2}};
    EXPECT_EQ(Physics2D::OverlapPoint({1, 1.5f}), nullptr) << "inside the notch";
    EXPECT_EQ(Physics2D::OverlapPoint({1, 0.25f}), poly);
    EXPECT_EQ(Physics2D::OverlapPoint({2, 1}), poly) << "on the edge counts";
    EXPECT_EQ(Physics2D::OverlapPoint({1, 0.25f}, LayerMask::GetMask({"Player"})), nullptr);
    // Asked directly, the collider takes no mask. The first point is in the left arm of the U, the
    // second at the same height in the notch.
    EXPECT_TRUE(poly->OverlapPoint({0.25f, 1.9f}));
    EXPECT_FALSE(poly->OverlapPoint({1, 1.9f}));
}

TEST_F(OverlapTest, OverlapCircleAllListsTouchingCollidersInRegistrationOrder) {
    GameObject* far = Make("Far", {3, 0});
    Circle(far, 0.5f);
    GameObject* touching = Make("Touching", {1.5f, 0});
    Circle(touching, 0.5f);  // exactly touches a circle of radius 1 at the origin
    GameObject* box = Make("Box", {0, -1});
    box->AddComponent<BoxCollider2D>();
    auto found = Physics2D::OverlapCircleAll({0, 0}, 1.0f);
    // Far begins at x = 2.5 and is out of reach. Box reaches up to y = -0.5 and is closer to the
    // centre than Touching, yet comes second: the order is that of creation, not of distance.
    ASSERT_EQ(found.size(), 2u);
    EXPECT_EQ(found[0]->gameObject(), touching);
    EXPECT_EQ(found[1]->gameObject(), box);
    // The single form gives the first entry of that list, which need not be the nearest collider.
    EXPECT_EQ(Physics2D::OverlapCircle({0, 0}, 1.0f), found[0]);
    EXPECT_EQ(Physics2D::OverlapCircle({10, 0}, 1.0f), nullptr);
}

TEST_F(OverlapTest, BoundsFollowRotationAndScale) {
    GameObject* g = Make("G", {10, 0});
    auto* box = g->AddComponent<BoxCollider2D>();
    g->transform()->SetLocalEulerAngles({0, 0, 45});
    Rect b = box->bounds();
    EXPECT_NEAR(b.xMin(), 10.0f - H, TOL);
    EXPECT_NEAR(b.yMax(), H, TOL);
    g->transform()->SetLocalScale({2, 2, 1});
    // The side is now 2, so the diagonal is 2 * sqrt(2), which equals 4 * H.
    EXPECT_NEAR(box->bounds().width, 4.0f * H, TOL);
}

TEST(Physics2DWithoutEngine, ReportsAndFindsNothing) {
    // The test relies on no world being left over from an earlier one, so it stops here if there
    // is.
    ASSERT_EQ(PhysicsWorld::Current(), nullptr);
    LogCapture log;
    EXPECT_FALSE(Physics2D::Raycast({0, 0}, {0, 1}));
    EXPECT_TRUE(Physics2D::OverlapCircleAll({0, 0}, 1.0f).empty());
    EXPECT_TRUE(log.Contains("there is no physics world"));
}
