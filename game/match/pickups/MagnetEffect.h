// MagnetEffect: the visual of the magnet booster's field — three rings at scales 1, 0.75
// and 0.5 that fade in one after another (the inner one at once, the middle 0.1 s and
// the outer 0.2 s later, each over _timefade), then shrink into the ship (the outer over
// _timeScale, the others 0.1 s and 0.2 s quicker) and fade out; the whole cycle starts
// again every _timeScale + 0.5 + 2 × _timefade seconds (1.4 s) while the field is shown.
//
// What must stay true: the cycle starts afresh each time the field is shown, runs in
// game time, and poses the rings from the cycle's clock alone (no tweens, so a steady
// frame allocates nothing).
#pragma once

#include "engine/core/Object.h"
#include "game/app/BaseController.h"

namespace engine {
class SpriteRenderer;
}

namespace game {

class MagnetEffect : public BaseController {
public:
    /// The three ring pictures, outer to inner.
    engine::Ref<engine::SpriteRenderer> SpriteView1;
    engine::Ref<engine::SpriteRenderer> SpriteView2;
    engine::Ref<engine::SpriteRenderer> SpriteView3;
    /// Length of the outer ring's shrink, seconds.
    float _timeScale = 0.5f;
    /// Length of each fade, seconds.
    float _timefade = 0.2f;

    /// Starts the cycle.
    void OnEnable() override;
    /// Advances the cycle and poses the rings.
    void Update() override;

    /// Seconds from the start of one cycle to the next.
    float CycleTime() const { return _timeScale + 0.5f + 2.0f * _timefade; }
    /// Poses ring `index` (0 outer, 2 inner) for `t` seconds into the cycle.
    void PoseRing(int index, float t) const;
    /// Alpha and scale of ring `index` at `t` seconds into the cycle.
    float RingAlpha(int index, float t) const;
    float RingScale(int index, float t) const;

private:
    float _time = 0.0f;
};

}  // namespace game
