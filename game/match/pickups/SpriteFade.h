// SpriteFade: the alpha tween of a world sprite, which the tweening facility offers
// for interface graphics only. Pickups fade out when collected and the magnet rings
// fade in and out with it.
//
// What must stay true: the tween targets the renderer, so it dies with it; a null
// renderer gives an empty handle and does nothing.
#pragma once

#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tweens.h"

namespace game {

/// Fades `view`'s colour alpha to `endAlpha` over `duration` seconds.
inline engine::Tween DOFade(engine::SpriteRenderer* view, float endAlpha, float duration) {
    if (!view) return {};
    return engine::Tweens::To(
        view, [view] { return view->color.a; }, [view](float a) { view->color.a = a; }, endAlpha, duration);
}

}  // namespace game
