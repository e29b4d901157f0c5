// PowupEffect: the flash over a part's picture when it is upgraded: a ring of light grows
// from GROW_FROM to GROW_TO while it fades out, in unscaled time (menus run while the
// game may be paused), then the effect removes itself.
#pragma once

#include "engine/core/Object.h"
#include "game/app/BaseController.h"

namespace game {

class PowupEffect : public BaseController {
public:
    static constexpr float GROW_FROM = 0.4f;
    static constexpr float GROW_TO = 1.6f;

    /// Seconds of the flash.
    float Duration = 0.6f;

    void Start() override;
};

}  // namespace game
