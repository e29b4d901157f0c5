/*
 * Registers StageController as a component based on BaseController, with no authored fields.
 */
#include "game/app/StageController.h"

#include "engine/core/ComponentType.h"

namespace game {

QV_COMPONENT(StageController, BaseController) {}

}  // namespace game
