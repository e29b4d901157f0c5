/*
 * Adds Speed times the frame's game time to the z rotation, leaving the transform untouched when
 * Speed is 0.
 */
#include "game/combat/player/Spin.h"

#include "engine/core/ComponentType.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

namespace game {

QV_COMPONENT(Spin, engine::Behaviour) { f.Add("Speed", &Spin::Speed); }

void Spin::Update() {
    if (Speed == 0.0f) return;
    transform()->Rotate({0.0f, 0.0f, Speed * engine::Time::deltaTime});
}

}  // namespace game
