// ShotOutline: the stronger outline of an enemy shot, for players who find the shots hard to
// pick out. While the comfort setting StrongOutlines is on, a dark silhouette of the shot's
// own sprite, a little larger (SCALE), is drawn just under it, so the shot keeps a clear edge
// on the brightest parts of a background; while it is off the silhouette is hidden.
//
// What must stay true: the silhouette follows the shot's sprite, flip and sorting every frame
// and is only ever drawn (no collider, no behaviour that plays a part in the match); in a
// simulation-only engine it is made but never shown or followed.
#pragma once

#include "engine/core/Object.h"
#include "engine/math/Color.h"
#include "game/app/BaseController.h"

namespace engine {
class SpriteRenderer;
}

namespace game {

class ShotOutline : public BaseController {
public:
    /// The silhouette's size relative to the shot.
    static constexpr float SCALE = 1.4f;
    /// Its colour: near-black, nearly opaque.
    static constexpr engine::Color COLOR{0.02f, 0.01f, 0.03f, 0.9f};

    /// The shot's image (default: the first SpriteRenderer below this object).
    engine::Ref<engine::SpriteRenderer> Shot;

    void Awake() override;
    /// Shows or hides the silhouette by the setting and matches it to the shot.
    void LateUpdate() override;
    /// The silhouette, or null before the first frame.
    engine::SpriteRenderer* Silhouette() const { return _silhouette.get(); }

private:
    engine::Ref<engine::SpriteRenderer> _silhouette;
    bool _drawn = true;  // false in a simulation-only engine
};

}  // namespace game
