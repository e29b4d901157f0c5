#include "game/effects/EffectButton.h"

#include "engine/core/ComponentType.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/tween/Sequence.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiTweens.h"

namespace game {

QV_COMPONENT(EffectButton, BaseController) { f.Add("Image", &EffectButton::Image); }

void EffectButton::Awake() {
    BaseController::Awake();
    if (!Image) Image = GetComponent<engine::Image>();
}

void EffectButton::StartEff(engine::RectTransform* parent) {
    engine::Image* image = Image.get();
    if (!image) {
        engine::Destroy(gameObject());
        return;
    }
    engine::RectTransform* self = image->rectTransform();
    const engine::Rect ref = parent ? parent->rect() : self->rect();
    image->SetColor({1, 1, 1, 0});
    const engine::Vector2 start{ref.width + GROW_START.x, ref.height + GROW_START.y};
    self->SetSizeDelta(start);
    engine::Ref<engine::GameObject> object(gameObject());
    engine::DOSizeDelta(self, start + GROW_BY, GROW_TIME).SetUpdate(true).OnComplete([object] {
        engine::Destroy(object.get());
    });
    engine::Sequence::Create()
        .Append(engine::DOFade(image, 1.0f, FLASH_IN))
        .Append(engine::DOFade(image, 0.0f, FLASH_OUT))
        .SetUpdate(true)
        .SetTarget(image);
}

}  // namespace game
