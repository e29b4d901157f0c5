/*
 * Swings the object about z between random angles within MaxAngle either side of zero, easing
 * towards a target and drawing a new one when less than a degree away.
 */
#include "game/combat/player/RandomRotation.h"

#include <cmath>

#include "engine/core/ComponentType.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/math/Mathf.h"

namespace game {

QV_COMPONENT(RandomRotation, engine::Behaviour) {
    f.Add("Speed", &RandomRotation::Speed).Add("MaxAngle", &RandomRotation::MaxAngle);
}

void RandomRotation::Update() {
    if (Speed <= 0.0f) return;
    engine::Transform* t = transform();
    // Makes the angle signed, so 350 reads as -10 and the easing does not go the long way round.
    const float angle = engine::Mathf::DeltaAngle(0.0f, t->localEulerAngles().z);
    if (std::fabs(_targetAngle - angle) < 1.0f) _targetAngle = engine::Random::Range(-MaxAngle, MaxAngle);
    t->SetLocalEulerAngles({0.0f, 0.0f, angle + (_targetAngle - angle) * engine::Mathf::Clamp01(Speed)});
}

}  // namespace game
