// LaserRenderer: a purely visual beam (a boss's sweeping ray): a line from LaserStart
// to LaserHit, LaserSize wide, its texture stretched and scrolled like every beam. It
// deals no damage; whatever moves its end points aims it.
#pragma once

#include "engine/core/Object.h"
#include "game/app/BaseController.h"

namespace engine {
class GameObject;
class LineRenderer;
class Transform;
}  // namespace engine

namespace game {

class LaserRenderer : public BaseController {
public:
    engine::Ref<engine::LineRenderer> Line;
    engine::Ref<engine::Transform> LaserHit;
    engine::Ref<engine::Transform> LaserStart;
    engine::Ref<engine::GameObject> EffectHit;
    float LaserSize = 0.3f;
    float _textureScrollSpeed = 6.0f;
    float _textureLengthScale = 3.0f;

    /// The line width becomes LaserSize.
    void Start() override;
    /// A freshly enabled beam has no points until its first frame.
    void OnEnable() override;
    void Update() override;
};

}  // namespace game
