/*
 * Registers Projectile as a behaviour with no listed fields.
 */
#include "game/combat/projectiles/Projectile.h"

#include "engine/core/ComponentType.h"

namespace game {

QV_COMPONENT(Projectile, engine::Behaviour) {}

}  // namespace game
