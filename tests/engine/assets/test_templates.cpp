// Templates: every field kind, node keys and transforms, references inside a template
// and to other templates (before and after Instantiate), nested instances with
// overrides, variants overriding and replacing objects inside the instance by path,
// lifecycle of what is instantiated, circular references and cycles.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "AssetTestSupport.h"
#include "TestComponents.h"
#include "engine/assets/Resources.h"
#include "engine/assets/Templates.h"
#include "support/TreeDifferences.h"

using namespace engine;
using namespace assets_test;

namespace {

// Writes JSON templates into the test's asset folder, loads them as prototypes and compares the
// object trees, component fields and error texts with what the JSON says. A prototype is a
// GameObject whose isTemplate() is true; it stays out of the world, and Instantiate makes live
// copies of it. Many checks compare pointers: a reference inside a template must land in the copy,
// while one to another template must stay on that template's prototype. Lifecycle calls collect in
// g_hooks and load failures in errors, so files are written before the load that reads them, and
// hook lists are checked before being cleared.
GameObject* Child(const GameObject* go, const char* path) {
    Transform* t = go ? go->transform()->Find(path) : nullptr;
    return t ? t->gameObject() : nullptr;
}

// Allows 1e-4 on each axis, because a position that went through a rotation is rarely exact in
// float. The checks are non-fatal, so one call can report several wrong axes.
void ExpectNear(Vector3 actual, Vector3 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
    EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

class TemplatesTest : public AssetsTest {
protected:
    // g_hooks outlives a single test, so entries left by an earlier one would break the exact list
    // comparisons below. The base set-up runs first, so anything it might record is cleared as
    // well.
    void SetUp() override {
        AssetsTest::SetUp();
        g_hooks.clear();
    }
    // Returns the prototype itself, not a copy: asking again for the same path gives the same
    // pointer, which the identity checks rely on. A load that fails returns null and leaves its
    // reasons in errors.
    GameObject* Load(const std::string& path) { return Resources::Load<GameObject>(path); }
};

}  // namespace

// One component carries all the field types, and the checks read it straight from the prototype,
// so a failure here points at loading and not at copying.
TEST_F(TemplatesTest, EveryFieldKindIsRead) {
    Write("Data/notes.txt", "pilot notes");
    Write("templates/kinds/bullet.json", R"({"name": "Bullet"})");
    Write("templates/kinds/probe.json", R"({
      "name": "Probe",
      "components": [{
        "type": "TestProbe",
        "Flag": true, "Count": -42, "Small": 255, "Big": 9007199254740993, "Speed": 2.5, "Precise": 0.1,
        "Label": "hello", "Dir": {"x": 1, "y": -1}, "Offset": [1, 2], "Tint": "#FF800040",
        "Area": [1, 2, 3, 4], "Kind": "BIG", "Raw": -3,
        "Info": {"Speed": 4}, "Steps": [0.5, 1, 2], "Parts": [{"Hp": 3}, {"Drops": [1, 2]}],
        "Notes": "Data/notes",
        "Target": {"ref": "Body"}, "Anchor": {"ref": "Body"}, "MainGun": {"ref": "Body"},
        "Bullet": {"template": "templates/kinds/bullet"},
        "Spots": [{"ref": ""}, null, {"ref": "."}], "Socket": {"Target": {"ref": "Body"}}
      }],
      "children": [{"name": "Body", "components": [{"type": "TestGun"}]}]
    })");

    // This one call must also bring in the text asset and the bullet template that the fields
    // name, since nothing has loaded them earlier in the test.
    GameObject* proto = Load("templates/kinds/probe");
    ASSERT_NE(proto, nullptr) << ::testing::PrintToString(errors);
    auto* p = proto->GetComponent<TestProbe>();
    ASSERT_NE(p, nullptr);
    EXPECT_TRUE(p->Flag);
    EXPECT_EQ(p->Count, -42);
    EXPECT_EQ(p->Small, 255);
    // This is 2^53 + 1, which a double cannot hold: passing through one would give
    // 9007199254740992. The check therefore fails if integers are parsed as floating point on the
    // way.
    EXPECT_EQ(p->Big, 9007199254740993LL);
    EXPECT_FLOAT_EQ(p->Speed, 2.5f);
    EXPECT_DOUBLE_EQ(p->Precise, 0.1);
    EXPECT_EQ(p->Label, "hello");
    EXPECT_EQ(p->Dir, (Vector2{1, -1}));
    // The array form may leave out z, which then is 0.
    EXPECT_EQ(p->Offset, (Vector3{1, 2, 0}));
    // The string is read as red, green, blue, alpha in pairs of hex digits: FF is 255, 80 is 128,
    // 00 is 0 and 40 is 64, each divided by 255.
    EXPECT_EQ(p->Tint, Color(1.0f, 128 / 255.0f, 0.0f, 64 / 255.0f));
    EXPECT_EQ(p->Area, Rect(1, 2, 3, 4));
    EXPECT_EQ(p->Kind, ShipSize::BIG);
    EXPECT_EQ(static_cast<int>(p->Raw), -3);
    EXPECT_EQ(p->Info.Hp, 10) << "fields a record does not name keep their defaults";
    EXPECT_FLOAT_EQ(p->Info.Speed, 4.0f);
    EXPECT_EQ(p->Steps, (std::vector<float>{0.5f, 1.0f, 2.0f}));
    ASSERT_EQ(p->Parts.size(), 2u);
    // The first element names only Hp and the second only Drops. Each list element starts from the
    // record's own defaults and not from the element before it, so Parts[1].Hp is 10 and not 3.
    EXPECT_EQ(p->Parts[0].Hp, 3);
    EXPECT_FLOAT_EQ(p->Parts[0].Speed, 1.5f);
    EXPECT_EQ(p->Parts[1].Hp, 10);
    EXPECT_EQ(p->Parts[1].Drops, (std::vector<int>{1, 2}));
    ASSERT_NE(p->Notes, nullptr);
    // The field holds the same asset object that a direct load returns, so equal text in a second
    // copy would not pass.
    EXPECT_EQ(p->Notes, Resources::Load<TextAsset>("Data/notes"));
    EXPECT_EQ(p->Notes->text(), "pilot notes");

    GameObject* body = Child(proto, "Body");
    // Target, Anchor and MainGun all use the reference "Body". The type of the field decides what
    // is stored: the object, its transform or its TestGun.
    EXPECT_EQ(p->Target.get(), body);
    EXPECT_EQ(p->Anchor.get(), body->transform());
    EXPECT_EQ(p->MainGun.get(), body->GetComponent<TestGun>());
    EXPECT_EQ(p->Bullet.get(), Load("templates/kinds/bullet"));
    ASSERT_EQ(p->Spots.size(), 3u);
    // An empty path and "." both mean the template's root. A null entry keeps its place in the
    // list as an empty reference, so the size stays 3.
    EXPECT_EQ(p->Spots[0].get(), proto);
    EXPECT_EQ(p->Spots[1].get(), nullptr);
    EXPECT_EQ(p->Spots[2].get(), proto);
    EXPECT_EQ(p->Socket.Target.get(), body);
    // The JSON gives this record only a Target, so Label keeps its default even though the record
    // was partly filled.
    EXPECT_EQ(p->Socket.Label, "slot");
    EXPECT_TRUE(errors.empty()) << ::testing::PrintToString(errors);
}

TEST_F(TemplatesTest, AlternativeValueFormsAreRead) {
    struct Form {
        const char* fields;
        std::function<void(const TestProbe&)> check;
    };
    const std::vector<Form> forms = {
        {R"("Tint": [1, 0.5, 0])", [](const TestProbe& p) { EXPECT_EQ(p.Tint, Color(1, 0.5f, 0, 1)); }},
        {R"("Tint": [0, 0, 1, 0.25])", [](const TestProbe& p) { EXPECT_EQ(p.Tint, Color(0, 0, 1, 0.25f)); }},
        {R"("Tint": "#00ff7f")", [](const TestProbe& p) { EXPECT_EQ(p.Tint, Color(0, 1, 127 / 255.0f, 1)); }},
        {R"("Offset": [1, 2, 3])",
         [](const TestProbe& p) {
             EXPECT_EQ(p.Offset, (Vector3{1, 2, 3}));
         }},
        {R"("Offset": {"x": 1, "y": 2, "z": 3})",
         [](const TestProbe& p) {
             EXPECT_EQ(p.Offset, (Vector3{1, 2, 3}));
         }},
        {R"("Offset": {"y": 2, "x": 1})",
         [](const TestProbe& p) {
             EXPECT_EQ(p.Offset, (Vector3{1, 2, 0}));
         }},
        {R"("Dir": [3, 4])",
         [](const TestProbe& p) {
             EXPECT_EQ(p.Dir, (Vector2{3, 4}));
         }},
        {R"("Kind": 1)", [](const TestProbe& p) { EXPECT_EQ(p.Kind, ShipSize::MEDIUM); }},
        {R"("Kind": "SMALL")", [](const TestProbe& p) { EXPECT_EQ(p.Kind, ShipSize::SMALL); }},
        {R"("Speed": 3)", [](const TestProbe& p) { EXPECT_FLOAT_EQ(p.Speed, 3.0f); }},
        {R"("Small": 0, "Count": -2147483648)", [](const TestProbe& p) { EXPECT_EQ(p.Count, -2147483647 - 1); }},
        {R"("Notes": null, "Target": null)",
         [](const TestProbe& p) {
             EXPECT_EQ(p.Notes, nullptr);
             EXPECT_FALSE(p.Target);
         }},
        {R"("Steps": [])", [](const TestProbe& p) { EXPECT_TRUE(p.Steps.empty()); }},
        {R"("Lives": 9, "Delay": 2.5)",
         [](const TestProbe& p) {
             EXPECT_EQ(p.Lives, 9);  // a range includes its bounds
             EXPECT_FLOAT_EQ(p.Delay, 2.5f);
         }},
        {R"("Speed": 3.4e38, "Offset": [-3.4e38, 0])",
         [](const TestProbe& p) {
             EXPECT_FLOAT_EQ(p.Speed, 3.4e38f);
             EXPECT_FLOAT_EQ(p.Offset.x, -3.4e38f);
         }},
    };
    for (size_t i = 0; i < forms.size(); ++i) {
        SCOPED_TRACE(forms[i].fields);
        std::string path = "templates/forms/f" + std::to_string(i);
        Write(path + ".json", std::string(R"({"components": [{"type": "TestProbe", )") + forms[i].fields + "}]}");
        GameObject* proto = Load(path);
        ASSERT_NE(proto, nullptr) << ::testing::PrintToString(TakeErrors());
        forms[i].check(*proto->GetComponent<TestProbe>());
    }
}

TEST_F(TemplatesTest, NodeKeysAndTransformsAreRead) {
    // The name must be registered before the load, which turns "AssetsTestLayer" into the number
    // 30. Child A gives its layer as a plain number instead.
    Layers::SetName(30, "AssetsTestLayer");
    Write("templates/ship.json", R"({
      "name": "Ship", "tag": "Player", "layer": "AssetsTestLayer", "active": false,
      "transform": {"position": [1, 2], "rotation": 90, "scale": 2},
      "children": [
        {"name": "A", "layer": 9, "transform": {"position": [0, 1, -3], "rotation": [0, 0, 45], "scale": [2, 3]}},
        {"name": "B", "transform": {"type": "TestRect", "Size": [30, 40], "position": [5, 0]}},
        {}
      ]
    })");
    GameObject* ship = Load("templates/ship");
    ASSERT_NE(ship, nullptr) << ::testing::PrintToString(errors);
    EXPECT_TRUE(ship->isTemplate());
    EXPECT_EQ(ship->name, "Ship");
    EXPECT_EQ(ship->tag, "Player");
    EXPECT_EQ(ship->layer, 30);
    EXPECT_FALSE(ship->activeSelf());
    // A two-number position gets z 0, a single rotation number turns about z, and a single scale
    // number applies to all three axes.
    ExpectNear(ship->transform()->localPosition(), {1, 2, 0});
    EXPECT_NEAR(ship->transform()->localEulerAngles().z, 90.0f, 1e-3f);
    EXPECT_EQ(ship->transform()->localScale(), (Vector3{2, 2, 2}));

    GameObject* a = Child(ship, "A");
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->layer, 9);
    EXPECT_EQ(a->tag, "Untagged");
    ExpectNear(a->transform()->localPosition(), {0, 1, -3});
    EXPECT_NEAR(a->transform()->localEulerAngles().z, 45.0f, 1e-3f);
    // Unlike position, a two-number scale is filled up with 1 on z, so the object is not
    // flattened.
    EXPECT_EQ(a->transform()->localScale(), (Vector3{2, 3, 1}));
    // World values of prototypes follow their parents (scaled by 2, turned by 90°).
    ExpectNear(a->transform()->position(), {-1, 2, -6});
    // The third child is an empty object, so it takes the default name and an identity local
    // transform. Its world position is therefore the ship's own, (1, 2, 0). It is fetched by index
    // because it was given no name.
    GameObject* unnamed = ship->transform()->GetChild(2)->gameObject();
    EXPECT_EQ(unnamed->name, "GameObject");
    ExpectNear(unnamed->transform()->position(), {1, 2, 0});

    // The cast checks the real type of the transform: a plain Transform in the right place would
    // give null here.
    auto* rect = dynamic_cast<TestRect*>(Child(ship, "B")->transform());
    ASSERT_NE(rect, nullptr) << "the transform type named in the template";
    EXPECT_EQ(rect->Size, (Vector2{30, 40}));
    ExpectNear(rect->localPosition(), {5, 0, 0});

    // The copy has to keep the transform's derived type and its extra Size field, as well as the
    // inactive flag, layer and tag.
    GameObject* live = Instantiate(ship);
    EXPECT_FALSE(live->activeSelf());
    auto* liveRect = dynamic_cast<TestRect*>(Child(live, "B")->transform());
    ASSERT_NE(liveRect, nullptr);
    EXPECT_EQ(liveRect->Size, (Vector2{30, 40}));
    EXPECT_EQ(live->layer, 30);
    EXPECT_EQ(live->tag, "Player");
}

// Paths start at the template's root and not at the object that holds the component, so the gun
// refers to itself as "Body/Gun". A value with both "template" and "ref" looks up the path inside
// that other template.
TEST_F(TemplatesTest, ReferencesPointIntoEachInstanceAndAtOtherPrototypes) {
    Write("templates/refs/bullet.json", R"({"name": "Bullet", "children": [{"name": "Trail"}]})");
    Write("templates/refs/ship.json", R"({
      "name": "Ship",
      "components": [{"type": "TestProbe", "Target": {"ref": "Body/Gun"}, "Anchor": {"ref": "Body"},
                      "MainGun": {"ref": "Body/Gun"}, "Bullet": {"template": "templates/refs/bullet"},
                      "Spots": [{"ref": ""}, {"ref": "Body"}], "Socket": {"Target": {"ref": "."}}}],
      "children": [{"name": "Body", "children": [{"name": "Gun", "components": [
        {"type": "TestGun", "Damage": 1, "Twin": {"ref": "Body/Gun"}},
        {"type": "TestGun", "Damage": 2, "Bullet": {"template": "templates/refs/bullet", "ref": "Trail"}}
      ]}]}]
    })");
    GameObject* proto = Load("templates/refs/ship");
    ASSERT_NE(proto, nullptr) << ::testing::PrintToString(errors);
    GameObject* bullet = Load("templates/refs/bullet");
    GameObject* protoGun = Child(proto, "Body/Gun");
    // Two TestGun components sit on the same object and the path names only the object, so the
    // first one listed, with Damage 1, is taken.
    EXPECT_EQ(proto->GetComponent<TestProbe>()->MainGun->Damage, 1) << "the first component of the type";

    // Two copies are needed to show that the references of one do not end up in the other or in
    // the prototype.
    GameObject* a = Instantiate(proto);
    GameObject* b = Instantiate(proto);
    for (GameObject* live : {a, b}) {
        SCOPED_TRACE(live == a ? "first instance" : "second instance");
        auto* p = live->GetComponent<TestProbe>();
        GameObject* gun = Child(live, "Body/Gun");
        ASSERT_NE(gun, nullptr);
        EXPECT_NE(gun, protoGun);
        EXPECT_EQ(p->Target.get(), gun);
        EXPECT_EQ(p->Anchor.get(), Child(live, "Body")->transform());
        EXPECT_EQ(p->MainGun.get(), gun->GetComponent<TestGun>());
        EXPECT_EQ(p->Spots[0].get(), live);
        EXPECT_EQ(p->Spots[1].get(), Child(live, "Body"));
        EXPECT_EQ(p->Socket.Target.get(), live);
        std::vector<TestGun*> guns;
        gun->GetComponents(guns);
        ASSERT_EQ(guns.size(), 2u);
        // Twin was written as a path to the object, yet in the copy it must point to the copied
        // first gun, not to the second one or to the prototype's.
        EXPECT_EQ(guns[0]->Twin.get(), guns[0]);
        // References to another template stay on its prototype.
        EXPECT_EQ(p->Bullet.get(), bullet);
        EXPECT_TRUE(p->Bullet->isTemplate());
        // A reference to a child deep in another template is treated like one to its root: it
        // still points at the prototype's Trail after the copy.
        EXPECT_EQ(guns[1]->Bullet.get(), Child(bullet, "Trail"));
    }
    // The prototype's own references were not moved by instantiating it.
    EXPECT_EQ(proto->GetComponent<TestProbe>()->Target.get(), protoGun);
}

TEST_F(TemplatesTest, NestedInstancesApplyTheirOverrides) {
    Write("templates/parts/shot.json", R"({"name": "Shot"})");
    Write("templates/parts/shot2.json", R"({"name": "Shot2"})");
    Write("templates/parts/gun.json", R"({
      "name": "Gun", "transform": {"position": [0, 1], "scale": 2},
      "components": [{"type": "TestGun", "Damage": 1, "Twin": {"ref": ""},
                      "Bullet": {"template": "templates/parts/shot"},
                      "Ammo": [{"template": "templates/parts/shot"}, {"template": "templates/parts/shot2"}]}],
      "children": [{"name": "Muzzle"}]
    })");
    Write("templates/parts/ship.json", R"({
      "name": "Ship",
      "children": [
        {"template": "templates/parts/gun", "name": "Left", "transform": {"position": [-1, 0]},
         "components": [{"type": "TestGun", "Damage": 5, "Bullet": {"ref": "Right/Muzzle"},
                         "Ammo": [{"template": "templates/parts/shot2"}]},
                        {"type": "TestTracker", "Mark": 3}],
         "children": [{"name": "Extra"}]},
        {"template": "templates/parts/gun", "name": "Right", "active": false}
      ]
    })");
    Write("templates/parts/biggun.json",
          R"({"template": "templates/parts/gun", "name": "BigGun", "components": [{"type": "TestGun", "Damage": 9}]})");
    Write("templates/parts/fleet.json",
          R"({"name": "Fleet", "children": [{"template": "templates/parts/ship", "name": "One"}]})");

    GameObject* ship = Load("templates/parts/ship");
    ASSERT_NE(ship, nullptr) << ::testing::PrintToString(errors);
    GameObject* shot = Load("templates/parts/shot");
    GameObject* shot2 = Load("templates/parts/shot2");

    GameObject* left = Child(ship, "Left");
    ASSERT_NE(left, nullptr);
    auto* leftGun = left->GetComponent<TestGun>();
    std::vector<TestGun*> leftGuns;
    left->GetComponents(leftGuns);
    EXPECT_EQ(leftGuns.size(), 1u) << "a listed component of an existing type overrides it";
    EXPECT_EQ(leftGun->Damage, 5);
    EXPECT_EQ(leftGun->Twin.get(), leftGun) << "the gun's own references follow the instance";
    EXPECT_EQ(leftGun->Bullet.get(), Child(ship, "Right/Muzzle")) << "the override's reference, from the ship's root";
    ASSERT_EQ(leftGun->Ammo.size(), 1u) << "an overriding list replaces the whole list";
    EXPECT_EQ(leftGun->Ammo[0].get(), shot2);
    ASSERT_NE(left->GetComponent<TestTracker>(), nullptr) << "a component the instance lacks is added";
    EXPECT_EQ(left->GetComponent<TestTracker>()->Mark, 3);
    EXPECT_NE(Child(left, "Muzzle"), nullptr);
    EXPECT_NE(Child(left, "Extra"), nullptr);
    ExpectNear(left->transform()->localPosition(), {-1, 0, 0});
    EXPECT_EQ(left->transform()->localScale(), (Vector3{2, 2, 2})) << "what the override leaves out stays";

    GameObject* right = Child(ship, "Right");
    auto* rightGun = right->GetComponent<TestGun>();
    EXPECT_FALSE(right->activeSelf());
    EXPECT_EQ(rightGun->Damage, 1);
    EXPECT_EQ(rightGun->Twin.get(), rightGun);
    EXPECT_EQ(rightGun->Bullet.get(), shot);
    ASSERT_EQ(rightGun->Ammo.size(), 2u);
    EXPECT_EQ(rightGun->Ammo[0].get(), shot);
    EXPECT_EQ(rightGun->Ammo[1].get(), shot2);
    EXPECT_EQ(Load("templates/parts/gun")->GetComponent<TestGun>()->Damage, 1) << "the instanced template is untouched";

    GameObject* big = Load("templates/parts/biggun");
    ASSERT_NE(big, nullptr) << ::testing::PrintToString(errors);
    EXPECT_EQ(big->name, "BigGun");
    EXPECT_EQ(big->GetComponent<TestGun>()->Damage, 9);
    EXPECT_EQ(big->GetComponent<TestGun>()->Twin.get(), big->GetComponent<TestGun>());
    EXPECT_NE(Child(big, "Muzzle"), nullptr);

    // Two levels: the ship's references are relative to the ship's instance in the fleet.
    GameObject* fleet = Load("templates/parts/fleet");
    ASSERT_NE(fleet, nullptr) << ::testing::PrintToString(errors);
    EXPECT_EQ(Child(fleet, "One/Left")->GetComponent<TestGun>()->Bullet.get(), Child(fleet, "One/Right/Muzzle"));
    GameObject* live = Instantiate(fleet);
    EXPECT_EQ(Child(live, "One/Left")->GetComponent<TestGun>()->Bullet.get(), Child(live, "One/Right/Muzzle"));
    EXPECT_EQ(Child(live, "One/Left")->GetComponent<TestGun>()->Ammo[0].get(), shot2);
    EXPECT_TRUE(errors.empty()) << ::testing::PrintToString(errors);
}

TEST_F(TemplatesTest, VariantsOverrideAndReplaceObjectsInsideTheInstanceByPath) {
    Write("templates/v/shot.json", R"({"name": "Shot"})");
    Write("templates/v/gun.json", R"({"name": "Gun",
      "components": [{"type": "TestGun", "Damage": 1, "Twin": {"ref": ""}, "Bullet": {"template": "templates/v/shot"}}],
      "children": [{"name": "Muzzle"}]})");
    Write("templates/v/cannon.json", R"({"name": "Cannon",
      "components": [{"type": "TestGun", "Damage": 7}, {"type": "TestTracker", "Mark": 2}],
      "children": [{"name": "Barrel", "transform": {"position": [0, 1]}}]})");
    Write("templates/v/ship.json", R"({"name": "Ship",
      "components": [{"type": "TestProbe", "MainGun": {"ref": "Body/Gun"}, "Target": {"ref": "Tail"}}],
      "children": [
        {"name": "Body", "children": [
          {"template": "templates/v/gun", "name": "Gun", "components": [{"type": "TestGun", "Damage": 2}]},
          {"name": "Lamp", "active": false, "components": [{"type": "TestTracker", "Mark": 1}]},
          {"name": "Hatch"}]},
        {"name": "Tail", "transform": {"position": [0, -1], "scale": 2}}]})");
    // The variant and, written out whole, what it must amount to.
    Write("templates/v/ship_mk2.json", R"({"template": "templates/v/ship", "name": "ShipMk2",
      "overrides": {
        "Body/Lamp": {"active": true, "name": "Light", "tag": "Glow", "layer": 9,
                      "components": [{"type": "TestTracker", "Mark": 5}, {"type": "TestData", "Value": 3}]},
        "Tail": {"transform": {"position": [0, -2]}, "children": [{"name": "Fin"}]},
        "Body/Gun": {"template": "templates/v/cannon", "components": [{"type": "TestGun", "Twin": {"ref": "Body/Gun"}}]},
        "Body": {"components": [{"type": "TestGun", "Bullet": {"ref": "Tail/Fin"}}]}}})");
    Write("templates/v/ship_mk2_full.json", R"({"name": "ShipMk2",
      "components": [{"type": "TestProbe", "MainGun": {"ref": "Body/Gun"}, "Target": {"ref": "Tail"}}],
      "children": [
        {"name": "Body", "components": [{"type": "TestGun", "Bullet": {"ref": "Tail/Fin"}}], "children": [
          {"template": "templates/v/cannon", "name": "Gun", "components": [{"type": "TestGun", "Twin": {"ref": "Body/Gun"}}]},
          {"name": "Light", "tag": "Glow", "layer": 9,
           "components": [{"type": "TestTracker", "Mark": 5}, {"type": "TestData", "Value": 3}]},
          {"name": "Hatch"}]},
        {"name": "Tail", "transform": {"position": [0, -2], "scale": 2}, "children": [{"name": "Fin"}]}]})");

    GameObject* variant = Load("templates/v/ship_mk2");
    ASSERT_NE(variant, nullptr) << ::testing::PrintToString(errors);
    GameObject* full = Load("templates/v/ship_mk2_full");
    ASSERT_NE(full, nullptr) << ::testing::PrintToString(errors);
    EXPECT_EQ(test_support::TreeDifferences(variant, full), std::vector<std::string>{});
    EXPECT_EQ(test_support::TreeDifferences(Instantiate(variant), Instantiate(full)), std::vector<std::string>{});

    // The replacement stands where the old gun stood, and references to that place reach it.
    GameObject* gun = Child(variant, "Body/Gun");
    ASSERT_NE(gun, nullptr);
    EXPECT_EQ(gun->transform()->GetSiblingIndex(), 0);
    EXPECT_EQ(gun->GetComponent<TestGun>()->Damage, 7) << "nothing of the replaced instance is kept";
    EXPECT_EQ(Child(gun, "Muzzle"), nullptr);
    EXPECT_NE(Child(gun, "Barrel"), nullptr);
    EXPECT_EQ(variant->GetComponent<TestProbe>()->MainGun.get(), gun->GetComponent<TestGun>())
        << "the instanced template's own reference reaches the replacement";
    EXPECT_EQ(Child(variant, "Tail")->transform()->localScale(), (Vector3{2, 2, 2}))
        << "what an entry leaves out stays";

    // The instanced template is untouched, and the comparison does see differences.
    GameObject* ship = Load("templates/v/ship");
    EXPECT_FALSE(Child(ship, "Body/Lamp")->activeSelf());
    EXPECT_EQ(Child(ship, "Body/Gun")->GetComponent<TestGun>()->Damage, 2);
    const std::vector<std::string> changed = test_support::TreeDifferences(ship, variant);
    EXPECT_NE(std::find(changed.begin(), changed.end(), "Body/Lamp: name: Lamp vs Light"), changed.end())
        << ::testing::PrintToString(changed);
    EXPECT_NE(std::find(changed.begin(), changed.end(), "Body/Gun: TestGun.Damage: 2 vs 7"), changed.end())
        << ::testing::PrintToString(changed);
    EXPECT_TRUE(errors.empty()) << ::testing::PrintToString(errors);
}

TEST_F(TemplatesTest, InactiveChildrenAndDisabledComponentsSurviveInstantiate) {
    Write("templates/life.json", R"({
      "name": "Root",
      "components": [{"type": "TestTracker"}, {"type": "TestGun", "enabled": false}],
      "children": [
        {"name": "Quiet", "components": [{"type": "TestTracker", "enabled": false}]},
        {"name": "Hidden", "active": false, "components": [{"type": "TestTracker"}],
         "children": [{"name": "Deep", "components": [{"type": "TestTracker"}]}]}
      ]
    })");
    GameObject* proto = Load("templates/life");
    ASSERT_NE(proto, nullptr) << ::testing::PrintToString(errors);
    // Stepping gives any prototype that had wrongly entered the world a chance to run its hooks
    // before the lists are checked.
    engine.StepFrames(2);
    EXPECT_TRUE(g_hooks.empty()) << "prototypes never run hooks";
    EXPECT_EQ(engine.world().objectCount(), 0u);

    GameObject* live = Instantiate(proto);
    // A disabled component on an active object still gets Awake but no OnEnable, hence Quiet's
    // single entry. Nothing under Hidden has run yet, because its object is inactive.
    EXPECT_EQ(g_hooks, (std::vector<std::string>{"Root.Awake", "Root.OnEnable", "Quiet.Awake"}));
    EXPECT_FALSE(live->GetComponent<TestGun>()->enabled());
    EXPECT_FALSE(Child(live, "Quiet")->GetComponent<TestTracker>()->enabled());
    GameObject* hidden = Child(live, "Hidden");
    EXPECT_FALSE(hidden->activeSelf());
    // Deep is not marked inactive itself; it is inactive through its parent.
    EXPECT_FALSE(Child(live, "Hidden/Deep")->activeInHierarchy());
    g_hooks.clear();
    engine.StepFrames(1);
    // Start waits for a frame and for the component to be enabled, so Quiet is not in the list.
    EXPECT_EQ(g_hooks, std::vector<std::string>{"Root.Start"});
    g_hooks.clear();
    hidden->SetActive(true);
    // The hooks run inside SetActive, with no frame stepped in between, and the parent's come
    // before the child's. The Awake calls held back at Instantiate happen now.
    EXPECT_EQ(g_hooks, (std::vector<std::string>{"Hidden.Awake", "Hidden.OnEnable", "Deep.Awake", "Deep.OnEnable"}));
    EXPECT_FALSE(Child(proto, "Hidden")->activeSelf()) << "the prototype keeps its own flags";
    EXPECT_FALSE(proto->GetComponent<TestGun>()->enabled());
}

TEST_F(TemplatesTest, PrototypeComponentsCanBeReadWithoutInstantiating) {
    Write("templates/ships/s1.json", R"({"name": "S1", "components": [
      {"type": "TestEnemy", "Score": 40, "CharacterInfo": {"Hp": 70, "Drops": [3]}}, {"type": "TestTracker"}]})");
    // Reads the settings of a template without creating a live object, which is why the hook list
    // and the world must both stay empty afterwards.
    auto* stats = Resources::Load<GameObject>("templates/ships/s1")->GetComponent<TestEnemy>();
    ASSERT_NE(stats, nullptr);
    EXPECT_EQ(stats->Score, 40);
    EXPECT_EQ(stats->CharacterInfo.Hp, 70) << "a field declared by the registered base";
    EXPECT_EQ(stats->CharacterInfo.Drops, std::vector<int>{3});
    EXPECT_TRUE(g_hooks.empty());
    EXPECT_EQ(FindObjectOfType<TestEnemy>(true), nullptr) << "prototypes are not in the world";
}

TEST_F(TemplatesTest, TemplatesMayNameEachOtherThroughFields) {
    Write("templates/cyc/a.json",
          R"({"name": "A", "components": [{"type": "TestGun", "Bullet": {"template": "templates/cyc/b"}}]})");
    Write("templates/cyc/b.json", R"({"name": "B", "components": [{"type": "TestGun",
      "Bullet": {"template": "templates/cyc/a"}, "Twin": {"template": "templates/cyc/a"}}]})");
    Write("templates/cyc/self.json",
          R"({"name": "Self", "components": [{"type": "TestGun", "Bullet": {"template": "templates/cyc/self"}}]})");
    // An instance whose field names the template that contains it.
    Write("templates/cyc/holder.json", R"({"name": "Holder", "children": [{"template": "templates/cyc/part"}]})");
    Write("templates/cyc/part.json",
          R"({"name": "Part", "components": [{"type": "TestGun", "Bullet": {"template": "templates/cyc/holder"}}]})");

    GameObject* a = Load("templates/cyc/a");
    ASSERT_NE(a, nullptr) << ::testing::PrintToString(errors);
    GameObject* b = Load("templates/cyc/b");
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(a->GetComponent<TestGun>()->Bullet.get(), b);
    EXPECT_EQ(b->GetComponent<TestGun>()->Bullet.get(), a);
    EXPECT_EQ(b->GetComponent<TestGun>()->Twin.get(), a->GetComponent<TestGun>());
    GameObject* self = Load("templates/cyc/self");
    ASSERT_NE(self, nullptr);
    EXPECT_EQ(self->GetComponent<TestGun>()->Bullet.get(), self);
    GameObject* live = Instantiate(a);
    EXPECT_EQ(live->GetComponent<TestGun>()->Bullet.get(), b);

    // Either template of the pair may be asked for first.
    for (const char* first : {"templates/cyc/holder", "templates/cyc/part"}) {
        SCOPED_TRACE(first);
        resources().Clear();
        ASSERT_NE(Load(first), nullptr) << ::testing::PrintToString(errors);
        GameObject* holder = Load("templates/cyc/holder");
        ASSERT_NE(holder, nullptr);
        EXPECT_EQ(Child(holder, "Part")->GetComponent<TestGun>()->Bullet.get(), holder);
        EXPECT_EQ(Load("templates/cyc/part")->GetComponent<TestGun>()->Bullet.get(), holder);
    }
    EXPECT_TRUE(errors.empty()) << ::testing::PrintToString(errors);
}

TEST_F(TemplatesTest, InstanceCyclesAreErrors) {
    Write("templates/loop/a.json", R"({"name": "A", "children": [{"template": "templates/loop/b", "name": "B"}]})");
    Write("templates/loop/b.json",
          R"({"name": "B", "children": [{"name": "Inner", "children": [{"template": "templates/loop/a"}]}]})");
    Write("templates/loop/self.json", R"({"children": [{"template": "templates/loop/self", "name": "Me"}]})");

    EXPECT_EQ(Load("templates/loop/a"), nullptr);
    EXPECT_EQ(TakeErrors(),
              (std::vector<std::string>{
                  "assets/templates/loop/a.json: children B: template: template 'templates/loop/b' did not load",
                  "assets/templates/loop/b.json: children Inner/children[0]: template: instance cycle: "
                  "templates/loop/a -> templates/loop/b -> templates/loop/a"}));
    EXPECT_EQ(Load("templates/loop/b"), nullptr);
    EXPECT_TRUE(errors.empty()) << "a failed template is reported once";

    EXPECT_EQ(Load("templates/loop/self"), nullptr);
    EXPECT_EQ(TakeErrors(), std::vector<std::string>{"assets/templates/loop/self.json: children Me: template: instance "
                                                     "cycle: templates/loop/self -> templates/loop/self"});
}

TEST_F(TemplatesTest, InstantiateTemplateReturnsTheLiveRootOrItsComponent) {
    Write("templates/enemy.json",
          R"({"name": "Enemy", "components": [{"type": "TestGun", "Damage": 4}, {"type": "TestTracker"}]})");
    GameObject* parent = GameObject::Create("Parent");
    TestGun* gun = InstantiateTemplate<TestGun>("templates/enemy", parent->transform());
    ASSERT_NE(gun, nullptr);
    EXPECT_FALSE(gun->gameObject()->isTemplate());
    EXPECT_EQ(gun->Damage, 4);
    EXPECT_EQ(gun->transform()->parent(), parent->transform());
    EXPECT_EQ(g_hooks, (std::vector<std::string>{"Enemy.Awake", "Enemy.OnEnable"}));

    EXPECT_EQ(InstantiateTemplate("templates/none"), nullptr);
    EXPECT_EQ(InstantiateTemplate<TestData>("templates/enemy"), nullptr);
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_NE(errors[1].find("the root has no TestData"), std::string::npos) << errors[1];
}

TEST_F(TemplatesTest, ScreenBuiltFromATemplate) {
    Write("templates/screens/main.json", R"({"name": "MainScreen", "components": [{"type": "TestTracker"}]})");
    // The screen is registered as a way to build it, so the template's objects appear only when a
    // load completes.
    engine.screens().Register("Main", ScreenFromTemplate("templates/screens/main"));
    engine.screens().Register("Broken", ScreenFromTemplate("templates/screens/none"));
    AsyncOperation op = engine.screens().LoadAsync("Main");
    EXPECT_TRUE(g_hooks.empty()) << "nothing is built before the load completes";
    engine.StepFrames(2);
    ASSERT_TRUE(op.isDone());
    auto* tracker = FindObjectOfType<TestTracker>();
    ASSERT_NE(tracker, nullptr);
    EXPECT_EQ(tracker->gameObject()->name, "MainScreen");

    AsyncOperation broken = engine.screens().LoadAsync("Broken");
    engine.StepFrames(2);
    EXPECT_TRUE(broken.isDone());
    // A screen whose template cannot be loaded still finishes its operation, so code waiting on it
    // does not hang. The previous screen is gone by then, and the problem shows only in errors.
    EXPECT_EQ(FindObjectOfType<TestTracker>(), nullptr);
    EXPECT_FALSE(errors.empty());
}
