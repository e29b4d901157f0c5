// Tweens of interface values: fades of images, texts and canvas groups, colours,
// fill amounts, anchored positions and size deltas, on the engine's tween module.
// Each tween targets the component it animates, so it dies with it, and
// Kill(target) finds it:
//
//   DOFade(group, 0.0f, 0.25f).SetEase(Ease::OutQuad).OnComplete([=] { panel->SetActive(false); });
//   DOAnchorPosY(card, 40.0f, 0.3f).SetEase(Ease::OutBack);
//
// What must stay true: factories go through the setters that keep the element
// consistent (a moved rectangle lays out again at once), and return an empty
// handle, doing nothing, for a null target (Tweens::To reports a missing manager).
#pragma once

#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace engine {

/// Fades a graphic (Image, Text) to `endAlpha`.
inline Tween DOFade(Graphic* graphic, float endAlpha, float duration) {
    if (!graphic) return {};
    return Tweens::To(
        graphic, [graphic] { return graphic->alpha(); }, [graphic](float a) { graphic->SetAlpha(a); }, endAlpha,
        duration);
}

/// Fades a canvas group (and so its whole subtree) to `endAlpha`.
inline Tween DOFade(CanvasGroup* group, float endAlpha, float duration) {
    if (!group) return {};
    return Tweens::To(
        group, [group] { return group->alpha; }, [group](float a) { group->SetAlpha(a); }, endAlpha, duration);
}

/// Tweens a graphic's colour, alpha included.
inline Tween DOColor(Graphic* graphic, Color end, float duration) {
    if (!graphic) return {};
    return Tweens::To(
        graphic, [graphic] { return graphic->color; }, [graphic](Color c) { graphic->SetColor(c); }, end, duration);
}

/// Tweens a filled image's fill amount (kept within 0..1).
inline Tween DOFillAmount(Image* image, float end, float duration) {
    if (!image) return {};
    return Tweens::To(
        image, [image] { return image->fillAmount; }, [image](float v) { image->SetFillAmount(v); }, end, duration);
}

/// Moves a rectangle's anchored position.
inline Tween DOAnchorPos(RectTransform* rect, Vector2 end, float duration) {
    if (!rect) return {};
    return Tweens::To(
        rect, [rect] { return rect->anchoredPosition; }, [rect](Vector2 p) { rect->SetAnchoredPosition(p); }, end,
        duration);
}

/// Moves a rectangle's anchored position along x only.
inline Tween DOAnchorPosX(RectTransform* rect, float endX, float duration) {
    if (!rect) return {};
    return Tweens::To(
        rect, [rect] { return rect->anchoredPosition.x; },
        [rect](float x) {
            rect->SetAnchoredPosition({x, rect->anchoredPosition.y});
        },
        endX, duration);
}

/// Moves a rectangle's anchored position along y only.
inline Tween DOAnchorPosY(RectTransform* rect, float endY, float duration) {
    if (!rect) return {};
    return Tweens::To(
        rect, [rect] { return rect->anchoredPosition.y; },
        [rect](float y) {
            rect->SetAnchoredPosition({rect->anchoredPosition.x, y});
        },
        endY, duration);
}

/// Tweens a rectangle's size delta (its size, with fixed anchors).
inline Tween DOSizeDelta(RectTransform* rect, Vector2 end, float duration) {
    if (!rect) return {};
    return Tweens::To(
        rect, [rect] { return rect->sizeDelta; }, [rect](Vector2 s) { rect->SetSizeDelta(s); }, end, duration);
}

}  // namespace engine
