// ButtonFeedback: what a button does for the finger besides its own action — the click
// sound (AUDIO::EFFECT_CLICK) and a ripple (EffectButton) over the button. Put it on a
// button's object; it listens to that button's clicks, so the feedback comes with
// every click whoever wired the action, and keys that press the button get it too.
//
// What must stay true: one click, one sound and one ripple; the ripple is a child of
// the button, drawn over it, ignores the pointer and goes away by itself.
#pragma once

#include "game/app/BaseController.h"

namespace game {

class ButtonFeedback : public BaseController {
public:
    /// Listens to the Button on the same object.
    void Awake() override;
    /// The sound and the ripple, as a click gives them.
    void Play();
};

}  // namespace game
