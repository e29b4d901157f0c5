// The posed skeleton: bone world transforms through a chain, flipping, skins
// switching attachments, the setup pose of slots, colour timelines and tint, and
// where DrawSkeleton places each slot's sprite.
#include <gtest/gtest.h>

#include <cmath>

#include "SkeletonTestUtil.h"
#include "engine/math/Mathf.h"
#include "engine/render/Renderer.h"
#include "engine/skeleton/AnimationState.h"
#include "engine/skeleton/Skeleton.h"
#include "engine/skeleton/SkeletonDraw.h"

using namespace engine;
using skeleton_test::Parse;

namespace {

// Checks bone world transforms, skin lookups and the sprites that DrawSkeleton emits against
// values worked out by hand. Changes to a bone's local values or to the flips reach the world
// transforms through UpdateWorldTransform. Slots hold an attachment name that is looked up in the
// current skin and then in the default one. DrawTest's Draw sends the skeleton through a DrawList
// into a recording backend, in the order clear, collect, sort, replay, so placement, colour and
// order can be read from the recorded sprites.
void ExpectNear(Vector2 actual, Vector2 expected, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-4) << what;
}

// root → a (at (1, 0), turned 90°, scaled 2) → b (at (1, 0), turned 90°) → c (at
// (0.5, 0), turned -45°, scaled (1, 3), 1 unit long).
const char* CHAIN = R"({
  "bones": [
    { "name": "root" },
    { "name": "a", "parent": "root", "position": [1, 0], "rotation": 90, "scale": 2 },
    { "name": "b", "parent": "a", "position": [1, 0], "rotation": 90 },
    { "name": "c", "parent": "b", "position": [0.5, 0], "rotation": -45, "scale": [1, 3], "length": 1 }
  ]
})";

}  // namespace

TEST(BoneChainTest, WorldTransformsComposeRotationAndScaleDownTheChain) {
    auto data = Parse(CHAIN);
    ASSERT_TRUE(data);
    // The constructor already leaves valid world transforms: the first checks run without a call
    // to UpdateWorldTransform.
    Skeleton s(*data);
    const Bone &a = *s.FindBone("a"), &b = *s.FindBone("b"), &c = *s.FindBone("c");
    ExpectNear(a.worldPosition(), {1, 0}, "a sits where it is placed");
    // a's x axis points up with length 2, so b's (1, 0) lands 2 units above a.
    ExpectNear(b.worldPosition(), {1, 2}, "b through a's rotation and scale");
    EXPECT_NEAR(Mathf::DeltaAngle(b.worldRotation(), 180), 0, 1e-3);
    // b points left with length 2: c's (0.5, 0) is one unit to the left.
    ExpectNear(c.worldPosition(), {0, 2}, "c through both parents");
    // The parents scale x and y alike, so there is no shear and angles simply add: 90 + 90 - 45 =
    // 135. Scales multiply: 2 × 1 along x and 2 × 3 along y.
    EXPECT_NEAR(c.worldRotation(), 135, 1e-3);
    EXPECT_NEAR(c.worldScale().x, 2, 1e-4);
    EXPECT_NEAR(c.worldScale().y, 6, 1e-4);
    // Length 1 times the x scale of 2 gives 2 units at 135°, which is (-√2, √2) from c's (0, 2).
    ExpectNear(c.tipPosition(), {-std::sqrt(2.0f), 2 + std::sqrt(2.0f)}, "c's tip, 1 unit along its scaled x axis");
    ExpectNear(c.WorldToLocal(c.LocalToWorld({0.3f, -0.7f})), {0.3f, -0.7f}, "world and local are inverse");

    // Moving a parent moves the children after the next update, not before.
    s.FindBone("a")->rotation = 0;
    ExpectNear(c.worldPosition(), {0, 2}, "stale until UpdateWorldTransform");
    s.UpdateWorldTransform();
    ExpectNear(b.worldPosition(), {3, 0}, "a now points right");
    ExpectNear(c.worldPosition(), {3, 1}, "b now points up with length 2");
}

TEST(BoneChainTest, FlipMirrorsTheWholeSkeleton) {
    auto data = Parse(CHAIN);
    ASSERT_TRUE(data);
    Skeleton s(*data);
    s.flipX = true;
    s.UpdateWorldTransform();
    ExpectNear(s.FindBone("b")->worldPosition(), {-1, 2}, "x mirrored");
    // Mirroring x turns an angle r into 180 - r, so 135 becomes 45.
    EXPECT_NEAR(s.FindBone("c")->worldRotation(), 45, 1e-3) << "a bone pointing up-left now points up-right";
    // Turned off again so that only y is mirrored below: c goes from (0, 2) to (0, -2).
    s.flipX = false;
    s.flipY = true;
    s.UpdateWorldTransform();
    ExpectNear(s.FindBone("c")->worldPosition(), {0, -2}, "y mirrored");
}

// The sample ship: the hull and wings exist only in the rank skins.
class SkinTest : public ::testing::Test {
protected:
    void SetUp() override {
        data = LoadSkeletonData(skeleton_test::SampleShipPath());
        // A fatal failure in SetUp skips the test body, so the tests may use skeleton without
        // checking it.
        ASSERT_TRUE(data);
        skeleton = std::make_unique<Skeleton>(*data);
    }
    // Asks the slot afresh on every call, so the result follows the current skin. The slot must
    // exist, as FindSlot's result is not checked.
    const RegionAttachment* Shown(const char* slot) { return skeleton->FindSlot(slot)->attachment(); }
    std::unique_ptr<SkeletonData> data;
    std::unique_ptr<Skeleton> skeleton;
};

TEST_F(SkinTest, SwitchingSkinsSwapsWhatEachSlotsNameMeans) {
    EXPECT_EQ(Shown("hull"), nullptr) << "the default skin has no hull";
    ASSERT_NE(Shown("core"), nullptr) << "default-skin attachments show without a skin";
    // Kept to compare the address later: the fallback must give the very same attachment, not just
    // an equal one.
    const RegionAttachment* core = Shown("core");

    ASSERT_TRUE(skeleton->SetSkin("lv1"));
    ASSERT_NE(Shown("hull"), nullptr) << "the setup attachment name now resolves";
    EXPECT_EQ(Shown("hull")->color, Color::white);
    EXPECT_EQ(Shown("core"), core) << "slots the skin lacks fall back to the default skin";

    ASSERT_TRUE(skeleton->SetSkin("lv2"));
    EXPECT_EQ(Shown("hull")->color, Color::FromHex(0xffd27a));
    EXPECT_FLOAT_EQ(Shown("wingR")->scaleX, 1.25f);

    EXPECT_FALSE(skeleton->SetSkin("s6_lv3")) << "an unknown skin is refused";
    EXPECT_EQ(skeleton->skin()->name(), "lv2") << "and changes nothing";
    EXPECT_TRUE(skeleton->SetSkin(""));
    EXPECT_EQ(skeleton->skin(), nullptr);
    EXPECT_EQ(Shown("hull"), nullptr);
}

TEST_F(SkinTest, SlotsKeepTheirAttachmentAcrossSkinsUntilSetToSetupPose) {
    skeleton->SetSkin("lv1");
    // The slot keeps the chosen name, so it survives the change to lv2 below and is only looked up
    // again there.
    EXPECT_TRUE(skeleton->SetAttachment("core", "core_hot"));
    EXPECT_FALSE(skeleton->SetAttachment("core", "wing")) << "a name the slot never uses";
    EXPECT_FALSE(skeleton->SetAttachment("engine", "core")) << "an unknown slot";
    EXPECT_TRUE(skeleton->SetAttachment("hull", "")) << "an empty name hides the slot";
    skeleton->FindSlot("glow")->color = Color::red;
    // Disturbs the order on purpose: SetSlotsToSetupPose has to bring glow back to place 0 and
    // turret to place 6, along with glow's colour.
    std::swap(skeleton->drawOrder()[0], skeleton->drawOrder()[6]);

    skeleton->SetSkin("lv2");
    EXPECT_EQ(skeleton->FindSlot("core")->attachmentNameText(), "core_hot");
    EXPECT_EQ(Shown("hull"), nullptr) << "a hidden slot stays hidden";

    skeleton->SetSlotsToSetupPose();
    EXPECT_EQ(skeleton->FindSlot("core")->attachmentNameText(), "core");
    ASSERT_NE(Shown("hull"), nullptr);
    EXPECT_EQ(Shown("hull")->color, Color::FromHex(0xffd27a)) << "setup attachments resolve through the current skin";
    EXPECT_EQ(skeleton->FindSlot("glow")->color, Color(1, 1, 1, 0xcc / 255.0f));
    EXPECT_EQ(skeleton->drawOrder()[0]->name(), "glow");
    EXPECT_EQ(skeleton->drawOrder()[6]->name(), "turret");
}

// One 1 × 1 unit sprite per slot, so draws can be checked to the pixel.
class DrawTest : public ::testing::Test {
protected:
    void SetUp() override {
        data = Parse(R"({
          "bones": [ { "name": "root" }, { "name": "arm", "parent": "root", "position": [1, 2], "rotation": 90 } ],
          "slots": [
            { "name": "back", "bone": "arm", "attachment": "box", "color": "#ff0000" },
            { "name": "front", "bone": "root", "attachment": "box", "blend": "additive" }
          ],
          "skins": { "default": {
            "back": { "box": { "sprite": "Sprites/box", "offset": [0.5, 0] } },
            "front": { "box": { "sprite": "Sprites/box", "color": "#ffffff80", "size": [2, 0.5] } } } },
          "animations": {
            "fade": { "duration": 1, "timelines": [ { "slot": "back", "property": "color", "keys": [
              { "time": 0, "value": "#ff0000" }, { "time": 1, "value": "#0000ff00" } ] } ] },
            "swap": { "timelines": [ { "property": "drawOrder", "keys": [ { "time": 0, "value": ["front", "back"] } ] } ] }
          }
        })",
                     sprites.Resolver());
        ASSERT_TRUE(data);
        skeleton = std::make_unique<Skeleton>(*data);
    }
    const std::vector<SpriteDraw>& Draw(const Affine& target = Affine{}) {
        list.Clear();
        DrawSkeleton(list, *skeleton, target, skeleton_test::ReferenceView());
        list.Sort();
        backend.BeginFrame();
        list.Draw(backend);
        return backend.sprites;
    }
    skeleton_test::FakeSprites sprites;
    skeleton_test::RecordingBackend backend;
    DrawList list;
    std::unique_ptr<SkeletonData> data;
    std::unique_ptr<Skeleton> skeleton;
};

TEST_F(DrawTest, SpritesArePlacedByBoneTimesAttachment) {
    const auto& d = Draw();
    ASSERT_EQ(d.size(), 2u);
    // back: bone at (1, 2) pointing up, offset 0.5 along it → centre (1, 2.5) → pixel (460, 390).
    EXPECT_NEAR(d[0].x + d[0].w / 2, 460, 1e-3);
    EXPECT_NEAR(d[0].y + d[0].h / 2, 390, 1e-3);
    EXPECT_NEAR(d[0].w, 100, 1e-3);
    EXPECT_NEAR(d[0].angle, -90, 1e-3) << "counter-clockwise bones are clockwise output angles";
    EXPECT_EQ(d[0].blend, BlendMode::Alpha);
    // front: at the origin, stretched to its authored 2 × 0.5 units.
    EXPECT_NEAR(d[1].w, 200, 1e-3);
    EXPECT_NEAR(d[1].h, 50, 1e-3);
    EXPECT_EQ(d[1].blend, BlendMode::Additive);

    // The target affine (an object's transform) applies on top: move 1 unit right, scale 2.
    Affine target;
    target.cx = {2, 0, 0};
    target.cy = {0, 2, 0};
    target.t = {1, 0, 0};
    const auto& moved = Draw(target);
    // The centre (1, 2.5) is scaled first and moved second: 2 × 1 + 1 = 3 and 2 × 2.5 = 5, so the
    // move itself is not doubled.
    EXPECT_NEAR(moved[0].x + moved[0].w / 2, 360 + 300, 1e-3);
    EXPECT_NEAR(moved[0].y + moved[0].h / 2, 640 - 500, 1e-3);
    EXPECT_NEAR(moved[0].w, 200, 1e-3);
}

TEST_F(DrawTest, ColourIsTintTimesSlotTimesAttachment) {
    AnimationState state(*data);
    state.SetAnimation(0, "fade", false);
    state.Update(0.5f);
    state.Apply(*skeleton);
    skeleton->color = Color(1, 0.5f, 0.5f, 1);  // the boss's hit flash
    const auto& d = Draw();
    ASSERT_EQ(d.size(), 2u);
    // Halfway from (1, 0, 0, 1) to (0, 0, 1, 0) is (0.5, 0, 0.5, 0.5). The tint leaves red alone
    // and halves blue to 0.25; on the white front sprite it halves green.
    EXPECT_NEAR(d[0].color.r, 0.5f, 1e-4) << "slot colour halfway red → blue, times tint";
    EXPECT_NEAR(d[0].color.b, 0.25f, 1e-4);
    EXPECT_NEAR(d[0].color.a, 0.5f, 1e-4);
    EXPECT_NEAR(d[1].color.g, 0.5f, 1e-4);
    EXPECT_NEAR(d[1].color.a, 128 / 255.0f, 1e-4) << "attachment alpha";

    // Reaches 1 s, where back's alpha is 0, so only front is left to draw.
    state.Update(0.5f);
    state.Apply(*skeleton);
    EXPECT_EQ(Draw().size(), 1u) << "a slot faded to alpha 0 draws nothing";
}

TEST_F(DrawTest, DrawOrderTimelineReordersSlots) {
    // The blend mode tells the slots apart: back is Alpha, front is Additive.
    EXPECT_EQ(Draw()[0].blend, BlendMode::Alpha) << "back first in the setup order";
    AnimationState state(*data);
    state.SetAnimation(0, "swap", false);
    // No Update is needed: the key is at time 0, and Apply shows it at once.
    state.Apply(*skeleton);
    const auto& d = Draw();
    ASSERT_EQ(d.size(), 2u);
    EXPECT_EQ(d[0].blend, BlendMode::Additive) << "front is drawn first now";
    skeleton->SetSlotsToSetupPose();
    EXPECT_EQ(Draw()[0].blend, BlendMode::Alpha);
}

TEST_F(DrawTest, ScreenSpaceViewMapsPixelsFromTheGameViewsBottomLeft) {
    IntRect gameView{100, 50, 360, 640};  // a letterboxed view inside a larger output
    // One screen unit is one output pixel, and y is turned over: screen y 0 maps to 50 + 640 = 690
    // and y 640 to 50.
    WorldToScreen v = ScreenSpaceView(gameView);
    EXPECT_FLOAT_EQ(v.ToX(0), 100);
    EXPECT_FLOAT_EQ(v.ToY(0), 690) << "screen y 0 is the bottom edge of the game view";
    EXPECT_FLOAT_EQ(v.ToY(640), 50);
    // A UI element at screen (180, 320), one skeleton unit = 50 pixels.
    Affine ui;
    ui.cx = {50, 0, 0};
    ui.cy = {0, 50, 0};
    ui.t = {180, 320, 0};
    list.Clear();
    DrawSkeleton(list, *skeleton, ui, v);
    list.Sort();
    backend.BeginFrame();
    list.Draw(backend);
    ASSERT_EQ(backend.sprites.size(), 2u);
    const SpriteDraw& front = backend.sprites[1];
    // front sits at the skeleton's origin, so its centre is the element's point moved into the
    // view: 100 + 180 = 280 and 690 - 320 = 370. Its width is 2 units × 50 = 100 pixels.
    EXPECT_NEAR(front.x + front.w / 2, 100 + 180, 1e-3);
    EXPECT_NEAR(front.y + front.h / 2, 690 - 320, 1e-3);
    EXPECT_NEAR(front.w, 100, 1e-3);
}
