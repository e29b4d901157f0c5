// The interface tween factories. They need the tween module; while the engine is
// built with its placeholder (no engine/tween/Tweens.h) this file compiles to nothing.
#if __has_include("engine/tween/Tweens.h")

#include "UiFixture.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTweens.h"

using namespace engine;
using uitest::UiFixture;

namespace {
class UiTweenTest : public UiFixture {};
}  // namespace

// Half a second of tweening takes about 30 frames, so 15 frames are the midpoint: the image goes
// from 1 to 0.5, the group from 1 to (1 + 0.25) / 2 = 0.625. Linear easing is what makes these
// midpoints predictable. Twenty more frames run past the end.
TEST_F(UiTweenTest, FadesColoursAndFillsReachTheirEndValues) {
    Image* image = Panel("Image", nullptr, {100, 100});
    auto* group = canvasObject->AddComponent<CanvasGroup>();
    image->type = ImageType::Filled;
    DOFade(image, 0.0f, 0.5f).SetEase(Ease::Linear);
    DOFade(group, 0.25f, 0.5f).SetEase(Ease::Linear);
    DOFillAmount(image, 2.0f, 0.5f).SetEase(Ease::Linear);  // past 1: clamped by the setter
    Frames(15);
    EXPECT_NEAR(image->color.a, 0.5f, 0.05f);
    EXPECT_NEAR(group->alpha, 0.625f, 0.03f);
    Frames(20);
    EXPECT_FLOAT_EQ(image->color.a, 0.0f);
    EXPECT_FLOAT_EQ(group->alpha, 0.25f);
    EXPECT_FLOAT_EQ(image->fillAmount, 1.0f);
    DOColor(image, Color::red, 0.2f);
    Frames(20);
    EXPECT_EQ(image->color, Color::red);
}

TEST_F(UiTweenTest, RectangleTweensLayOutAsTheyGo) {
    Image* image = Panel("Card", nullptr, {100, 100});
    RectTransform* rt = image->rectTransform();
    DOAnchorPos(rt, {200, -100}, 0.3f);
    // Both tweens run at once on the same rectangle, so neither may overwrite the other's
    // property.
    DOSizeDelta(rt, {300, 50}, 0.3f);
    Frames(30);
    EXPECT_EQ(rt->anchoredPosition, (Vector2{200, -100}));
    Rect r = rt->screenRect();
    EXPECT_NEAR(r.center().x, 360 + 200, 1e-3);
    EXPECT_NEAR(r.width, 300, 1e-3);
    DOAnchorPosY(rt, 0.0f, 0.2f);
    Frames(20);
    // Tweening y alone has to keep the x of 200 left by the earlier tween.
    EXPECT_EQ(rt->anchoredPosition, (Vector2{200, 0}));
}

TEST_F(UiTweenTest, ATweenDiesWithItsElement) {
    Image* image = Panel("Doomed", nullptr, {100, 100});
    // The tween lasts a full second and only five frames run, so it can be inactive below only
    // because its target was destroyed.
    Tween t = DOFade(image, 0.0f, 1.0f);
    Frames(2);
    Destroy(image->gameObject());
    Frames(3);
    EXPECT_FALSE(t.IsActive());
    // The cast picks the Graphic overload, as a bare nullptr would also match the CanvasGroup one.
    // A null target yields an inactive tween.
    EXPECT_FALSE(DOFade(static_cast<Graphic*>(nullptr), 0.0f, 1.0f).IsActive());
}

#endif
