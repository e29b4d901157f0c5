// The shared operations of the controller base: counters that tween on a text in
// real time, images made from resources, the recorded parent, and animations, skins
// and skeleton data set on both skeleton views (world and interface).
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/core/Time.h"
#include "engine/render/Sprite.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/skeleton/SkeletonGraphic.h"
#include "engine/skeleton/SkeletonJson.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/app/BaseController.h"
#include "support/GameResources.h"

using game::BaseController;

namespace {

class BaseControllerTest : public ::testing::Test {
protected:
    BaseControllerTest() : engine(test_support::GameResources()) {}
    void SetUp() override {
        canvas = engine::GameObject::Create("Canvas");
        canvas->AddComponent<engine::Canvas>();
    }
    // The time scale is static and would stay at 0 for the tests that follow the frozen counter
    // test.
    void TearDown() override { engine::Time::timeScale = 1.0f; }
    engine::Text* NewText() {
        return engine::GameObject::Create("Counter", canvas->transform())->AddComponent<engine::Text>();
    }
    void Seconds(float s) { engine.StepFrames(static_cast<int>(s * 60.0f + 0.5f)); }

    engine::Engine engine;
    engine::GameObject* canvas = nullptr;
};

}  // namespace

TEST_F(BaseControllerTest, CountersTweenOnRealTimeAfterTheirDelay) {
    engine::Text* time = NewText();
    engine::Text* number = NewText();
    time->SetText("--");
    number->SetText("--");
    engine::Time::timeScale = 0.0f;  // counters move while the game is frozen
    // Both counters wait 0.5 s and then run for 1 s, so they finish 1.5 s after this point. The
    // waits below add up to 0.4 s, 1.0 s and 1.6 s: before the start, at the middle and past the
    // end.
    BaseController::TweenTime(0, 90, time, 1.0f, 0.5f);
    BaseController::TweenNumber(10, 250, number, 1.0f, " COINS", 0.5f);

    Seconds(0.4f);
    EXPECT_EQ(time->text, "--") << "nothing during the delay";
    Seconds(0.6f);  // half way
    // At 1.0 s the counters are 0.5 s into their run. Half of 90 seconds is 45, and the number
    // stands at 10 + 240 × 0.5 = 130.
    EXPECT_EQ(time->text, "00:45");
    EXPECT_EQ(number->text, "130 COINS") << "linear, the suffix right after the number";
    Seconds(0.6f);
    EXPECT_EQ(time->text, "01:30");
    EXPECT_EQ(number->text, "250 COINS");
}

TEST_F(BaseControllerTest, ACounterDiesWithItsText) {
    engine::Text* text = NewText();
    engine::Tween t = BaseController::TweenNumber(0, 100, text, 1.0f, "", 0.0f);
    // Stops a fifth of the way through the one-second tween, so the text is destroyed while the
    // counter still has values to write. The second wait gives the tween frames in which to notice
    // that its target is gone; 0.4 s in all is too short for it to have ended normally.
    Seconds(0.2f);
    engine::Destroy(text->gameObject());
    Seconds(0.2f);
    EXPECT_FALSE(t.IsActive());
}

TEST_F(BaseControllerTest, CreateImageGivesANativeSizeUnitScaleImageUnderTheParent) {
    auto* owner = engine::GameObject::Create("Owner", canvas->transform())->AddComponent<BaseController>();
    auto* parent = engine::GameObject::Create("Parent", canvas->transform())->AddComponent<engine::RectTransform>();
    // The parent is scaled and moved on purpose. Under a plain parent, local and world values
    // would agree, and the checks for scale 1 and position 0 couldn't tell a local placement from
    // one that kept the world transform.
    parent->SetLocalScale({2, 2, 1});
    parent->SetPosition({100, 100, 0});

    engine::Image* image = owner->CreateImage("art/ui/icon_coin", parent);
    ASSERT_NE(image, nullptr);
    ASSERT_NE(image->sprite, nullptr);
    EXPECT_EQ(image->transform()->parent(), parent);
    EXPECT_EQ(image->rectTransform()->sizeDelta, image->sprite->nativeSize());
    EXPECT_EQ(image->transform()->localScale(), engine::Vector3(1, 1, 1));
    EXPECT_EQ(image->transform()->localPosition(), engine::Vector3(0, 0, 0)) << "placed locally, not kept in the world";

    const engine::Sprite* sprite = image->sprite;
    // The overload that takes a sprite must give the same result as the one that takes a resource
    // path, so the sprite already loaded is reused and compared by address.
    engine::Image* again = owner->CreateImage(sprite, parent);
    EXPECT_EQ(again->sprite, sprite);
    EXPECT_EQ(again->rectTransform()->sizeDelta, sprite->nativeSize());
}

TEST_F(BaseControllerTest, ResetParrentReturnsTheObjectToItsFirstParent) {
    engine::GameObject* home = engine::GameObject::Create("Home");
    engine::GameObject* away = engine::GameObject::Create("Away");
    away->transform()->SetPosition({5, 0, 0});
    auto* item = engine::GameObject::Create("Item", home->transform())->AddComponent<BaseController>();
    auto* loose = engine::GameObject::Create("Loose")->AddComponent<BaseController>();
    // This frame has to come before any reparenting: the parent is recorded in Start, so moving
    // the item earlier would record the wrong one.
    engine.StepFrames(1);  // Start records the parents
    EXPECT_EQ(item->CurrentParrent.get(), home->transform());

    // Passing false keeps the local values. With the new parent at x = 5 and a local x of 1, the
    // item stands at world x = 6, and it must still be there after returning to a parent at the
    // origin.
    item->transform()->SetParent(away->transform(), false);
    item->transform()->SetLocalPosition({1, 0, 0});
    item->ResetParrent();
    EXPECT_EQ(item->transform()->parent(), home->transform());
    EXPECT_FLOAT_EQ(item->transform()->position().x, 6.0f) << "world position kept";

    loose->transform()->SetParent(away->transform(), true);
    loose->ResetParrent();
    EXPECT_EQ(loose->transform()->parent(), away->transform()) << "nothing was recorded for a root object";
}

// -- Skeleton views -------------------------------------------------------------------

namespace {

// One bone, one slot whose attachment differs by skin, an animation that turns the
// bone and tints the slot.
constexpr const char* SKELETON = R"({
  "bones": [{"name": "root"}, {"name": "arm", "parent": "root"}],
  "slots": [{"name": "body", "bone": "arm", "attachment": "body"}],
  "skins": {
    "default": {},
    "lv1": {"body": {"body": {"sprite": "Sprites/test/body_lv1"}}},
    "lv2": {"body": {"body": {"sprite": "Sprites/test/body_lv2"}}}
  },
  "animations": {
    "fly": {"duration": 1, "timelines": [
      {"bone": "arm", "property": "rotation", "keys": [{"time": 0, "value": 30}, {"time": 1, "value": 30}]},
      {"slot": "body", "property": "color", "keys": [{"time": 0, "value": "#ff0000"}, {"time": 1, "value": "#ff0000"}]}]},
    "left": {"duration": 0.5, "timelines": []}
  }
})";

// Problems found by the parser become test failures here, so a mistake in the JSON shows up with
// its message and not as an odd result later. The caller owns the data and has to keep it alive
// while a view uses it.
std::unique_ptr<engine::SkeletonData> Data(const char* name) {
    std::vector<engine::SkeletonProblem> problems;
    auto data = engine::ParseSkeletonData(SKELETON, name, {}, problems);
    for (const auto& p : problems) ADD_FAILURE() << p.Message();
    return data;
}

/// The same checks for both views: V is SkeletonAnimation or SkeletonGraphic.
template <class V>
class SkeletonViewTest : public BaseControllerTest {
protected:
    // The base set-up runs first because the view is placed under the canvas it creates. The data
    // and the initial skin are assigned before Initialize, which builds the skeleton from them;
    // set afterwards, the skin would not be part of that build.
    void SetUp() override {
        BaseControllerTest::SetUp();
        first = Data("first");
        second = Data("second");
        view = engine::GameObject::Create("View", canvas->transform())->AddComponent<V>();
        view->skeletonData = first.get();
        view->initialSkinName = "lv1";
        view->Initialize(true);
        ASSERT_TRUE(view->valid());
    }
    // Identifies the visible skin by the sprite path of the body slot's attachment, since lv1 and
    // lv2 differ in nothing else. A slot with no attachment gives an empty text, so the comparison
    // fails instead of following a null pointer.
    std::string Shown() const {
        const auto* a = view->skeleton()->FindSlot("body")->attachment();
        return a ? a->spritePath : std::string();
    }
    float ArmRotation() const { return view->skeleton()->FindBone("arm")->rotation; }
    engine::Color Tint() const { return view->skeleton()->FindSlot("body")->color; }
    std::unique_ptr<engine::SkeletonData> first, second;
    V* view = nullptr;
};

using Views = ::testing::Types<engine::SkeletonAnimation, engine::SkeletonGraphic>;
// Each typed test below runs once per view type. The fixture is a template, so its members have to
// be reached through this-> inside those tests.
TYPED_TEST_SUITE(SkeletonViewTest, Views);

}  // namespace

TYPED_TEST(SkeletonViewTest, SetAnimPlaysOnTrackZeroOrClearsEverything) {
    BaseController::SetAnim(this->view, "fly", true);
    engine::TrackEntry* entry = this->view->state()->GetCurrent(0);
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->animation().name(), "fly");
    EXPECT_TRUE(entry->loop);

    // A second track is filled first; otherwise clearing track 0 alone would look the same as
    // clearing them all.
    this->view->state()->SetAnimation(1, "left", true);
    BaseController::SetAnim(this->view, "no_such_animation", true);
    EXPECT_EQ(this->view->state()->GetCurrent(0), nullptr);
    EXPECT_EQ(this->view->state()->GetCurrent(1), nullptr) << "every track is cleared";

    // The cast gives the null pointer the view's type, so the call goes to the same function as
    // the calls above.
    BaseController::SetAnim(static_cast<TypeParam*>(nullptr), "fly", true);  // no view: nothing happens
}

TYPED_TEST(SkeletonViewTest, ASkinChangeShowsTheNewSkinInTheAnimatedPose) {
    BaseController::SetAnim(this->view, "fly", true);
    // Poses the skeleton directly, without stepping a frame, so the starting state is fixed before
    // the skin changes.
    this->view->state()->Apply(*this->view->skeleton());
    ASSERT_EQ(this->Shown(), "Sprites/test/body_lv1");

    BaseController::SetSkeletionSkin(this->view, "lv2");
    EXPECT_EQ(this->Shown(), "Sprites/test/body_lv2");
    // No frame is stepped after the skin change, so the animated pose must come from the call
    // itself. Both keys of the rotation hold 30, and both colour keys hold red, so the result is
    // the same at whatever time the animation stands.
    EXPECT_FLOAT_EQ(this->ArmRotation(), 30.0f);
    EXPECT_EQ(this->Tint(), engine::Color::red) << "the slots reset to the setup pose, then the animation again";
    EXPECT_TRUE(this->view->isActiveAndEnabled());

    BaseController::SetSkeletionSkin(this->view, "no_such_skin");
    EXPECT_EQ(this->Shown(), "Sprites/test/body_lv2") << "an unknown skin changes nothing";
}

TYPED_TEST(SkeletonViewTest, NewSkeletonDataRebuildsTheView) {
    BaseController::SetSkeletonDataAsset(this->view, this->second.get());
    ASSERT_TRUE(this->view->valid());
    // Both data objects are parsed from the same text and look alike, so the address is what tells
    // that the view changed over. The skin check that follows works because initialSkinName is
    // still lv1.
    EXPECT_EQ(&this->view->skeleton()->data(), this->second.get());
    EXPECT_EQ(this->Shown(), "Sprites/test/body_lv1") << "built with its initial skin";
    EXPECT_TRUE(this->view->isActiveAndEnabled());

    // The same data again: rebuilt all the same (the world view overwrites, the
    // interface view is cleared first), so what was changed on the old one is gone.
    this->view->skeleton()->color = engine::Color::red;
    BaseController::SetSkeletonDataAsset(this->view, this->second.get());
    EXPECT_EQ(this->view->skeleton()->color, engine::Color::white);
}
