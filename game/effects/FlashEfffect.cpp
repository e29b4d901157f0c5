#include "game/effects/FlashEfffect.h"

#include "engine/core/ComponentType.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/effects/MenuMotion.h"

namespace game {

QV_COMPONENT(FlashEfffect, BaseController) {
    f.Add("Image", &FlashEfffect::Image)
        .Add("Flash", &FlashEfffect::Flash)
        .Add("time", &FlashEfffect::time)
        .Add("timeDelay", &FlashEfffect::timeDelay);
}

void FlashEfffect::Start() {
    BaseController::Start();
    Sweep();
}

void FlashEfffect::Sweep() {
    engine::Image* area = Image.get();
    engine::Image* flash = Flash.get();
    if (!area || !flash) return;
    const float width = area->rectTransform()->rect().width;
    engine::RectTransform* shine = flash->rectTransform();
    shine->SetLocalPosition({width + SHINE_MARGIN, 0, 0});
    if (MenuMotion::Reduced(*this)) return;  // parked beyond the area: no sweep
    engine::Ref<FlashEfffect> self(this);
    engine::DOLocalMoveX(shine, -width, time).SetEase(engine::Ease::Linear).SetDelay(timeDelay).OnComplete([self] {
        if (FlashEfffect* effect = self.get()) effect->Sweep();
    });
}

}  // namespace game
