#include "game/effects/FadeObject.h"

#include "engine/core/ComponentType.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiTweens.h"

namespace game {

QV_COMPONENT(FadeObject, BaseController) { f.Add("Speed", &FadeObject::Speed).Add("FadeTo", &FadeObject::FadeTo); }

void FadeObject::Start() {
    BaseController::Start();
    if (engine::SpriteRenderer* sprite = GetComponent<engine::SpriteRenderer>()) {
        engine::Tweens::To(
            sprite, [sprite] { return sprite->color.a; }, [sprite](float a) { sprite->color.a = a; }, FadeTo, Speed)
            .SetLoops(-1, engine::LoopType::Yoyo);
    } else if (engine::Image* image = GetComponent<engine::Image>()) {
        engine::DOFade(image, FadeTo, Speed).SetLoops(-1, engine::LoopType::Yoyo);
    }
}

}  // namespace game
