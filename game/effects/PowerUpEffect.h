// PowerUpEffect: the flash of an upgrade. Made by the template registry
// (TemplateController::StartPowupEffect) under the dialog layer at the upgraded item,
// it starts RAISE above it, rises RISE over RISE_TIME while it flashes to HOLD_ALPHA
// over FADE_TIME, holds HOLD_TIME, fades out over FADE_TIME and destroys itself.
//
// What must stay true: it goes away on its own, RISE_TIME after it starts.
#pragma once

#include "engine/core/Object.h"
#include "game/app/BaseController.h"

namespace engine {
class Image;
}

namespace game {

class PowerUpEffect : public BaseController {
public:
    engine::Ref<engine::Image> Image;

    void Start() override;

    /// Canvas units above the target where it appears (half a world unit).
    static constexpr float RAISE = 50.0f;
    /// Local units it rises.
    static constexpr float RISE = 50.0f;
    static constexpr float RISE_TIME = 0.5f;
    static constexpr float FADE_TIME = 0.1f;
    static constexpr float HOLD_TIME = 0.3f;
    static constexpr float HOLD_ALPHA = 0.5f;
};

}  // namespace game
