// Colliders as components (registration, Instantiate, authored fields), bad authored
// shapes, layer masks, and the two building blocks whose faults would hide in the
// contact tests: polygon decomposition and the broadphase grid.
#include <cmath>
#include <random>
#include <set>

#include "PhysicsTestSupport.h"
#include "engine/physics/BroadphaseGrid.h"
#include "engine/physics/PolygonDecomposition.h"

using namespace engine;
using namespace physics_test;

namespace {
// Each TEST_F builds a new fixture, so every test gets its own Engine member and starts with zero
// colliders. The event log is a function static that outlives the engine, which is why SetUp
// clears it.
class ColliderTest : public PhysicsFixture {};
}  // namespace

// Builds a two-object template holding all five collider kinds, instantiates it and compares the
// authored fields. The copy registers its circle, capsule, polygon and edge, which makes 4. The
// box is authored disabled, so the count also shows that the enabled flag was copied.
TEST_F(ColliderTest, InstantiateCopiesEveryAuthoredColliderField) {
    GameObject* root = World::CreateTemplateObject("Enemy");
    root->layer = ENEMY;
    auto* circle = root->AddComponent<CircleCollider2D>();
    circle->radius = 2.0f;
    circle->offset = {1, 0};
    auto* box = root->AddComponent<BoxCollider2D>();
    box->size = {2, 3};
    box->edgeRadius = 0.1f;
    box->SetEnabled(false);
    GameObject* part = World::CreateTemplateObject("Part", root->transform());
    auto* capsule = part->AddComponent<CapsuleCollider2D>();
    capsule->size = {3, 1};
    capsule->direction = CapsuleDirection2D::Horizontal;
    auto* poly = part->AddComponent<PolygonCollider2D>();
    poly->points = {{0, 0}, {1, 0}, {0, 1}};
    auto* edge = part->AddComponent<EdgeCollider2D>();
    edge->points = {{0, 0}, {1, 1}, {2, 0}};
    edge->edgeRadius = 0.3f;
    EXPECT_EQ(engine.physics().colliderCount(), 0u) << "templates never register";

    GameObject* copy = Instantiate(root);
    auto* c2 = copy->GetComponent<CircleCollider2D>();
    EXPECT_EQ(c2->radius, 2.0f);
    EXPECT_EQ(c2->offset, (Vector2{1, 0}));
    auto* b2 = copy->GetComponent<BoxCollider2D>();
    EXPECT_EQ(b2->size, (Vector2{2, 3}));
    EXPECT_EQ(b2->edgeRadius, 0.1f);
    EXPECT_FALSE(b2->enabled());
    GameObject* part2 = copy->transform()->GetChild(0)->gameObject();
    EXPECT_EQ(part2->GetComponent<CapsuleCollider2D>()->direction, CapsuleDirection2D::Horizontal);
    EXPECT_EQ(part2->GetComponent<CapsuleCollider2D>()->size, (Vector2{3, 1}));
    EXPECT_EQ(part2->GetComponent<PolygonCollider2D>()->points, poly->points);
    EXPECT_EQ(part2->GetComponent<EdgeCollider2D>()->points, edge->points);
    EXPECT_EQ(part2->GetComponent<EdgeCollider2D>()->edgeRadius, 0.3f);
    EXPECT_EQ(engine.physics().colliderCount(), 4u) << "every live collider of the copy, not the disabled box";

    // The copy's circle (radius 2 around (1, 0)) touches a probe there.
    GameObject* probe = Make("Probe", {2.9f, 0});
    // The probe is 1.9 from the circle's centre at (1, 0), within 2.0 + 0.1. If the offset were
    // lost the distance would be 2.9 and nothing would touch, so this checks that the copied
    // values reach the simulation and not just the fields.
    Circle(probe, 0.1f);
    Listen(probe, "probe");
    Frame();
    Events got = Take();
    // Looks for one event instead of comparing the whole log, because the copy's child carries
    // colliders too and this check is only about the circle on the root.
    EXPECT_NE(std::find(got.begin(), got.end(), "probe:enter:Enemy"), got.end());
    World::DestroyTemplate(root);
}

TEST_F(ColliderTest, TemplatesNameCollidersAndTheirFieldsByTheirOwnNames) {
    struct Expect {
        const char* component;
        std::vector<const char*> fields;
    };
    const Expect expects[] = {
        {"CircleCollider2D", {"offset", "isTrigger", "radius"}}, {"BoxCollider2D", {"offset", "size", "edgeRadius"}},
        {"CapsuleCollider2D", {"offset", "size", "direction"}},  {"PolygonCollider2D", {"offset", "points"}},
        {"EdgeCollider2D", {"offset", "points", "edgeRadius"}},
    };
    for (const Expect& e : expects) {
        const ComponentType* type = ComponentRegistry::Find(e.component);
        ASSERT_NE(type, nullptr) << e.component;
        EXPECT_TRUE(type->IsA(ComponentType::Of<Collider2D>())) << e.component;
        for (const char* f : e.fields) EXPECT_NE(type->FindField(f), nullptr) << e.component << "." << f;
    }
    const FieldDesc* dir = ComponentRegistry::Find("CapsuleCollider2D")->FindField("direction");
    ASSERT_EQ(dir->type->enumNames.size(), 2u);
    EXPECT_EQ(dir->type->enumNames[1].first, "Horizontal");
    EXPECT_FALSE(ComponentRegistry::Find("Collider2D")->create) << "the base is abstract";
}

// Only the fence listens, so each step yields at most one event. The player at (0, 1) with radius
// 0.2 is 1.0 away from the first edge and has its centre on the second.
TEST_F(ColliderTest, EdgePointsMovedAtRunTimeMoveTheContact) {
    GameObject* fence = Make("Fence");
    auto* edge = fence->AddComponent<EdgeCollider2D>();
    edge->SetPoints({{-1, 0}, {1, 0}});
    Listen(fence, "fence");
    GameObject* player = Make("Player", {0, 1});
    Circle(player, 0.2f);
    Frame();
    EXPECT_EQ(Take(), Events{});
    edge->SetPoints({{-1, 1}, {1, 1}});
    Frame();
    EXPECT_EQ(Take(), Events{"fence:enter:Player"});
    // The edge now runs from (-1, 1) to (1, 1.2), so it is at y = 1.1 above the player, about 0.1
    // from the centre and within the radius. The contact must carry on as a stay, not restart with
    // an exit and an enter.
    edge->SetPoint(1, {1, 1.2f});
    Frame();
    EXPECT_EQ(Take(), Events{"fence:stay:Player"}) << "the slanted edge still passes near the player";
    // Both points move before the next Frame, so the intermediate edge from (5, 5) to (1, 1.2) is
    // not seen by any step.
    edge->SetPoint(0, {5, 5});
    edge->SetPoint(1, {6, 5});
    Frame();
    EXPECT_EQ(Take(), Events{"fence:exit:Player"});
    LogCapture log;
    edge->SetPoint(2, {0, 0});
    EXPECT_TRUE(log.Contains("index 2 is outside 0..1"));
}

// Assigns the public points field directly and runs no Frame, so the queries themselves have to
// notice the new path. (1, 1.5) lies in the slot of the U, between x = 0.5 and x = 1.5. It is
// inside the convex hull but outside the polygon.
TEST_F(ColliderTest, PolygonPathChangedAtRunTimeIsSplitAgain) {
    GameObject* g = Make("G");
    auto* poly = g->AddComponent<PolygonCollider2D>();
    EXPECT_EQ(poly->pieceCount(), 1);
    poly->points = {{0, 0}, {2, 0}, {2, 2}, {1.5f, 2}, {1.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 2}, {0, 2}};
    EXPECT_GT(poly->pieceCount(), 1);
    EXPECT_FALSE(poly->OverlapPoint({1, 1.5f}));
}

// ---------------------------------------------------------------------------------
// Bad authored shapes: reported with the object and the field, never a crash.

namespace {
struct BadShapeCase {
    const char* name;
    // Adds the faulty collider to an object that the test names "Bad", which is why the expected
    // messages begin with that name.
    std::function<void(GameObject*)> build;
    const char* message;
    bool stillTouches;  // whether a probe at the origin still touches it
};
void PrintTo(const BadShapeCase& c, std::ostream* os) { *os << c.name; }
const BadShapeCase BAD_SHAPE_CASES[] = {
    {"PolygonTooFewPoints",
     [](GameObject* g) {
         g->AddComponent<PolygonCollider2D>()->points = {{0, 0}, {1, 0}};
     },
     "'Bad': points: needs at least 3", false},
    {"PolygonInALine",
     [](GameObject* g) {
         g->AddComponent<PolygonCollider2D>()->points = {{-1, 0}, {0, 0}, {1, 0}, {2, 0}};
     },
     "'Bad': points: needs at least 3", false},
    {"PolygonCrossingItself",
     [](GameObject* g) {
         g->AddComponent<PolygonCollider2D>()->points = {{-1, -1}, {1, 1}, {1, -1}, {-1, 1}};  // a bow tie
     },
     "'Bad': points: crosses itself; using its convex hull", true},
    {"EdgeOnePoint",
     [](GameObject* g) {
         g->AddComponent<EdgeCollider2D>()->points = {{0, 0}};
     },
     "'Bad': points: needs at least 2 points", false},
};
class BadShapeTest : public PhysicsFixture, public ::testing::WithParamInterface<BadShapeCase> {};
}  // namespace

// The capture starts before the shape is built, so a message logged at any point from then on
// counts. Two frames are needed to show that the report is not repeated and that a usable shape
// goes on from enter to stay.
TEST_P(BadShapeTest, IsReportedAndHandled) {
    const BadShapeCase& c = GetParam();
    LogCapture log;
    GameObject* bad = Make("Bad");
    c.build(bad);
    Listen(bad, "bad");
    GameObject* probe = Make("Probe", {0.05f, 0.3f});
    Circle(probe, 0.1f);
    Frame();
    Frame();
    EXPECT_TRUE(log.Contains(c.message)) << (log.lines.empty() ? "nothing logged" : log.lines[0]);
    EXPECT_EQ(log.lines.size(), 1u) << "reported once, not every step";
    EXPECT_EQ(Take(), c.stillTouches ? (Events{"bad:enter:Probe", "bad:stay:Probe"}) : Events{});
}

// The lambda turns the case name into part of the test name. GoogleTest requires these to be
// unique within the suite and made of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Shapes, BadShapeTest, ::testing::ValuesIn(BAD_SHAPE_CASES),
                         [](const auto& info) { return std::string(info.param.name); });

// Unknown names give -1 and out-of-range numbers give an empty string. GetMask logs an unknown
// name and leaves it out but keeps the rest: Enemy and Player give bits 9 and 10, which is 1536,
// while Enemy with an unknown name gives just 512.
TEST_F(ColliderTest, LayerMaskNamesLayersThroughTheCoreRegistry) {
    EXPECT_EQ(LayerMask::NameToLayer("Enemy"), ENEMY);
    EXPECT_EQ(LayerMask::NameToLayer("Nope"), -1);
    EXPECT_EQ(LayerMask::LayerToName(BULLET), "Bullet");
    EXPECT_EQ(LayerMask::LayerToName(40), "");
    EXPECT_EQ(LayerMask::GetMask({"Enemy", "Player"}), (1 << ENEMY) | (1 << PLAYER));
    LogCapture log;
    EXPECT_EQ(LayerMask::GetMask({"Enemy", "Nope"}), 1 << ENEMY);
    EXPECT_TRUE(log.Contains("no layer is named 'Nope'"));
    LayerMask m = LayerMask::GetMask({"Default", "Bullet"});
    EXPECT_TRUE(m.Contains(0));
    EXPECT_TRUE(m.Contains(BULLET));
    EXPECT_FALSE(m.Contains(ENEMY));
    EXPECT_FALSE(m.Contains(-1));
}

// ---------------------------------------------------------------------------------
// Polygon decomposition: pieces are convex and cover exactly the polygon's area.

namespace {
struct PolygonCase {
    const char* name;
    std::vector<Vector2> points;
    // An upper bound, not an exact count, so a decomposition that merges better still passes. For
    // the L shape it is 2, where plain triangulation of its six corners would give 4.
    size_t maxPieces;
};
std::vector<Vector2> Star() {
    std::vector<Vector2> p;
    for (int i = 0; i < 10; ++i) {
        float a = static_cast<float>(i) * Mathf::PI / 5.0f;
        float r = i % 2 == 0 ? 2.0f : 0.8f;
        p.push_back({r * std::cos(a), r * std::sin(a)});
    }
    return p;
}
std::vector<Vector2> Comb() {
    std::vector<Vector2> p{{0, 0}, {9, 0}};
    for (int t = 4; t >= 0; --t) {
        float x = static_cast<float>(t) * 2.0f;
        p.push_back({x + 1, 3});
        p.push_back({x, 3});
        if (t > 0) {
            p.push_back({x, 1});
            p.push_back({x - 1, 1});
        }
    }
    return p;
}
std::vector<Vector2> Reversed(std::vector<Vector2> p) { return {p.rbegin(), p.rend()}; }
void PrintTo(const PolygonCase& c, std::ostream* os) { *os << c.name; }
const PolygonCase POLYGON_CASES[] = {
    {"ConvexSquare", {{0, 0}, {1, 0}, {1, 1}, {0, 1}}, 1},
    {"ConvexWithRepeatsAndStraightRuns", {{0, 0}, {0.5f, 0}, {1, 0}, {1, 0}, {1, 1}, {0, 1}, {0, 0}}, 1},
    {"LShape", {{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}}, 2},
    {"UShape", {{0, 0}, {2, 0}, {2, 2}, {1.5f, 2}, {1.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 2}, {0, 2}}, 4},
    {"UShapeClockwise", Reversed({{0, 0}, {2, 0}, {2, 2}, {1.5f, 2}, {1.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 2}, {0, 2}}),
     4},
    {"Star", Star(), 8},
    {"Comb", Comb(), 12},
};
float Area(const Vector2* v, size_t n) {
    float a = 0;
    for (size_t i = 0; i < n; ++i) a += Vector2::Cross(v[i], v[(i + 1) % n]);
    return a * 0.5f;
}
class DecompositionTest : public ::testing::TestWithParam<PolygonCase> {};
}  // namespace

TEST_P(DecompositionTest, PiecesAreConvexAndCoverTheArea) {
    const PolygonCase& c = GetParam();
    ConvexDecomposition d;
    DecomposePolygon(c.points, d);
    EXPECT_TRUE(d.problem.empty()) << d.problem;
    ASSERT_FALSE(d.counts.empty());
    EXPECT_LE(d.counts.size(), c.maxPieces);
    float total = 0;
    // Pieces lie one after another in a single vertex array, so this running offset finds the
    // start of each. With counts of 4 and 3, the second piece starts at vertex 4.
    size_t first = 0;
    for (uint32_t n : d.counts) {
        const Vector2* v = d.vertices.data() + first;
        for (uint32_t i = 0; i < n; ++i) {
            // Cross product of two successive edges, positive for a left turn. The small negative
            // tolerance lets straight runs and rounding pass. The indices wrap, so the corners at
            // the seam are checked too.
            float turn = Vector2::Cross(v[(i + 1) % n] - v[i], v[(i + 2) % n] - v[(i + 1) % n]);
            EXPECT_GE(turn, -1e-5f) << "piece starting at " << first << " is not convex counter-clockwise";
        }
        float a = Area(v, n);
        EXPECT_GT(a, 0.0f);
        total += a;
        first += n;
    }
    // The clockwise U has a signed area of -2.5 while its pieces are counter-clockwise and sum to
    // 2.5, hence the absolute value. Uncovered or doubly covered area shifts the total.
    EXPECT_NEAR(total, std::fabs(Area(c.points.data(), c.points.size())), 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(Polygons, DecompositionTest, ::testing::ValuesIn(POLYGON_CASES),
                         [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------------
// The grid against a brute-force oracle: every qualifying pair exactly once.

TEST(BroadphaseGridTest, ReportsEveryQualifyingPairExactlyOnce) {
    std::mt19937 rng(3);
    std::uniform_real_distribution<float> pos(-20.0f, 20.0f), size(0.0f, 3.0f);
    std::uniform_int_distribution<int> layerOf(0, 3);
    // Bit n of an entry lets that layer meet layer n, so 0 and 3 meet themselves and each other,
    // as do 1 and 2. The oracle reads just one box's mask per pair, which is correct only while
    // the table is symmetric.
    const uint32_t masks[4] = {0b1001u, 0b0110u, 0b0110u, 0b1001u};  // symmetric, like the layer matrix
    // Only the addresses serve, as group identities. The ints are not read, so they need no
    // values.
    int groups[8];
    struct Box {
        Aabb box;
        int layer;
        const void* group;
    };
    BroadphaseGrid grid;
    for (int round = 0; round < 3; ++round) {  // reused, as every step reuses it
        std::vector<Box> boxes;
        for (int i = 0; i < 400; ++i) {
            float x = pos(rng), y = pos(rng);
            float w = i % 50 == 0 ? 30.0f : size(rng), h = i % 50 == 0 ? 25.0f : size(rng);  // a few huge boxes
            boxes.push_back({{x, y, x + w, y + h}, layerOf(rng), i % 7 == 0 ? &groups[i % 8] : nullptr});
        }
        grid.Clear();
        for (size_t i = 0; i < boxes.size(); ++i)
            grid.Add(static_cast<uint32_t>(i), boxes[i].box, boxes[i].layer, masks[boxes[i].layer], boxes[i].group);
        // A multiset keeps duplicates, so a pair reported from two shared cells would show up as a
        // difference. Sorting each pair by index makes the order of the callback's arguments
        // irrelevant.
        std::multiset<std::pair<uint32_t, uint32_t>> got;
        grid.ForEachPair([&](uint32_t a, uint32_t b) { got.insert({std::min(a, b), std::max(a, b)}); });
        std::multiset<std::pair<uint32_t, uint32_t>> want;
        for (uint32_t i = 0; i < boxes.size(); ++i) {
            for (uint32_t j = i + 1; j < boxes.size(); ++j) {
                const Box& a = boxes[i];
                const Box& b = boxes[j];
                bool layers = (masks[a.layer] >> b.layer & 1u) != 0;
                // Boxes that share a non-null group do not pair, but a null group excludes
                // nothing, not even another null.
                bool group = a.group == nullptr || a.group != b.group;
                if (layers && group && a.box.Overlaps(b.box)) want.insert({i, j});
            }
        }
        ASSERT_EQ(got, want) << "round " << round;
        // Guards against a scene so sparse that two nearly empty sets would agree.
        EXPECT_GT(want.size(), 50u) << "the scene should produce real work";
    }
}

// Boxes 0 and 3 overlap between 0.5 and 1 on both axes and form the one expected pair. Box 2
// reaches over both of them, so keeping it would raise the count.
TEST(BroadphaseGridTest, IgnoresBoxesThatAreNotFinite) {
    BroadphaseGrid grid;
    grid.Add(0, {0, 0, 1, 1}, 0, ~0u, nullptr);
    grid.Add(1, {NAN, 0, 1, 1}, 0, ~0u, nullptr);
    grid.Add(2, {0, 0, INFINITY, 1}, 0, ~0u, nullptr);
    grid.Add(3, {0.5f, 0.5f, 2, 2}, 0, ~0u, nullptr);
    int pairs = 0;
    grid.ForEachPair([&](uint32_t, uint32_t) { ++pairs; });
    EXPECT_EQ(pairs, 1);
}
