// HitAreaDot: the ship's true hit area, drawn on request. While the comfort setting
// ShowHitArea is on, a bright dot with a dark ring covers exactly the extent of the ship's
// own collider (the hull shots must touch to hurt), drawn above the ship; while it is off
// nothing is drawn. Its look is fitted to the collider when it first runs.
//
// What must stay true: the dot is only drawn — it adds no collider and changes nothing the
// match computes — and its size is the collider's, not the picture's.
#pragma once

#include "engine/core/Object.h"
#include "game/app/BaseController.h"

namespace engine {
class SpriteRenderer;
}

namespace game {

class HitAreaDot : public BaseController {
public:
    /// Draw order above the ship's pictures.
    static constexpr int SORTING_ORDER = 200;

    void Start() override;
    void LateUpdate() override;
    /// The dot, or null before the first frame or when the ship has no collider.
    engine::SpriteRenderer* Dot() const;

private:
    engine::Ref<engine::SpriteRenderer> _dot;
};

}  // namespace game
