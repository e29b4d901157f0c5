#include "game/effects/YoyoScaleObject.h"

#include "engine/core/ComponentType.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiTweens.h"
#include "game/effects/MenuMotion.h"

namespace game {

QV_COMPONENT(YoyoScaleObject, BaseController) {
    f.Add("TimeScale", &YoyoScaleObject::TimeScale).Add("ScaleTo", &YoyoScaleObject::ScaleTo);
}

void YoyoScaleObject::Start() {
    BaseController::Start();
    if (MenuMotion::Reduced(*this)) {
        // A fade of its picture instead of the swell (none without one).
        if (auto* picture = GetComponent<engine::Graphic>())
            engine::DOFade(picture, MenuMotion::PULSE_ALPHA, TimeScale).SetLoops(-1, engine::LoopType::Yoyo);
        return;
    }
    engine::DOScale(transform(), engine::Vector3{ScaleTo, ScaleTo, 1}, TimeScale).SetLoops(-1, engine::LoopType::Yoyo);
}

}  // namespace game
