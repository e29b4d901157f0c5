/*
 * Multiplying speed by the frame's duration makes the distance covered per second independent of
 * the frame rate.
 */
#include "game/match/DirectMoving.h"

#include "engine/core/ComponentType.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace game {

QV_COMPONENT(DirectMoving, BaseController) { f.Add("speed", &DirectMoving::speed); }

void DirectMoving::Update() {
    transform()->Translate({0.0f, speed * engine::Time::deltaTime, 0.0f}, engine::Space::Self);
}

}  // namespace game
