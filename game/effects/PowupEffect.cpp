#include "game/effects/PowupEffect.h"

#include "engine/core/ComponentType.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiTweens.h"

namespace game {

QV_COMPONENT(PowupEffect, BaseController) { f.Add("Duration", &PowupEffect::Duration); }

void PowupEffect::Start() {
    BaseController::Start();
    transform()->SetLocalScale({GROW_FROM, GROW_FROM, 1});
    engine::DOScale(transform(), GROW_TO, Duration).SetEase(engine::Ease::OutQuad).SetUpdate(true);
    for (engine::Image* image : gameObject()->GetComponentsInChildren<engine::Image>(true))
        engine::DOFade(image, 0.0f, Duration).SetEase(engine::Ease::InQuad).SetUpdate(true);
    engine::Ref<engine::GameObject> self(gameObject());
    engine::Sequence::Create()
        .AppendInterval(Duration)
        .AppendCallback([self] {
            if (engine::GameObject* go = self.get()) engine::Destroy(go);
        })
        .SetTarget(gameObject())
        .SetUpdate(true);
}

}  // namespace game
