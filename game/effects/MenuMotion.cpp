#include "game/effects/MenuMotion.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "game/app/ComfortSettings.h"

namespace game::MenuMotion {

bool Reduced(const engine::Component& component) {
    return ComfortSettings::Current().ReducedMotion &&
           dynamic_cast<const engine::RectTransform*>(component.transform()) != nullptr;
}

}  // namespace game::MenuMotion
