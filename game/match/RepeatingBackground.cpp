/*
 * Each frame tests the tile's local y and adds the jump to it, keeping any overshoot: with 12.8,
 * -13.0 becomes 12.6.
 */
#include "game/match/RepeatingBackground.h"

#include "engine/core/ComponentType.h"
#include "engine/core/Transform.h"

namespace game {

QV_COMPONENT(RepeatingBackground, BaseController) { f.Add("verticalSize", &RepeatingBackground::verticalSize); }

void RepeatingBackground::Update() {
    engine::Transform* t = transform();
    engine::Vector3 p = t->localPosition();
    if (p.y < -verticalSize) t->SetLocalPosition({p.x, p.y + 2.0f * verticalSize, 0.0f});
}

}  // namespace game
