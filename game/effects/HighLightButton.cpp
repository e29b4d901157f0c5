#include "game/effects/HighLightButton.h"

#include "engine/core/ComponentType.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiTweens.h"
#include "game/effects/MenuMotion.h"

namespace game {

QV_COMPONENT(HighLightButton, BaseController) { f.Add("ImageIcon", &HighLightButton::ImageIcon); }

void HighLightButton::Start() {
    BaseController::Start();
    Cycle();
}

void HighLightButton::Cycle() {
    engine::Ref<HighLightButton> self(this);
    if (MenuMotion::Reduced(*this)) {
        // A gentle fade of the icon in the same rhythm instead of the swell and bounce.
        engine::Image* icon = ImageIcon.get();
        if (!icon) return;
        engine::DOFade(icon, MenuMotion::PULSE_ALPHA, SELF_TIME)
            .SetLoops(2, engine::LoopType::Yoyo)
            .SetDelay(CYCLE_WAIT)
            .OnComplete([self] {
                if (HighLightButton* h = self.get()) h->Cycle();
            });
        return;
    }
    // The cycle ends with the object's swell; the icon's longer bounce finishes during the
    // next cycle's wait, so the two never fight over a scale.
    if (engine::Image* icon = ImageIcon.get())
        engine::DOScale(icon->rectTransform(), ICON_SCALE, ICON_TIME)
            .SetEase(engine::Ease::OutBounce)
            .SetLoops(2, engine::LoopType::Yoyo)
            .SetDelay(CYCLE_WAIT);
    engine::DOScale(transform(), SELF_SCALE, SELF_TIME)
        .SetLoops(2, engine::LoopType::Yoyo)
        .SetDelay(CYCLE_WAIT)
        .OnComplete([self] {
            if (HighLightButton* h = self.get()) h->Cycle();
        });
}

}  // namespace game
