/*
 * Keeps the pickup magnet's radius in a circle trigger: Awake keeps an authored collider or takes
 * the object's own, and without one SetRange does nothing and Range returns zero.
 */
#include "game/match/pickups/Magnet.h"

#include "engine/core/ComponentType.h"
#include "engine/core/GameObject.h"
#include "engine/physics/CircleCollider2D.h"

namespace game {

QV_COMPONENT(Magnet, BaseController) { f.Add("MagnetCollider", &Magnet::MagnetCollider); }

void Magnet::Awake() {
    if (!MagnetCollider) MagnetCollider = GetComponent<engine::CircleCollider2D>();
}

void Magnet::SetRange(float radius) {
    if (engine::CircleCollider2D* circle = MagnetCollider.get()) circle->radius = radius;
}

float Magnet::Range() const {
    const engine::CircleCollider2D* circle = MagnetCollider.get();
    return circle ? circle->radius : 0.0f;
}

}  // namespace game
