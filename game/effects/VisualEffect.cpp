#include "game/effects/VisualEffect.h"

#include "engine/core/ComponentType.h"

namespace game {

QV_COMPONENT(VisualEffect, AutoDestroy) { f.Add("destructionTime", &VisualEffect::DestructionTime); }

}  // namespace game
