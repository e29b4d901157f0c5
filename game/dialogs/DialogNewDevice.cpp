#include "game/dialogs/DialogNewDevice.h"

#include "engine/core/ComponentType.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/skeleton/SkeletonGraphic.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTweens.h"
#include "game/app/AudioController.h"
#include "game/app/AudioVocabulary.h"
#include "game/app/GameController.h"
#include "game/app/TemplateController.h"
#include "game/effects/MenuMotion.h"
#include "game/record/Part.h"

namespace game {

QV_COMPONENT(DialogNewDevice, Popup) {
    f.Add("SpriteStar", &DialogNewDevice::SpriteStar)
        .Add("GlowImage", &DialogNewDevice::GlowImage)
        .Add("AnimatedIcon", &DialogNewDevice::AnimatedIcon)
        .Add("PartTiny", &DialogNewDevice::PartTiny)
        .Add("ImagePowerCore", &DialogNewDevice::ImagePowerCore)
        .Add("TextSuccess", &DialogNewDevice::TextSuccess);
}

namespace {
constexpr float STAR_SPIN_TIME = 8.0f;
constexpr float STAR_ALPHA = 0.6f;
constexpr float SUB_SHIP_SCALE = 2.0f;
}  // namespace

void DialogNewDevice::Awake() {
    Popup::Awake();
    for (int i = 0; i < STAR_COUNT; ++i) {
        engine::Image* star = CreateImage(SpriteStar, transform());
        star->raycastTarget = false;
        star->transform()->SetLocalScale({0, 0, 1});
        star->SetColor(engine::Color(1, 1, 1, 0));
        _stars.emplace_back(star);
    }
}

void DialogNewDevice::StartStars() {
    if (_twinkling) return;
    _twinkling = true;
    for (const engine::Ref<engine::Image>& entry : _stars) {
        engine::Image* star = entry.get();
        if (!star) continue;
        if (!MenuMotion::Reduced(*star))  // the stars hold still with less motion
            engine::DOLocalRotate(star->transform(), {0, 0, 360}, STAR_SPIN_TIME, engine::RotateMode::FastBeyond360)
                .SetEase(engine::Ease::Linear)
                .SetLoops(-1)
                .SetUpdate(true);
        Twinkle(star);
    }
}

void DialogNewDevice::Hide() {
    // The stars twinkle only while the dialog shows: a hidden dialog runs no tween.
    _twinkling = false;
    for (const engine::Ref<engine::Image>& entry : _stars) {
        if (engine::Image* star = entry.get()) {
            engine::Tweens::Kill(star->transform());
            engine::Tweens::Kill(star);
            star->transform()->SetLocalScale({0, 0, 1});
            star->SetAlpha(0.0f);
        }
    }
    Popup::Hide();
}

void DialogNewDevice::Twinkle(engine::Image* star) {
    const engine::RectTransform* rect = dynamic_cast<const engine::RectTransform*>(transform());
    const engine::Vector2 size = rect ? rect->rect().size() : engine::Vector2{720, 1280};
    star->transform()->SetLocalPosition(
        {engine::Random::Range(-size.x / 2, size.x / 2), engine::Random::Range(-size.y / 2, size.y / 2), 0.0f});
    const float duration = engine::Random::Range(0.5f, 1.5f);
    engine::Ref<DialogNewDevice> self(this);
    engine::Ref<engine::Image> ref(star);
    engine::DOScale(star->transform(), engine::Random::Range(0.5f, 1.0f), duration)
        .SetLoops(2, engine::LoopType::Yoyo)
        .SetUpdate(true);
    engine::DOFade(star, STAR_ALPHA, duration)
        .SetLoops(2, engine::LoopType::Yoyo)
        .SetUpdate(true)
        .OnComplete([self, ref] {
            DialogNewDevice* dialog = self.get();
            if (engine::Image* s = ref.get(); dialog && s) dialog->Twinkle(s);
        });
}

void DialogNewDevice::Show(const Part& part, engine::Transform* goTarget) {
    if (engine::GameObject* text = TextSuccess.get()) text->SetActive(true);
    AudioController::PlaySound(AUDIO::REWARD);
    for (engine::Component* picture :
         std::initializer_list<engine::Component*>{AnimatedIcon.get(), PartTiny.get(), ImagePowerCore.get()})
        if (picture) picture->gameObject()->SetActive(false);

    const PartType kind = static_cast<PartType>(part.Type);
    const TemplateController* registry = GameController::TemplateController.get();
    engine::Component* picture = nullptr;
    float scale = 1.0f;
    switch (kind) {
        case PartType::MAIN:
            if (engine::SkeletonGraphic* view = AnimatedIcon.get()) {
                picture = view;
                view->gameObject()->SetActive(true);
                if (registry)
                    SetSkeletonDataAsset(view, TemplateController::At(registry->ShipsConstructAsset, part.Id));
                SetSkeletionSkin(view, part.NameSkin());
            }
            break;
        case PartType::SUB:
            if (engine::SkeletonGraphic* view = PartTiny.get()) {
                picture = view;
                view->gameObject()->SetActive(true);
                SetSkeletionSkin(view, part.NameSkin());
                scale = SUB_SHIP_SCALE;
            }
            break;
        case PartType::COREPOWER:
            if (engine::Image* image = ImagePowerCore.get()) {
                picture = image;
                image->gameObject()->SetActive(true);
                if (registry) image->sprite = registry->GetPowerCoreSprite(part.Rank, part.Id);
            }
            break;
        case PartType::NONE:
            break;
    }
    _sequence.Kill();
    if (picture) {
        engine::Transform* t = picture->transform();
        engine::DOKill(t);
        t->SetLocalScale({0, 0, 1});
        t->SetLocalPosition({0, 0, 0});
        engine::Ref<DialogNewDevice> self(this);
        engine::Ref<engine::Transform> target(goTarget), go(t);
        engine::Ref<engine::SkeletonGraphic> ship(kind == PartType::MAIN ? AnimatedIcon.get() : nullptr);
        _sequence = engine::Sequence::Create();
        _sequence.AppendInterval(GROW_DELAY)
            .Append(engine::DOScale(t, scale, GROW_TIME).SetEase(engine::Ease::OutBack));
        if (ship) {
            _sequence
                .AppendCallback([ship] {
                    if (engine::SkeletonGraphic* v = ship.get()) SetAnim(v, "construct", false);
                })
                .AppendInterval(CONSTRUCT_TIME)
                .AppendCallback([ship] {
                    if (engine::SkeletonGraphic* v = ship.get()) SetAnim(v, "idle", true);
                })
                .AppendInterval(IDLE_TIME);
        } else {
            _sequence.AppendInterval(SHOW_TIME);
        }
        _sequence
            .AppendCallback([self, target, go] {
                if (DialogNewDevice* d = self.get()) d->Close(target.get(), go.get());
            })
            .SetTarget(this)
            .SetUpdate(true);
    }
    if (engine::Image* glow = GlowImage.get()) glow->SetColor(engine::Color::white);
    Popup::Show();
    StartStars();
}

void DialogNewDevice::Close(engine::Transform* goTarget, engine::Transform* go) {
    if (engine::GameObject* text = TextSuccess.get()) text->SetActive(false);
    engine::DOFade(GlowImage.get(), 0.0f, FADE_TIME).SetUpdate(true);
    engine::DOFade(BackgroundBlur.get(), 0.0f, FADE_TIME).SetUpdate(true);
    if (!goTarget || !go) {
        Hide();
        return;
    }
    engine::Ref<DialogNewDevice> self(this);
    engine::DOScale(go, goTarget->localScale(), FLY_TIME).SetUpdate(true);
    engine::DOMove(go, goTarget->position(), FLY_TIME).SetUpdate(true).OnComplete([self] {
        if (DialogNewDevice* d = self.get()) d->Hide();
    });
}

}  // namespace game
