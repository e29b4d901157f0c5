// EffectButton: the ripple of a pressed button. StartEff takes the size of a reference
// rectangle (the pressed button, or this effect's own image), turns the effect's image
// into a transparent white copy of it that is GROW_START larger, and grows it by
// GROW_BY more over GROW_TIME while it flashes in over FLASH_IN and out over FLASH_OUT;
// when the growth ends the effect object destroys itself.
//
// What must stay true: one StartEff makes one ripple that always goes away on its own
// (the whole burst runs on unscaled time, so a button of a frozen game ripples too).
#pragma once

#include "engine/core/Object.h"
#include "engine/math/Vector.h"
#include "game/app/BaseController.h"

namespace engine {
class Image;
class RectTransform;
}  // namespace engine

namespace game {

class EffectButton : public BaseController {
public:
    /// The ripple's image (its own, looked up when created).
    engine::Ref<engine::Image> Image;

    void Awake() override;
    /// Starts the burst over `parent` (null: its own image's rectangle).
    void StartEff(engine::RectTransform* parent);

    static constexpr engine::Vector2 GROW_START{10, 10};
    static constexpr engine::Vector2 GROW_BY{70, 70};
    static constexpr float GROW_TIME = 0.5f;
    static constexpr float FLASH_IN = 0.1f;
    static constexpr float FLASH_OUT = 0.4f;
};

}  // namespace game
