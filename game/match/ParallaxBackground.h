// ParallaxBackground: the root of a background template. Its three layers shift
// sideways against the player's ship — the nearer the layer, the more — and it names
// the colour of the HUD's bars above and below the play field for this background.
//
// What must stay true: layers keep their y and z; a missing layer or a missing ship is
// skipped, never an error.
#pragma once

#include "engine/core/Object.h"
#include "engine/math/Color.h"
#include "engine/math/Vector.h"
#include "game/app/BaseController.h"

namespace engine {
class Transform;
}

namespace game {

class MainFighter;

class ParallaxBackground : public BaseController {
public:
    /// The ship the layers shift against, looked up when the background first runs.
    engine::Ref<engine::Transform> _mainFighter;
    /// Interpolation factor per frame towards each layer's target.
    float _smooth = 0.3f;
    /// The far, middle and near layers (each optional).
    engine::Ref<engine::Transform> Land;
    engine::Ref<engine::Transform> Cloud1;
    engine::Ref<engine::Transform> Cloud2;
    /// The visible world size when the background first ran.
    engine::Vector2 _screenSize{};
    /// Colour of the HUD's top and bottom bars.
    engine::Color BorderColor = engine::Color::black;

    /// Looks up the ship and the visible size.
    void Start() override;
    /// Moves each layer's x towards −(ship x) / 20, / 15 and / 10.
    void Update() override;

    /// Returns x unchanged.
    static float Clamp(float x) { return x; }
};

}  // namespace game
