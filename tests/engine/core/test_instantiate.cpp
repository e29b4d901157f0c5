// Instantiate: deep copies of authored fields, references remapped into the copy,
// lifecycle of the copy, placement.
#include <gtest/gtest.h>

#include "engine/Engine.h"

using namespace engine;

namespace {

struct Stats {
    int Hp = 10;
    std::vector<float> Speeds;
    Ref<Transform> Muzzle;
    static void Describe(Fields<Stats>& f) {
        f.Add("Hp", &Stats::Hp).Add("Speeds", &Stats::Speeds).Add("Muzzle", &Stats::Muzzle);
    }
};

class Gun : public Behaviour {
public:
    Stats Info;
    Ref<GameObject> Target;  // outside the copied tree: kept
    Ref<Gun> Partner;        // inside: remapped
    std::vector<Ref<Transform>> Barrels;
    int runtimeCounter = 0;  // not authored: reset in copies
    int awakes = 0;
    void Awake() override { ++awakes; }
};

}  // namespace

// runtimeCounter and awakes are left out on purpose of the test: a copy starts them from their
// initial values.
QV_COMPONENT(Gun, Behaviour) {
    f.Add("Info", &Gun::Info).Add("Target", &Gun::Target).Add("Partner", &Gun::Partner).Add("Barrels", &Gun::Barrels);
}

namespace {

class InstantiateTest : public ::testing::Test {
protected:
    Engine engine;
};

}  // namespace

TEST_F(InstantiateTest, CopiesAuthoredFieldsAndRemapsInnerReferences) {
    auto* outside = GameObject::Create("Outside");
    auto* ship = GameObject::Create("Ship");
    ship->tag = "Player";
    ship->layer = 3;
    auto* left = GameObject::Create("Left", ship->transform());
    auto* right = GameObject::Create("Right", ship->transform());
    // Deactivated before its Gun is added, so that Awake has not run on this side; the copy must
    // stay inactive and unawakened too.
    right->SetActive(false);
    auto* gl = left->AddComponent<Gun>();
    auto* gr = right->AddComponent<Gun>();
    gl->Info.Hp = 42;
    gl->Info.Speeds = {1, 2, 3};
    gl->Info.Muzzle = right->transform();
    gl->Target = outside;
    gl->Partner = gr;
    // The first two lie inside the ship and must point into the copy; the third lies outside and
    // must stay as it is.
    gl->Barrels = {left->transform(), right->transform(), outside->transform()};
    gl->runtimeCounter = 99;
    gr->SetEnabled(false);

    GameObject* copy = Instantiate(ship, Vector3{2, 3, 0}, Quaternion::AroundZ(90));
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->name, "Ship");
    EXPECT_EQ(copy->tag, "Player");
    EXPECT_EQ(copy->layer, 3);
    // Found by name below the copy's root, so these are the copied children and not the originals.
    auto* cl = copy->transform()->Find("Left")->gameObject()->GetComponent<Gun>();
    auto* cr = copy->transform()->Find("Right")->gameObject()->GetComponent<Gun>();
    ASSERT_TRUE(cl && cr);
    EXPECT_EQ(cl->Info.Hp, 42);
    EXPECT_EQ(cl->Info.Speeds, (std::vector<float>{1, 2, 3}));
    EXPECT_EQ(cl->Info.Muzzle.get(), cr->transform()) << "a reference inside a record is remapped";
    EXPECT_EQ(cl->Partner.get(), cr);
    EXPECT_EQ(cl->Target.get(), outside) << "a reference outside the copied tree is kept";
    ASSERT_EQ(cl->Barrels.size(), 3u);
    EXPECT_EQ(cl->Barrels[0].get(), cl->transform());
    EXPECT_EQ(cl->Barrels[1].get(), cr->transform());
    EXPECT_EQ(cl->Barrels[2].get(), outside->transform());
    EXPECT_EQ(cl->runtimeCounter, 0) << "only authored fields are copied";
    EXPECT_FALSE(cr->enabled());
    EXPECT_FALSE(cr->gameObject()->activeSelf());
    // The original's count is already 1. Had it been carried over, the copy's own Awake would make
    // this 2.
    EXPECT_EQ(cl->awakes, 1);
    EXPECT_EQ(cr->awakes, 0) << "an inactive object is not awakened";
    EXPECT_NEAR(copy->transform()->position().x, 2.0f, 1e-5f);
    EXPECT_NEAR(copy->transform()->eulerAngles().z, 90.0f, 1e-3f);
    // The original is untouched.
    EXPECT_EQ(gl->Partner.get(), gr);
    EXPECT_EQ(gl->awakes, 1);
}

TEST_F(InstantiateTest, ComponentOverloadReturnsTheMatchingComponent) {
    auto* proto = GameObject::Create("Proto");
    auto* child = GameObject::Create("Child", proto->transform());
    auto* g = child->AddComponent<Gun>();
    auto* parent = GameObject::Create("Parent");
    // Given a component, Instantiate copies the object that holds it, here Child without its
    // parent Proto, and returns the Gun of the copy.
    Gun* copy = Instantiate(g, parent->transform());
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy, g);
    EXPECT_EQ(copy->gameObject()->name, "Child");
    EXPECT_EQ(copy->transform()->parent(), parent->transform());
}

TEST_F(InstantiateTest, TemplateObjectsNeverRunHooks) {
    // A template lives outside the world: its hooks don't run and searches don't find it, yet it
    // can be instantiated repeatedly. Each copy is an ordinary live object and gets its own Awake.
    GameObject* proto = World::CreateTemplateObject("Proto");
    auto* g = proto->AddComponent<Gun>();
    g->Info.Hp = 7;
    EXPECT_EQ(g->awakes, 0);
    EXPECT_EQ(FindObjectOfType<Gun>(true), nullptr) << "templates are not in the world";
    GameObject* a = Instantiate(proto);
    GameObject* b = Instantiate(proto);
    EXPECT_EQ(a->GetComponent<Gun>()->Info.Hp, 7);
    EXPECT_EQ(a->GetComponent<Gun>()->awakes, 1);
    EXPECT_NE(a, b);
    EXPECT_EQ(g->awakes, 0);
    // Templates have their own call for removal, made here once the last check on g is done.
    World::DestroyTemplate(proto);
}
