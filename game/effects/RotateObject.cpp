#include "game/effects/RotateObject.h"

#include "engine/core/ComponentType.h"

namespace game {

QV_COMPONENT(RotateObject, Spin) {}

}  // namespace game
