// Trigger contacts: the enter / stay / exit sequence for every shape kind, delivery to
// the behaviours of both objects, the layer matrix, and what happens when colliders
// stop being live, come back, or are changed by the handlers themselves.
#include <cmath>
#include <random>

#include "PhysicsTestSupport.h"

using namespace engine;
using namespace physics_test;

namespace {

// ---------------------------------------------------------------------------------
// One case per shape kind: A is built at the origin, B is a probe moved between a
// position that touches A and one that does not. The "apart" positions lie inside A's
// bounding box (or where A would be if rotation, offset or scale were ignored), so a
// loose test fails them.

struct ShapeCase {
    const char* name;
    // Runs on an object already at the world origin and may also turn, scale or reparent it.
    std::function<void(GameObject* a)> buildA;
    std::function<void(GameObject* b)> buildB;
    // World position of B, as are the apart positions. B is created apart, moved here for the
    // enter and stay steps, then moved back for the exit.
    Vector2 touching;
    Vector2 apart;
};

// A small probe keeps the touching and apart positions close to A's outline, so small errors in
// the shape change the result.
void SmallCircle(GameObject* b) { b->AddComponent<CircleCollider2D>()->radius = 0.1f; }

// Concave outline with a slot between x = 0.5 and x = 1.5, open above y = 0.5. A test against its
// convex hull would wrongly report a probe inside the slot.
std::vector<Vector2> UShape() {
    return {{0, 0}, {2, 0}, {2, 2}, {1.5f, 2}, {1.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 2}, {0, 2}};
}

void PrintTo(const ShapeCase& c, std::ostream* os) { *os << c.name; }
// clang-format off
const ShapeCase SHAPE_CASES[] = {
    {"CircleCircle", [](GameObject* a) { a->AddComponent<CircleCollider2D>(); },
     [](GameObject* b) { b->AddComponent<CircleCollider2D>(); }, {0.95f, 0}, {0.75f, 0.75f}},
    {"BoxRotatedVsCircle",
     [](GameObject* a) {
         // Turned by 45 degrees, the box has a corner at x = 0.707, which the probe at 0.78
         // reaches. At (0.45, 0.45) the probe is 0.636 out along the diagonal, beyond 0.5 + 0.1,
         // though an unrotated box would contain it.
         a->AddComponent<BoxCollider2D>();
         a->transform()->SetLocalEulerAngles({0, 0, 45});
     },
     SmallCircle, {0.78f, 0}, {0.45f, 0.45f}},
    {"BoxRotatedVsBox",
     [](GameObject* a) {
         // A's corner at 0.707 plus B's half width of 0.5 gives 1.207, just over 1.2. At (1, 1)
         // B's nearest corner is 0.707 from the origin and A's side is at 0.5, so they are apart
         // although their bounding boxes overlap.
         a->AddComponent<BoxCollider2D>();
         a->transform()->SetLocalEulerAngles({0, 0, 45});
     },
     [](GameObject* b) { b->AddComponent<BoxCollider2D>(); }, {1.2f, 0}, {1.0f, 1.0f}},
    {"BoxEdgeRadius",
     [](GameObject* a) { a->AddComponent<BoxCollider2D>()->edgeRadius = 0.25f; }, SmallCircle, {0.8f, 0},
     {0.78f, 0.78f}},
    {"CapsuleVertical",
     [](GameObject* a) { a->AddComponent<CapsuleCollider2D>()->size = {0.5f, 2.0f}; }, SmallCircle, {0, 1.05f},
     {0.3f, 0.95f}},
    {"CapsuleHorizontal",
     [](GameObject* a) {
         // The caps have radius 0.25 and centres at x = -0.75 and 0.75. The probe at (0.95, 0.3)
         // is about 0.361 from the right one, just over 0.25 + 0.1, so square ends would fail this
         // case.
         auto* c = a->AddComponent<CapsuleCollider2D>();
         c->size = {2.0f, 0.5f};
         c->direction = CapsuleDirection2D::Horizontal;
     },
     SmallCircle, {1.05f, 0}, {0.95f, 0.3f}},
    {"PolygonConcave", [](GameObject* a) { a->AddComponent<PolygonCollider2D>()->points = UShape(); }, SmallCircle,
     {1.0f, 0.55f}, {1.0f, 1.5f}},
    {"PolygonVsPolygon",
     [](GameObject* a) { a->AddComponent<PolygonCollider2D>()->points = UShape(); },
     [](GameObject* b) {
         // In the apart position this triangle spans x from 0.8 to 1.2 and y from 1.0 to 1.5,
         // wholly inside the slot of the U. In the touching position it overlaps the right arm.
         b->AddComponent<PolygonCollider2D>()->points = {{-0.2f, -0.2f}, {0.2f, -0.2f}, {0, 0.3f}};
     },
     {1.75f, 1.9f}, {1.0f, 1.2f}},
    {"Edge", [](GameObject* a) { a->AddComponent<EdgeCollider2D>()->points = {{-1, 0}, {1, 0}}; }, SmallCircle,
     {0.5f, 0.05f}, {1.06f, 0.09f}},
    {"EdgeRadius",
     [](GameObject* a) {
         // The limit is 0.2 + 0.1 = 0.3 from the segment. The apart position is about 0.32 from
         // the end point (1, 0), so the ends have to be rounded and not squared off.
         auto* e = a->AddComponent<EdgeCollider2D>();
         e->points = {{-1, 0}, {1, 0}};
         e->edgeRadius = 0.2f;
     },
     SmallCircle, {0.5f, 0.25f}, {1.25f, 0.2f}},
    {"EdgePolyline", [](GameObject* a) { a->AddComponent<EdgeCollider2D>()->points = {{-1, 0}, {0, 1}, {1, 0}}; },
     SmallCircle, {0.5f, 0.55f}, {0, 0.3f}},
    {"EdgeCrossingBox", [](GameObject* a) { a->AddComponent<EdgeCollider2D>()->points = {{-1, 0}, {1, 0}}; },
     [](GameObject* b) {
         // Turned by 45 degrees, the box reaches 0.141 below its centre. At y = 0.1 its lowest
         // corner dips under the edge, and at y = 0.15 it stays just above.
         b->AddComponent<BoxCollider2D>()->size = {0.2f, 0.2f};
         b->transform()->SetLocalEulerAngles({0, 0, 45});
     },
     {0.3f, 0.1f}, {0.3f, 0.15f}},
    {"Offset",
     [](GameObject* a) { a->AddComponent<CircleCollider2D>()->offset = {2, 0}; },
     [](GameObject* b) { b->AddComponent<CircleCollider2D>(); }, {2.9f, 0}, {0.9f, 0}},
    {"OffsetTurnsWithObject",
     [](GameObject* a) {
         // The quarter turn carries the circle's centre from (2, 0) to (0, 2). The apart position
         // (2.9, 0) is where B would touch if the offset ignored the rotation.
         a->AddComponent<CircleCollider2D>()->offset = {2, 0};
         a->transform()->SetLocalEulerAngles({0, 0, 90});
     },
     [](GameObject* b) { b->AddComponent<CircleCollider2D>(); }, {0, 2.9f}, {2.9f, 0}},
    {"CircleScaledByLargerAxis",
     [](GameObject* a) {
         // The larger scale applies to the whole circle, giving a radius of 1.5. The probe is
         // placed along y, where the scale is 1: it touches up to 1.6, so 1.55 is in and 1.65 is
         // out.
         a->AddComponent<CircleCollider2D>();
         a->transform()->SetLocalScale({3, 1, 1});
     },
     SmallCircle, {0, 1.55f}, {0, 1.65f}},
    {"BoxScaledNonUniformly",
     [](GameObject* a) {
         // The box becomes 4 wide and stays 1 high. At (2.1, 0.6) the probe is about 0.141 from
         // the corner (2, 0.5), more than its radius of 0.1.
         a->AddComponent<BoxCollider2D>();
         a->transform()->SetLocalScale({4, 1, 1});
     },
     SmallCircle, {2.05f, 0}, {2.1f, 0.6f}},
    {"MirroredByNegativeScale",
     [](GameObject* a) {
         // The mirror moves the box's centre to (-1, 0), so it covers x from -1.5 to -0.5. The
         // apart position (1, 0) is where the centre would be if the sign of the scale were
         // dropped.
         a->AddComponent<BoxCollider2D>()->offset = {1, 0};
         a->transform()->SetLocalScale({-1, 1, 1});
     },
     SmallCircle, {-1.55f, 0}, {1.0f, 0}},
    {"ChildOfScaledRotatedParent",
     [](GameObject* a) {
         auto* parent = GameObject::Create("parent");
         parent->transform()->SetLocalScale({2, 2, 1});
         parent->transform()->SetLocalEulerAngles({0, 0, 90});
         // Passing false lets A take on the parent's scale and rotation instead of keeping its
         // world transform. The local position (1, 0) is then doubled and turned to (0, 2).
         // Without the turn it would be at (2, 0), the apart position.
         a->transform()->SetParent(parent->transform(), false);
         a->transform()->SetLocalPosition({1, 0, 0});
         a->AddComponent<CircleCollider2D>();  // world centre (0, 2), radius 1
     },
     SmallCircle, {0, 3.05f}, {2, 0}},
};
// clang-format on

class ShapeContactTest : public PhysicsFixture, public ::testing::WithParamInterface<ShapeCase> {};

}  // namespace

// Walks one pair through apart, enter, stay, exit and silence, emptying the log after every step
// so that each comparison covers one step only. A's collider is added first, so A's side comes
// first in each expected list.
TEST_P(ShapeContactTest, EnterStayExitFollowTheExactShape) {
    const ShapeCase& c = GetParam();
    GameObject* a = Make("A");
    c.buildA(a);
    Listen(a, "a");
    GameObject* b = Make("B", c.apart);
    c.buildB(b);
    Listen(b, "b");

    Frame();
    EXPECT_EQ(Take(), Events{}) << "apart";
    MoveTo(b, c.touching);
    Frame();
    EXPECT_EQ(Take(), (Events{"a:enter:B", "b:enter:A"})) << "no stay on the step of the enter";
    Frame();
    EXPECT_EQ(Take(), (Events{"a:stay:B", "b:stay:A"}));
    MoveTo(b, c.apart);
    Frame();
    EXPECT_EQ(Take(), (Events{"a:exit:B", "b:exit:A"}));
    Frame();
    EXPECT_EQ(Take(), Events{});
}

INSTANTIATE_TEST_SUITE_P(Shapes, ShapeContactTest, ::testing::ValuesIn(SHAPE_CASES),
                         [](const auto& info) { return std::string(info.param.name); });

namespace {
class ContactTest : public PhysicsFixture {};
}  // namespace

// Both listeners on A hear the pair in the order they were added, and the disabled one hears
// nothing. The names in the log can't tell which collider was passed, so the stored pointers are
// compared as well.
TEST_F(ContactTest, EveryLiveBehaviourOnBothObjectsHearsWithTheOtherCollider) {
    GameObject* a = Make("A");
    auto* ca = Circle(a, 0.5f);
    Listener* a1 = Listen(a, "a1");
    Listen(a, "a2");
    Listen(a, "off")->SetEnabled(false);
    GameObject* child = GameObject::Create("Child", a->transform());
    Listen(child, "child");  // no collider: its parent's contacts are not its own
    GameObject* b = Make("B", {0.5f, 0});
    auto* cb = Circle(b, 0.5f);
    Listener* b1 = Listen(b, "b1");

    Frame();
    EXPECT_EQ(Take(), (Events{"a1:enter:B", "a2:enter:B", "b1:enter:A"}));
    ASSERT_EQ(a1->others.size(), 1u);
    EXPECT_EQ(a1->others[0], cb);
    EXPECT_EQ(b1->others[0], ca);
}

// A's circle and box overlap completely, so their shared object is the only reason they do not
// pair. The contact count is checked too, because an unwanted pair could exist without being
// delivered.
TEST_F(ContactTest, CollidersOfOneObjectNeverPairButParentAndChildDo) {
    GameObject* a = Make("A");
    Circle(a, 0.5f);
    a->AddComponent<BoxCollider2D>();
    Listen(a, "a");
    Frame();
    EXPECT_EQ(Take(), Events{});
    EXPECT_EQ(engine.physics().contactCount(), 0u);

    GameObject* child = GameObject::Create("Child", a->transform());
    Circle(child, 0.5f);
    Listen(child, "child");
    Frame();
    // Both of A's colliders touch the child: two pairs, each heard by both objects.
    EXPECT_EQ(Take(), (Events{"a:enter:Child", "child:enter:A", "a:enter:Child", "child:enter:A"}));
}

// E3 also touches E1 and E2, about 0.85 away with a limit of 1.0, but those contacts stay out of
// the log because only P listens.
TEST_F(ContactTest, SeveralContactsOfOneStepArriveInRegistrationOrder) {
    GameObject* p = Make("P");
    Circle(p, 0.5f);
    Listen(p, "p");
    GameObject* e1 = Make("E1", {0.6f, 0});
    Circle(e1, 0.5f);
    GameObject* e2 = Make("E2", {-0.6f, 0});
    Circle(e2, 0.5f);
    GameObject* e3 = Make("E3", {0, 0.6f});
    Circle(e3, 0.5f);
    Frame();
    EXPECT_EQ(Take(), (Events{"p:enter:E1", "p:enter:E2", "p:enter:E3"}));
    MoveTo(e2, {5, 5});
    Frame();
    // Exits come before the enters and stays of the same step.
    EXPECT_EQ(Take(), (Events{"p:exit:E2", "p:stay:E1", "p:stay:E3"}));
}

// ---------------------------------------------------------------------------------
// The layer matrix.

namespace {
struct LayerCase {
    const char* name;
    int layerA, layerB;
    // Layer pairs to ignore before the colliders are made. They may be given in either order.
    std::vector<std::pair<int, int>> ignored;
    bool touches;
};
void PrintTo(const LayerCase& c, std::ostream* os) { *os << c.name; }
const LayerCase LAYER_CASES[] = {
    {"DefaultEverythingCollides", 0, 0, {}, true},
    {"DifferentLayersCollideByDefault", BULLET, ENEMY, {}, true},
    {"SameLayerIgnored", BULLET, BULLET, {{BULLET, BULLET}}, false},
    {"PairIgnored", BULLET, ENEMY, {{BULLET, ENEMY}}, false},
    {"IgnoringIsSymmetric", BULLET, ENEMY, {{ENEMY, BULLET}}, false},
    {"OtherPairsUnaffected", BULLET, ENEMY, {{BULLET, BULLET}, {BULLET, PLAYER}}, true},
};
class LayerMatrixTest : public PhysicsFixture, public ::testing::WithParamInterface<LayerCase> {};
}  // namespace

// The circles are 0.2 apart with radii of 0.5, so they overlap in every case and the matrix alone
// decides. That is why the ignore flag, read in both orders, must be the opposite of the expected
// touch.
TEST_P(LayerMatrixTest, FiltersContacts) {
    const LayerCase& c = GetParam();
    for (auto [x, y] : c.ignored) Physics2D::IgnoreLayerCollision(x, y, true);
    GameObject* a = Make("A", {}, c.layerA);
    Circle(a, 0.5f);
    Listen(a, "a");
    GameObject* b = Make("B", {0.2f, 0}, c.layerB);
    Circle(b, 0.5f);
    Frame();
    EXPECT_EQ(Take(), c.touches ? Events{"a:enter:B"} : Events{});
    EXPECT_EQ(Physics2D::GetIgnoreLayerCollision(c.layerA, c.layerB), !c.touches);
    EXPECT_EQ(Physics2D::GetIgnoreLayerCollision(c.layerB, c.layerA), !c.touches);
}

INSTANTIATE_TEST_SUITE_P(Layers, LayerMatrixTest, ::testing::ValuesIn(LAYER_CASES),
                         [](const auto& info) { return std::string(info.param.name); });

// Neither object moves, so the matrix alone has to end and restart the contact. The layers are
// restored in the opposite order from the one used to ignore them, which works because the matrix
// is symmetric.
TEST_F(ContactTest, IgnoringLayersWhileTouchingEndsTheContactAndRestoringStartsANewOne) {
    GameObject* a = Make("A", {}, BULLET);
    Circle(a, 0.5f);
    Listen(a, "a");
    GameObject* b = Make("B", {}, ENEMY);
    Circle(b, 0.5f);
    Frame();
    Take();
    Physics2D::IgnoreLayerCollision(BULLET, ENEMY);
    Frame();
    EXPECT_EQ(Take(), Events{"a:exit:B"});
    Frame();
    EXPECT_EQ(Take(), Events{});
    Physics2D::IgnoreLayerCollision(ENEMY, BULLET, false);
    Frame();
    EXPECT_EQ(Take(), Events{"a:enter:B"});
}

// Layer 32 has no bit in a 32-bit mask. The call must log and leave the valid layer's mask alone,
// so layer 3 still collides with all layers.
TEST_F(ContactTest, LayerMatrixRejectsOutOfRangeLayers) {
    LogCapture log;
    Physics2D::IgnoreLayerCollision(3, 32);
    EXPECT_TRUE(log.Contains("within 0..31"));
    EXPECT_EQ(engine.physics().GetLayerCollisionMask(3), ~0u);
}

// Both circles sit at the origin, so the invalid layer is the only thing that keeps them from
// touching.
TEST_F(ContactTest, ColliderOnAnInvalidLayerIsReportedAndTouchesNothing) {
    LogCapture log;
    GameObject* a = Make("Lost", {}, -1);
    Circle(a, 0.5f);
    Listen(a, "a");
    GameObject* b = Make("B");
    Circle(b, 0.5f);
    Frame();
    EXPECT_TRUE(log.Contains("'Lost': layer -1"));
    EXPECT_EQ(Take(), Events{});
}

// ---------------------------------------------------------------------------------
// Colliders that stop being live.

namespace {
struct EndCase {
    const char* name;
    std::function<void(GameObject* a)> end;
    Events expected;  // at the next step, with A touching B before
};
void PrintTo(const EndCase& c, std::ostream* os) { *os << c.name; }
const EndCase END_CASES[] = {
    {"ColliderDisabled",
     [](GameObject* a) { a->GetComponent<Collider2D>()->SetEnabled(false); },
     {"a:exit:B", "b:exit:A"}},
    {"ObjectDeactivated", [](GameObject* a) { a->SetActive(false); }, {"b:exit:A"}},
    {"ParentDeactivated",
     [](GameObject* a) { a->transform()->parent()->gameObject()->SetActive(false); },
     {"b:exit:A"}},
    {"ObjectDestroyed", [](GameObject* a) { Destroy(a); }, {"b:exit:null"}},
    {"ColliderDestroyed", [](GameObject* a) { Destroy(a->GetComponent<Collider2D>()); }, {"a:exit:B", "b:exit:null"}},
};
class EndContactTest : public PhysicsFixture, public ::testing::WithParamInterface<EndCase> {};
}  // namespace

TEST_P(EndContactTest, ExitGoesToTheSideStillLiveThenNothingMore) {
    const EndCase& c = GetParam();
    // Gives the parent deactivation case something to switch off. The other cases don't use it,
    // but they share the setup.
    GameObject* parent = Make("Parent");
    GameObject* a = GameObject::Create("A", parent->transform());
    Circle(a, 0.5f);
    Listen(a, "a");
    GameObject* b = Make("B", {0.5f, 0});
    Circle(b, 0.5f);
    Listen(b, "b");
    Frame();
    Frame();
    EXPECT_EQ(Take(), (Events{"a:enter:B", "b:enter:A", "a:stay:B", "b:stay:A"}));

    // Ends the contact from inside a frame, after that frame's physics has run. The lambda
    // captures locals by reference, which is fine because the next Frame runs it while they are
    // still alive.
    DuringNextUpdate([&] { c.end(a); });
    Frame();  // the end happens during Update, after this step's stays
    EXPECT_EQ(Take(), (Events{"a:stay:B", "b:stay:A"}));
    Frame();
    EXPECT_EQ(Take(), c.expected);
    // Two more steps show that the exit is not repeated and that no contact is left behind.
    Frame();
    Frame();
    EXPECT_EQ(Take(), Events{});
}

INSTANTIATE_TEST_SUITE_P(Ends, EndContactTest, ::testing::ValuesIn(END_CASES),
                         [](const auto& info) { return std::string(info.param.name); });

namespace {
struct ReuseCase {
    const char* name;
    std::function<void(GameObject* a)> toggle;
    Events expected;
};
void PrintTo(const ReuseCase& c, std::ostream* os) { *os << c.name; }
const ReuseCase REUSE_CASES[] = {
    {"ColliderToggled",
     [](GameObject* a) {
         // Switching off and on within one Update leaves no step in which the collider is missing,
         // so comparing overlaps between steps would see an unbroken contact. The expected events
         // require the old contact to end and a new one to begin.
         a->GetComponent<Collider2D>()->SetEnabled(false);
         a->GetComponent<Collider2D>()->SetEnabled(true);
     },
     {"a:exit:B", "b:exit:A", "b:enter:A", "a:enter:B"}},
    // A pooled projectile: deactivated and reused at once. Its own side heard nothing
    // of the old contact while inactive, so only the other side gets the exit.
    {"ObjectToggled",
     [](GameObject* a) {
         a->SetActive(false);
         a->SetActive(true);
     },
     {"b:exit:A", "b:enter:A", "a:enter:B"}},
};
class ReuseTest : public PhysicsFixture, public ::testing::WithParamInterface<ReuseCase> {};
}  // namespace

// The two objects never move apart, so a stay would be the natural mistake. Exits still follow the
// old registration order, while the enters already follow the new one, with B first.
TEST_P(ReuseTest, ReenabledInTheSameFrameStartsFresh) {
    const ReuseCase& c = GetParam();
    GameObject* a = Make("A");
    Circle(a, 0.5f);
    Listen(a, "a");
    GameObject* b = Make("B", {0.5f, 0});
    Circle(b, 0.5f);
    Listen(b, "b");
    Frame();
    Frame();
    Take();
    DuringNextUpdate([&] { c.toggle(a); });
    Frame();
    // Drops the stays delivered before the toggle ran in this frame's Update. The exits and enters
    // come in the next step.
    Take();
    Frame();
    EXPECT_EQ(Take(), c.expected) << "a new enter, never a stale stay";
    Frame();
    // A's new registration comes after B's, so B now hears the pair first.
    EXPECT_EQ(Take(), (Events{"b:stay:A", "a:stay:B"}));
}

INSTANTIATE_TEST_SUITE_P(Reuse, ReuseTest, ::testing::ValuesIn(REUSE_CASES),
                         [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------------
// Handlers that change the world during delivery.

TEST_F(ContactTest, ProjectileDeactivatedByItsFirstHitHitsNothingElse) {
    // The projectile registers first, so it hears each pair first.
    GameObject* bullet = Make("Bullet", {}, BULLET);
    // Reaches both enemies at once, 0.55 away with a limit of 0.7. The enemies are 1.1 apart and
    // do not touch each other, so every event involves the projectile.
    Circle(bullet, 0.2f);
    Listener* lb = Listen(bullet, "bullet");
    lb->onEnter = [&](Collider2D*) { bullet->SetActive(false); };
    GameObject* e1 = Make("E1", {0.55f, 0}, ENEMY);
    Circle(e1, 0.5f);
    Listen(e1, "e1");
    GameObject* e2 = Make("E2", {-0.55f, 0}, ENEMY);
    Circle(e2, 0.5f);
    Listen(e2, "e2");

    Frame();
    // E1's side of the first pair is dropped too: the projectile is gone by then.
    EXPECT_EQ(Take(), Events{"bullet:enter:E1"});
    Frame();
    EXPECT_EQ(Take(), Events{}) << "no exit to sides that never heard the enter";
}

// The same scene with the enemies registered first. E1 has already heard the enter when the
// projectile switches itself off, so E1 is owed an exit. E2's pair comes later and is dropped
// whole, so E2 hears neither an enter nor an exit.
TEST_F(ContactTest, EnemyHearingFirstStillGetsItsEnterAndLaterItsExit) {
    GameObject* e1 = Make("E1", {0.55f, 0}, ENEMY);
    Circle(e1, 0.5f);
    Listen(e1, "e1");
    GameObject* e2 = Make("E2", {-0.55f, 0}, ENEMY);
    Circle(e2, 0.5f);
    Listen(e2, "e2");
    GameObject* bullet = Make("Bullet", {}, BULLET);
    Circle(bullet, 0.2f);
    Listen(bullet, "bullet")->onEnter = [&](Collider2D*) { bullet->SetActive(false); };

    Frame();
    EXPECT_EQ(Take(), (Events{"e1:enter:Bullet", "bullet:enter:E1"}));
    Frame();
    EXPECT_EQ(Take(), Events{"e1:exit:Bullet"});
}

TEST_F(ContactTest, HandlerMayDestroyTheOtherAndCreateNewColliders) {
    GameObject* player = Make("Player");
    Circle(player, 0.5f);
    Listener* lp = Listen(player, "player");
    GameObject* spawned = nullptr;
    lp->onEnter = [&](Collider2D* other) {
        // The spawned object triggers this handler again in the next step. Without this check the
        // player would destroy it as well.
        if (other->gameObject()->name != "Enemy") return;
        Destroy(other->gameObject());
        // Made at a spot that overlaps the player, so the only thing that delays its enter is
        // having been created during delivery.
        if (!spawned) {
            spawned = Make("Spawned", {0.1f, 0});
            Circle(spawned, 0.5f);
            Listen(spawned, "spawned");
        }
    };
    GameObject* enemy = Make("Enemy", {0.5f, 0});
    Circle(enemy, 0.5f);
    Listen(enemy, "enemy");

    Frame();
    // The enemy is marked for destruction by the first handler: its own enter is dropped,
    // and the collider created mid-delivery waits for the next step.
    EXPECT_EQ(Take(), Events{"player:enter:Enemy"});
    // The exit carries null because the enemy's collider is gone by now. It precedes the new
    // object's enters, as exits do within a step.
    Frame();
    EXPECT_EQ(Take(), (Events{"player:exit:null", "player:enter:Spawned", "spawned:enter:Player"}));
}

namespace {
struct EndingHandlerCase {
    const char* name;
    std::function<void(Collider2D* self, Collider2D* other)> end;
};
void PrintTo(const EndingHandlerCase& c, std::ostream* os) { *os << c.name; }
// Between them the cases end the pair from either side, by destroying and by switching off. Each
// must have the same effect on the deliveries still to come.
const EndingHandlerCase ENDING_HANDLER_CASES[] = {
    {"DestroysTheOther", [](Collider2D*, Collider2D* other) { Destroy(other->gameObject()); }},
    {"DeactivatesTheOther", [](Collider2D*, Collider2D* other) { other->gameObject()->SetActive(false); }},
    {"DisablesItsOwnCollider", [](Collider2D* self, Collider2D*) { self->SetEnabled(false); }},
    {"DestroysItsOwnCollider", [](Collider2D* self, Collider2D*) { Destroy(self); }},
};
class EndingHandlerTest : public PhysicsFixture, public ::testing::WithParamInterface<EndingHandlerCase> {};
}  // namespace

// Whether the pair is live has to be checked again before each behaviour, not once per pair or per
// object. Otherwise "second", or B's listener, would hear of a contact that the first handler has
// just ended.
TEST_P(EndingHandlerTest, LaterBehavioursOfTheSameObjectDoNotHearThePair) {
    GameObject* a = Make("A");
    Collider2D* self = Circle(a, 0.5f);
    Listen(a, "first")->onEnter = [&](Collider2D* other) { GetParam().end(self, other); };
    Listen(a, "second");
    GameObject* b = Make("B");
    Circle(b, 0.5f);
    Listen(b, "b");
    Frame();
    EXPECT_EQ(Take(), Events{"first:enter:B"});
}

INSTANTIATE_TEST_SUITE_P(Handlers, EndingHandlerTest, ::testing::ValuesIn(ENDING_HANDLER_CASES),
                         [](const auto& info) { return std::string(info.param.name); });

// Here the pair itself stays live and only the receiver is switched off. Each behaviour's own
// enabled state must therefore be read at the moment of delivery, not when the list of receivers
// is gathered.
TEST_F(ContactTest, HandlerDisablingAnotherBehaviourStopsItsDelivery) {
    GameObject* a = Make("A");
    Circle(a, 0.5f);
    Listener* first = Listen(a, "first");
    Listener* second = Listen(a, "second");
    first->onEnter = [&](Collider2D*) { second->SetEnabled(false); };
    GameObject* b = Make("B");
    Circle(b, 0.5f);
    Frame();
    EXPECT_EQ(Take(), Events{"first:enter:B"});
}

// The player misses the stay because the pair ends during the flame's handler. Both sides had
// heard the enter, so both still get the exit, and just once.
TEST_F(ContactTest, StayHandlerThatDisablesItsColliderGetsOneExit) {
    GameObject* flame = Make("Flame");
    auto* trigger = Circle(flame, 0.5f);
    Listen(flame, "flame")->onStay = [&](Collider2D*) { trigger->SetEnabled(false); };
    GameObject* player = Make("Player");
    Circle(player, 0.5f);
    Listen(player, "player");
    Frame();
    Frame();
    EXPECT_EQ(Take(), (Events{"flame:enter:Player", "player:enter:Flame", "flame:stay:Player"}));
    Frame();
    EXPECT_EQ(Take(), (Events{"flame:exit:Player", "player:exit:Flame"}));
    Frame();
    EXPECT_EQ(Take(), Events{});
}

// ---------------------------------------------------------------------------------
// The step's contact set against a brute-force oracle, over many moving frames.

TEST_F(ContactTest, ContactSetMatchesBruteForceOverManyMovingFrames) {
    // A fixed seed makes the same scene and moves come back on every run with a given standard
    // library, so a reported frame and pair can be looked at again.
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> pos(-6.0f, 6.0f), rad(0.05f, 0.9f), step(-0.4f, 0.4f);
    Physics2D::IgnoreLayerCollision(BULLET, BULLET);
    struct Body {
        GameObject* go;
        CircleCollider2D* c;
    };
    std::vector<Body> bodies;
    for (int i = 0; i < 120; ++i) {
        int layer = i % 3 == 0 ? ENEMY : BULLET;
        GameObject* go = Make("o" + std::to_string(i), {pos(rng), pos(rng)}, layer);
        // Some colliders sit on children, some objects carry two.
        if (i % 10 == 5) go = GameObject::Create("c" + std::to_string(i), bodies.back().go->transform());
        // Children appear where i ends in 5, and the body before them always sits on a root
        // object, so hierarchies are one level deep. The first child comes at i = 5, when the list
        // already has entries for back() to return.
        bodies.push_back({go, Circle(go, rad(rng))});
        if (i % 17 == 0) bodies.push_back({go, Circle(go, rad(rng))});
    }
    for (int frame = 0; frame < 40; ++frame) {
        for (Body& b : bodies)
            if (!b.go->transform()->parent()) b.go->transform()->Translate(Vector3{step(rng), step(rng), 0});
        Frame();
        size_t expected = 0;
        for (size_t i = 0; i < bodies.size(); ++i) {
            for (size_t j = i + 1; j < bodies.size(); ++j) {
                const Body& p = bodies[i];
                const Body& q = bodies[j];
                // Object positions serve as circle centres. This holds because the scene sets no
                // offsets and no scales, and adding either would require the oracle to apply them
                // too.
                Vector2 d = Vector2(p.go->transform()->position()) - Vector2(q.go->transform()->position());
                // Circles that just meet count as touching, hence the inclusive comparison.
                // Colliders on one object and pairs of two bullets are left out, matching the
                // rules of the world under test.
                bool touch = p.go != q.go && !(p.go->layer == BULLET && q.go->layer == BULLET) &&
                             d.magnitude() <= p.c->radius + q.c->radius;
                expected += touch;
                // Checks all the roughly 8000 pairs of each frame, so a failure names the exact
                // pair.
                ASSERT_EQ(engine.physics().AreTouching(p.c, q.c), touch)
                    << "frame " << frame << " pair " << i << "," << j;
            }
        }
        // The pair checks can't show a contact counted twice or one left over from an earlier
        // step, but the total can.
        ASSERT_EQ(engine.physics().contactCount(), expected);
    }
}
