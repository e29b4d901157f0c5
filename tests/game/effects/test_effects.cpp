// The self-animating widgets as authored objects use them: the flip-book's timing, the
// mission star that hides its target for exactly its flight, the timed removal that a
// re-enable restarts, the ripple, the sparkles, the upgrade flash, the turners, and the
// loop of way points — each driven by the real frame and tween loop.
#include <cmath>
#include <vector>

#include "MenuEffectsFixture.h"
#include "engine/assets/Templates.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/app/GameController.h"
#include "game/app/TemplateController.h"
#include "game/dialogs/DialogManager.h"
#include "game/effects/EffectButton.h"
#include "game/effects/PowerUpEffect.h"
#include "game/effects/RandomRotate.h"
#include "game/effects/RotateFollowTarget.h"
#include "game/effects/RoundImageEffect.h"
#include "game/effects/SparkleEffect.h"
#include "game/effects/SpriteSheetEff.h"
#include "game/effects/StarEffect.h"
#include "game/effects/VisualEffect.h"
#include "game/effects/YoyoScaleObject.h"

namespace {

using Effects = test_support::MenuEffectsFixture;

TEST_F(Effects, ASpriteSheetShowsEachSpriteForItsTimeAndWrapsToTheFirst) {
    const engine::Sprite a{}, b{}, c{};
    struct Case {
        bool onImage;
    };
    for (const Case& k : {Case{true}, Case{false}}) {
        SCOPED_TRACE(k.onImage ? "image" : "sprite renderer");
        engine::GameObject* object = engine::GameObject::Create("Sheet", canvas->transform());
        auto* sheet = object->AddComponent<game::SpriteSheetEff>();
        engine::Image* image = nullptr;
        engine::SpriteRenderer* view = nullptr;
        if (k.onImage) {
            image = object->AddComponent<engine::Image>();
            sheet->Image = image;
        } else {
            view = object->AddComponent<engine::SpriteRenderer>();
            sheet->SpriteView = view;
        }
        sheet->Sprites = {&a, &b, &c};
        sheet->Speed = 0.1f;
        const auto shown = [&] { return image ? image->sprite : view->sprite; };
        // At 60 frames a second, 0.1 s is six frames: b after frame 6, c after 12, a again after 18.
        std::vector<const engine::Sprite*> seen;
        for (int frame = 1; frame <= 24; ++frame) {
            Frame();
            seen.push_back(shown());
        }
        for (int frame = 1; frame <= 24; ++frame) {
            const engine::Sprite* want = frame < 6 ? nullptr : (frame < 12 ? &b : (frame < 18 ? &c : &a));
            if (frame >= 24) want = &b;
            EXPECT_EQ(seen[static_cast<size_t>(frame - 1)], want) << "frame " << frame;
        }
        engine::Destroy(object);
    }
}

TEST_F(Effects, TheMissionStarHidesItsTargetForItsFlightThenShowsItAgain) {
    Services();
    struct Case {
        float delay;
        bool visible;
    };
    for (const Case& c : {Case{0.4f, true}, Case{0.0f, true}, Case{0.4f, false}}) {
        SCOPED_TRACE(c.delay);
        engine::RectTransform* target = Ui("Star", {60, 60});
        target->SetAnchoredPosition({120, 300});
        target->gameObject()->SetActive(c.visible);
        engine::GameObject* effect = registry->StartStarEffect(target, c.delay);
        ASSERT_NE(effect, nullptr);
        EXPECT_EQ(effect->transform()->parent(), dialogs->ParentDialog.get()) << "above the dialogs";
        const engine::Ref<engine::GameObject> flying(effect);
        const float hidden = c.delay + game::StarEffect::POP_TIME + game::StarEffect::SPIN_TIME;
        Seconds(hidden - 0.05f);
        EXPECT_FALSE(target->gameObject()->activeSelf()) << "hidden while the star flies";
        Seconds(0.1f);
        EXPECT_EQ(target->gameObject()->activeSelf(), c.visible) << "its own visibility back";
        Frame();
        EXPECT_FALSE(flying.IsAlive()) << "the effect is gone";
    }
}

TEST_F(Effects, ATimedEffectReenabledStartsANewCountdown) {
    engine::GameObject* object = engine::GameObject::Create("Flash", canvas->transform());
    auto* effect = object->AddComponent<game::VisualEffect>();
    effect->DestructionTime = 1.0f;
    const engine::Ref<engine::GameObject> ref(object);
    Seconds(0.7f);
    object->SetActive(false);
    Seconds(1.0f);
    ASSERT_TRUE(ref.IsAlive()) << "a disabled effect is not removed by its old count";
    object->SetActive(true);
    Seconds(0.7f);
    EXPECT_TRUE(ref.IsAlive()) << "the count started again: 0.7 s of a fresh 1 s";
    Seconds(0.4f);
    EXPECT_FALSE(ref.IsAlive());
}

TEST_F(Effects, TheRippleGrowsFadesAndGoesByItself) {
    engine::RectTransform* button = Ui("Button", {200, 80});
    engine::RectTransform* rt = Ui("Ripple");
    auto* image = rt->gameObject()->AddComponent<engine::Image>();
    auto* ripple = rt->gameObject()->AddComponent<game::EffectButton>();
    ripple->StartEff(button);
    const engine::Ref<engine::GameObject> ref(rt->gameObject());
    EXPECT_EQ(rt->sizeDelta.x, 210.0f);
    EXPECT_EQ(rt->sizeDelta.y, 90.0f);
    EXPECT_FLOAT_EQ(image->alpha(), 0.0f);
    Seconds(0.1f);
    EXPECT_NEAR(image->alpha(), 1.0f, 0.05f) << "flashed in";
    Seconds(0.3f);
    EXPECT_GT(rt->sizeDelta.x, 250.0f);
    Seconds(0.15f);
    EXPECT_FALSE(ref.IsAlive()) << "gone when the growth ends";
}

TEST_F(Effects, SparklesStayInsideTheirRectangleAndNeverTakeATap) {
    engine::Random::InitState(3);
    engine::RectTransform* area = Ui("Area", {300, 200});
    auto* sparkles = area->gameObject()->AddComponent<game::SparkleEffect>();
    sparkles->NumSparkle = 4;
    Frame();
    ASSERT_EQ(sparkles->Sparkles().size(), 4u);
    const engine::Rect r = area->rect();
    float peak = 0.0f;
    for (int frame = 0; frame < 300; ++frame) {
        Frame();
        for (const auto& s : sparkles->Sparkles()) {
            const engine::Vector3 p = s->rectTransform()->localPosition();
            EXPECT_TRUE(p.x >= r.x && p.x <= r.x + r.width && p.y >= r.y && p.y <= r.y + r.height);
            EXPECT_LE(s->alpha(), game::SparkleEffect::PEAK_ALPHA + 1e-4f);
            EXPECT_LE(s->rectTransform()->localScale().x, sparkles->MaxSizeSparkle + 1e-4f);
            EXPECT_FALSE(s->raycastTarget);
            peak = std::max(peak, s->alpha());
        }
    }
    EXPECT_GT(peak, 0.3f) << "they do twinkle";
}

TEST_F(Effects, TheUpgradeFlashRisesAboveItsTargetAndGoes) {
    Services();
    engine::RectTransform* target = Ui("Upgraded");
    target->SetAnchoredPosition({-100, 50});
    Frame();  // laid out
    engine::GameObject* flash = registry->StartPowupEffect(target);
    ASSERT_NE(flash, nullptr);
    ASSERT_NE(flash->GetComponent<game::PowerUpEffect>(), nullptr);
    const engine::Ref<engine::GameObject> ref(flash);
    Frame();
    const float startY = flash->transform()->position().y;
    EXPECT_NEAR(startY, target->position().y + game::PowerUpEffect::RAISE, 4.0f) << "above the target, rising";
    Seconds(game::PowerUpEffect::RISE_TIME - 0.1f);
    EXPECT_GT(flash->transform()->position().y, startY) << "rising";
    Seconds(0.2f);
    EXPECT_FALSE(ref.IsAlive());
}

TEST_F(Effects, TurnersStayInTheirRangesAndBreathersComeBack) {
    engine::Random::InitState(11);
    engine::RectTransform* sway = Ui("Sway");
    auto* random = sway->gameObject()->AddComponent<game::RandomRotate>();
    random->From = -8.0f;
    random->To = 12.0f;
    random->Speed = 0.2f;
    engine::RectTransform* breathe = Ui("Breathe");
    auto* yoyo = breathe->gameObject()->AddComponent<game::YoyoScaleObject>();
    yoyo->ScaleTo = 1.2f;
    yoyo->TimeScale = 0.5f;
    float low = 0, high = 0, biggest = 1;
    for (int frame = 0; frame < 240; ++frame) {
        Frame();
        float z = sway->localEulerAngles().z;
        if (z > 180.0f) z -= 360.0f;
        low = std::min(low, z);
        high = std::max(high, z);
        biggest = std::max(biggest, breathe->localScale().x);
        EXPECT_FLOAT_EQ(breathe->localScale().z, 1.0f);
    }
    EXPECT_GE(low, -8.01f);
    EXPECT_LE(high, 12.01f);
    EXPECT_LT(low, -1.0f) << "it does sway both ways";
    EXPECT_GT(high, 1.0f);
    EXPECT_NEAR(biggest, 1.2f, 0.01f);
}

TEST_F(Effects, AWayPointLoopRunsAtItsSpeedAndStartsOver) {
    engine::RectTransform* root = Ui("Loop");
    std::vector<engine::Ref<engine::Transform>> points;
    for (engine::Vector3 p : {engine::Vector3{0, 0, 0}, engine::Vector3{60, 0, 0}, engine::Vector3{60, 60, 0}}) {
        engine::RectTransform* point = Ui("Point");
        point->SetParent(root, false);
        point->SetAnchoredPosition({p.x, p.y});
        points.emplace_back(point);
    }
    engine::RectTransform* mover = Ui("Mover");
    mover->SetParent(root, false);
    auto* loop = root->gameObject()->AddComponent<game::RoundImageEffect>();
    loop->GoEffect = mover;
    loop->ListPoints = points;
    loop->Speed = 120.0f;  // each leg of 60 lasts 0.5 s
    Frame();
    struct Sample {
        float after;
        engine::Vector2 at;
    };
    // Sampled mid-leg: each leg of 60 lasts 0.5 s, and after the last point the loop starts over.
    for (const Sample& s : {Sample{0.25f, {30, 0}}, Sample{0.5f, {60, 30}}, Sample{0.5f, {30, 0}}}) {
        Seconds(s.after);
        EXPECT_NEAR(mover->localPosition().x, s.at.x, 2.5f);
        EXPECT_NEAR(mover->localPosition().y, s.at.y, 2.5f);
    }
}

TEST(EffectRules, FollowersPointTheirNoseAtTheTarget) {
    struct Case {
        engine::Vector3 to;
        float angle;
    };
    for (const Case& c :
         {Case{{0, -1, 0}, 0.0f}, Case{{1, 0, 0}, 90.0f}, Case{{0, 1, 0}, 180.0f}, Case{{-1, 0, 0}, 270.0f}})
        EXPECT_NEAR(game::RotateFollowTarget::AngleTo({0, 0, 0}, c.to), c.angle, 0.01f);
}

}  // namespace
