// UIHPBar: the ship's panel on the in-play HUD — the hit-point gauge (a filled image),
// the power pips (one image per power level), the super-power timer (a filled image
// that runs down in game time) and the badge of the HP booster.
//
// What must stay true:
// - SetBoostNum shows pips 0 … n − 1 opaque and hides the rest; only a pip that was
//   hidden and becomes the last shown one blinks (three blinks that end opaque), so a
//   falling count never blinks.
// - The gauge moves on unscaled time (it follows a hit taken while frozen); the
//   super-power timer runs on game time, as super mode itself does.
#pragma once

#include <vector>

#include "engine/core/Object.h"
#include "game/app/BaseController.h"

namespace engine {
class GameObject;
class Image;
}  // namespace engine

namespace game {

class UIHPBar : public BaseController {
public:
    /// Seconds the gauge takes to reach a new value.
    static constexpr float GAUGE_SECONDS = 0.2f;
    /// A new pip blinks: this many yoyo loops of BLINK_SECONDS down to BLINK_ALPHA and back.
    static constexpr int BLINK_LOOPS = 6;
    static constexpr float BLINK_SECONDS = 0.1f;
    static constexpr float BLINK_ALPHA = 0.2f;

    /// The hit-point gauge (its fill amount is the share of hit points).
    engine::Ref<engine::Image> ImageHp;
    /// The power pips, lowest power first.
    std::vector<engine::Ref<engine::Image>> ImagePower;
    /// The super-power timer (fill amount 1 when super mode starts, 0 when it ends).
    engine::Ref<engine::Image> ImageAura;
    /// The badge of the HP booster (double hit points).
    engine::Ref<engine::GameObject> TextX2HP;

    /// Shows the HP booster's badge exactly when that booster was taken.
    void Start() override;
    /// Moves the gauge to `percent` (0 to 100) over GAUGE_SECONDS of real time.
    void SetHPPercent(float percent);
    /// Shows `num` pips (0 to the number of pips), blinking a newly shown last one.
    void SetBoostNum(int num);
    /// Fills the super-power timer and runs it down over `time` seconds of game time.
    void SetAura(float time);
};

}  // namespace game
