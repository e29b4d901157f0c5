// StarEffect: the star of a newly earned mission. Made by the template registry
// (TemplateController::StartStarEffect) under the dialog layer, it hides the star it
// stands for, pops out near the middle of the screen, then grows to the target's size
// and flies onto it, spinning once, with the star sound on arrival; when the spin ends
// the target shows again and the effect destroys itself.
//
// What must stay true: the target is hidden for delay + POP_TIME + SPIN_TIME seconds of
// game time and then gets back the visibility it had; a target that went away meanwhile
// is left alone, and the effect still goes.
#pragma once

#include "engine/core/Object.h"
#include "game/app/BaseController.h"

namespace engine {
class Image;
class RectTransform;
}  // namespace engine

namespace game {

class StarEffect : public BaseController {
public:
    /// The flying star (its own image by default).
    engine::Ref<engine::Image> ImageStar;

    /// Starts the flight onto `target` after `delay` seconds.
    void Play(engine::RectTransform* target, float delay);

    /// Seconds the pop-out and the whole spin last.
    static constexpr float POP_TIME = 0.2f;
    static constexpr float SPIN_TIME = 1.2f;

private:
    engine::Ref<engine::RectTransform> _target;
    bool _targetWasVisible = false;
};

}  // namespace game
