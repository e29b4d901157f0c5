#include "game/effects/StarEffect.h"

#include "engine/core/ComponentType.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiTweens.h"
#include "game/app/AudioController.h"
#include "game/app/AudioVocabulary.h"
#include "game/app/GameController.h"
#include "game/effects/MenuMotion.h"

namespace game {

QV_COMPONENT(StarEffect, BaseController) { f.Add("ImageStar", &StarEffect::ImageStar); }

void StarEffect::Play(engine::RectTransform* target, float delay) {
    if (!ImageStar) ImageStar = GetComponent<engine::Image>();
    engine::Image* star = ImageStar.get();
    auto* self = dynamic_cast<engine::RectTransform*>(transform());
    if (!star || !self) {
        engine::Destroy(gameObject());
        return;
    }
    _target = target;
    _targetWasVisible = target && target->gameObject()->activeSelf();
    if (target) target->gameObject()->SetActive(false);
    self->SetLocalPosition({0, 0, 0});
    self->SetLocalScale({1, 1, 1});
    star->SetAlpha(0.0f);

    const engine::Vector2 pop{static_cast<float>(engine::Random::Range(-150, 150)),
                              static_cast<float>(engine::Random::Range(-100, 100))};
    const engine::Vector3 landing = target ? target->position() : self->position();
    const engine::Rect targetRect = target ? target->rect() : engine::Rect{};
    const engine::Vector2 size = target ? engine::Vector2{targetRect.width, targetRect.height} : self->sizeDelta;
    engine::Ref<StarEffect> ref(this);
    auto land = [ref] {
        StarEffect* effect = ref.get();
        if (!effect) return;
        if (engine::RectTransform* t = effect->_target.get(); t && !t->IsDestroying())
            t->gameObject()->SetActive(effect->_targetWasVisible);
        engine::Destroy(effect->gameObject());
    };
    if (MenuMotion::Reduced(*this)) {
        // No pop, flight or spin: the star fades in where it lands, then the target shows.
        engine::Sequence::Create()
            .AppendInterval(delay)
            .AppendCallback([ref, landing, size] {
                if (StarEffect* effect = ref.get()) {
                    auto* rect = static_cast<engine::RectTransform*>(effect->transform());
                    rect->SetPosition(landing);
                    rect->SetSizeDelta(size);
                }
            })
            .Append(engine::DOFade(star, 1.0f, MenuMotion::SHORT_FLIGHT))
            .AppendCallback([] { AudioController::PlaySound(AUDIO::STAR); })
            .AppendCallback(land)
            .SetTarget(this);
        return;
    }
    engine::Sequence::Create()
        .AppendInterval(delay)
        .Append(engine::DOAnchorPos(self, pop, POP_TIME))
        .Join(engine::DOFade(star, 1.0f, POP_TIME))
        .Append(engine::DOSizeDelta(self, size, 1.0f))
        .Join(engine::DOMove(self, landing, 0.7f).SetEase(engine::Ease::InQuad).OnComplete([] {
            AudioController::PlaySound(AUDIO::STAR);
        }))
        .Join(engine::DOLocalRotate(self, {0, 0, -360}, SPIN_TIME, engine::RotateMode::FastBeyond360)
                  .SetEase(engine::Ease::Linear))
        .AppendCallback(land)
        .SetTarget(this);
}

}  // namespace game
