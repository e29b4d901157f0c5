#include "game/effects/PowerUpEffect.h"

#include "engine/core/ComponentType.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiTweens.h"
#include "game/effects/MenuMotion.h"

namespace game {

QV_COMPONENT(PowerUpEffect, BaseController) { f.Add("Image", &PowerUpEffect::Image); }

void PowerUpEffect::Start() {
    BaseController::Start();
    if (!Image) Image = GetComponent<engine::Image>();
    // Canvas units are the dialog layer's world units, so the rise is a world move.
    engine::Transform* self = transform();
    if (auto* rect = dynamic_cast<engine::RectTransform*>(self)) rect->EnsureLayout();  // see StartEffect
    const engine::Vector3 at = self->position() + engine::Vector3{0, RAISE, 0};
    self->SetPosition(at);
    if (!MenuMotion::Reduced(*this)) engine::DOMoveY(self, at.y + RISE, RISE_TIME);  // else it only fades
    engine::Ref<engine::GameObject> object(gameObject());
    engine::Sequence flash = engine::Sequence::Create();
    if (engine::Image* image = Image.get()) {
        image->SetAlpha(0.0f);
        flash.Append(engine::DOFade(image, HOLD_ALPHA, FADE_TIME))
            .AppendInterval(HOLD_TIME)
            .Append(engine::DOFade(image, 0.0f, FADE_TIME));
    } else {
        flash.AppendInterval(RISE_TIME);
    }
    flash.SetTarget(this).OnComplete([object] { engine::Destroy(object.get()); });
}

}  // namespace game
