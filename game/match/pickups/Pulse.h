// Pulse: a gentle breathing of its object's scale around the authored one — the halos
// behind pickups and the timed shield. Game time; the authored scale is captured when
// the object is created, so a pulse never drifts.
#pragma once

#include "engine/core/Component.h"
#include "engine/math/Vector.h"

namespace game {

class Pulse : public engine::Behaviour {
public:
    /// Largest share the scale grows or shrinks by.
    float Amount = 0.1f;
    /// Seconds of one breath.
    float Period = 1.0f;

    void Awake() override;
    /// Starts a breath afresh.
    void OnEnable() override;
    void Update() override;

private:
    engine::Vector3 _scale{1, 1, 1};
    float _time = 0.0f;
};

}  // namespace game
