#include "game/effects/YoyoScaleObject.h"

#include "engine/core/ComponentType.h"
#include "engine/tween/TransformTweens.h"

namespace game {

QV_COMPONENT(YoyoScaleObject, BaseController) {
    f.Add("TimeScale", &YoyoScaleObject::TimeScale).Add("ScaleTo", &YoyoScaleObject::ScaleTo);
}

void YoyoScaleObject::Start() {
    BaseController::Start();
    engine::DOScale(transform(), engine::Vector3{ScaleTo, ScaleTo, 1}, TimeScale).SetLoops(-1, engine::LoopType::Yoyo);
}

}  // namespace game
