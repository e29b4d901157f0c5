/*
 * Registers RectMask2D without fields and calls RequireRectTransform on its object in Awake.
 */
#include "engine/ui/RectMask2D.h"

#include "engine/core/ComponentType.h"
#include "engine/ui/Graphic.h"

namespace engine {

QV_COMPONENT(RectMask2D, Behaviour) {}

void RectMask2D::Awake() { RequireRectTransform(gameObject()); }

}  // namespace engine
