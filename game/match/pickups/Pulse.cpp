/*
 * Scales its object in x and y by a sine wave around the scale stored in Awake; OnEnable restarts
 * the wave.
 */
#include "game/match/pickups/Pulse.h"

#include <cmath>

#include "engine/core/ComponentType.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

namespace game {

QV_COMPONENT(Pulse, engine::Behaviour) { f.Add("Amount", &Pulse::Amount).Add("Period", &Pulse::Period); }

void Pulse::Awake() { _scale = transform()->localScale(); }

void Pulse::OnEnable() { _time = 0.0f; }

void Pulse::Update() {
    if (Period <= 0.0f) return;
    _time = std::fmod(_time + engine::Time::deltaTime, Period);
    // With Amount 0.1, a quarter of the Period gives 1.1 and three quarters give 0.9.
    const float k = 1.0f + Amount * std::sin(_time / Period * 6.2831853f);
    transform()->SetLocalScale({_scale.x * k, _scale.y * k, _scale.z});
}

}  // namespace game
