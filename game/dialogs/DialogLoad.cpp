#include "game/dialogs/DialogLoad.h"

#include <string>

#include "engine/core/ComponentType.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTweens.h"
#include "game/app/TextData.h"

namespace game {

QV_COMPONENT(DialogLoad, Popup) { f.Add("Text_", &DialogLoad::Text_).Add("Logo", &DialogLoad::Logo); }

void DialogLoad::Show() {
    transform()->SetAsLastSibling();
    if (!gameObject()->activeSelf()) {
        if (engine::Text* tip = Text_.get()) {
            const int count = static_cast<int>(TextData::TIPS.size());
            const auto pick = static_cast<size_t>(engine::Random::Range(0, count));
            std::string line = "TIP: ";
            line += TextData::TIPS[pick];
            tip->SetText(line);
        }
    }
    gameObject()->SetActive(true);
    if (!isMoveLogo) {
        isMoveLogo = true;
        if (engine::Image* logo = Logo.get()) {
            // Unscaled, like every dialog opening: a switch may start from a frozen game.
            engine::DOAnchorPosY(logo->rectTransform(), LOGO_Y, 0.5f)
                .SetEase(engine::Ease::OutBack)
                .SetDelay(0.2f)
                .SetUpdate(true);
        }
    }
}

}  // namespace game
