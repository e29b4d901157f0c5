// HighLightButton: draws the eye to a button. Every cycle it waits CYCLE_WAIT, then at
// once its icon bounces to ICON_SCALE and back (ICON_TIME each way, out-bounce) while
// the whole object swells to SELF_SCALE and back (SELF_TIME each way); the next cycle
// starts when the object is back to its size (CYCLE_WAIT + 2 × SELF_TIME).
//
// What must stay true: the object and the icon always come back to their own scale.
#pragma once

#include "engine/core/Object.h"
#include "game/app/BaseController.h"

namespace engine {
class Image;
}

namespace game {

class HighLightButton : public BaseController {
public:
    engine::Ref<engine::Image> ImageIcon;

    void Start() override;

    static constexpr float CYCLE_WAIT = 1.0f;
    static constexpr float ICON_SCALE = 1.15f;
    static constexpr float ICON_TIME = 0.35f;
    static constexpr float SELF_SCALE = 1.1f;
    static constexpr float SELF_TIME = 0.25f;

private:
    void Cycle();
};

}  // namespace game
