#include "game/effects/ButtonFeedback.h"

#include "engine/core/ComponentType.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/effects/EffectButton.h"

namespace game {

QV_COMPONENT(ButtonFeedback, BaseController) {}

void ButtonFeedback::Awake() {
    BaseController::Awake();
    if (engine::Button* button = GetComponent<engine::Button>()) {
        engine::Ref<ButtonFeedback> self(this);
        button->onClick.AddListener([self] {
            if (ButtonFeedback* feedback = self.get()) feedback->Play();
        });
    }
}

void ButtonFeedback::Play() {
    auto* rect = dynamic_cast<engine::RectTransform*>(transform());
    if (!rect) return;
    const engine::Image* face = GetComponent<engine::Image>();
    engine::Image* ripple = CreateImage(face ? face->sprite : nullptr, rect);
    ripple->raycastTarget = false;
    if (face) ripple->type = face->type;
    engine::RectTransform* rt = ripple->rectTransform();
    rt->SetAnchorMin({0.5f, 0.5f});
    rt->SetAnchorMax({0.5f, 0.5f});
    rt->SetAnchoredPosition({0, 0});
    auto* effect = ripple->gameObject()->AddComponent<EffectButton>();
    effect->Image = ripple;
    effect->StartEff(rect);
}

}  // namespace game
