#include "game/effects/WingEffect.h"

#include "engine/core/ComponentType.h"
#include "engine/tween/TransformTweens.h"
#include "game/effects/MenuMotion.h"

namespace game {

QV_COMPONENT(WingEffect, BaseController) {
    f.Add("WingL1", &WingEffect::WingL1)
        .Add("WingL2", &WingEffect::WingL2)
        .Add("WingR1", &WingEffect::WingR1)
        .Add("WingR2", &WingEffect::WingR2);
}

void WingEffect::Start() {
    BaseController::Start();
    if (MenuMotion::Reduced(*this)) return;  // the wings hold still
    const auto flap = [](engine::Transform* wing, float angle) {
        if (wing) engine::DOLocalRotate(wing, {0, 0, angle}, FLAP_TIME).SetLoops(-1, engine::LoopType::Yoyo);
    };
    flap(WingL1.get(), INNER_ANGLE);
    flap(WingR1.get(), -INNER_ANGLE);
    flap(WingL2.get(), OUTER_ANGLE);
    flap(WingR2.get(), -OUTER_ANGLE);
}

}  // namespace game
