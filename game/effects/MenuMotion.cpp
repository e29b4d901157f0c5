#include "game/effects/MenuMotion.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiTweens.h"
#include "game/app/ComfortSettings.h"

namespace game::MenuMotion {

bool Reduced(const engine::Component& component) {
    return ComfortSettings::Current().ReducedMotion &&
           dynamic_cast<const engine::RectTransform*>(component.transform()) != nullptr;
}

bool PulseInstead(engine::Transform& t, float seconds, bool unscaledTime) {
    if (!ComfortSettings::Current().ReducedMotion || !dynamic_cast<engine::RectTransform*>(&t)) return false;
    if (auto* picture = t.gameObject()->GetComponent<engine::Graphic>()) {
        picture->SetAlpha(1.0f);
        engine::DOFade(picture, PULSE_ALPHA, seconds)
            .SetLoops(-1, engine::LoopType::Yoyo)
            .SetUpdate(unscaledTime)
            .SetTarget(&t);
    }
    return true;
}

}  // namespace game::MenuMotion
