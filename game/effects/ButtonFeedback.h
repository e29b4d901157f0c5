// ButtonFeedback: the ripple (EffectButton) that a pressed button sends out over itself,
// besides the press-in every Button does and the click sound every button of the game
// makes (engine::Button::onAnyPress, set at boot). Put it on a button's object; it
// listens to that button's clicks, so the ripple comes with every click whoever wired
// the action, and keys that press the button get it too.
//
// What must stay true: one click, one ripple; the ripple is a child of the button,
// drawn over it, ignores the pointer and goes away by itself.
#pragma once

#include "game/app/BaseController.h"

namespace game {

class ButtonFeedback : public BaseController {
public:
    /// Listens to the Button on the same object.
    void Awake() override;
    /// The ripple, as a click gives it.
    void Play();
};

}  // namespace game
