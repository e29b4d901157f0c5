/*
 * Takes hits off the bubble's points and, at 0 or below, marks it dead before telling its drone to
 * leave; without a live drone, hits cost nothing.
 */
#include "game/combat/player/BulletproofShield.h"

#include "engine/core/ComponentType.h"
#include "game/combat/player/Drone.h"

namespace game {

QV_COMPONENT(BulletproofShield, IngameObject) {
    f.Add("Shield", &BulletproofShield::Shield).Add("Parent", &BulletproofShield::Parent);
}

void BulletproofShield::OnHit(float damage, bool /*isImpact*/) {
    if (IsDead) return;
    game::Drone* drone = Parent.get();
    if (!drone || drone->IsDead) return;
    Shield -= damage;
    if (Shield > 0.0f) return;
    IsDead = true;
    drone->Leave();
}

}  // namespace game
