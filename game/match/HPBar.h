// HPBar: the small floating health bar over a damaged combatant or part. Setting a
// percentage narrows the bar's picture to that share of its full width and shows the
// bar; it hides itself SHOW_TIME seconds (game time) after the earliest update whose
// timer is still running (each update starts its own timer; hiding the bar stops them
// all).
//
// What must stay true: the full width is the picture's width when the bar is created;
// the share is kept within 0 to 100 %, so the picture never flips or outgrows the
// frame; the height is never touched; a bar without a picture only shows and hides.
#pragma once

#include "engine/core/Object.h"
#include "engine/routine/Routine.h"
#include "game/app/BaseController.h"

namespace engine {
class SpriteRenderer;
}

namespace game {

class HPBar : public BaseController {
public:
    /// Seconds the bar stays shown after an update.
    static constexpr float SHOW_TIME = 2.0f;

    /// Full width (the picture's x scale), read when the bar is created.
    float _maxW = 1.0f;
    /// The bar's picture, narrowed by SetPercent; the first one below the bar when not authored.
    engine::Ref<engine::SpriteRenderer> SpriteView;

    /// Finds the picture and its full width.
    void Awake() override;
    /// Width = _maxW × percent / 100; shows the bar and starts its hiding timer.
    void SetPercent(float percent);

private:
    engine::Routine HideLater();
};

}  // namespace game
