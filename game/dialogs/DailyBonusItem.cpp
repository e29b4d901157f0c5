#include "game/dialogs/DailyBonusItem.h"

#include <string>

#include "engine/core/ComponentType.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/effects/MenuMotion.h"

namespace game {

QV_COMPONENT(DailyBonusItem, BaseController) {
    f.Add("Button_", &DailyBonusItem::Button_)
        .Add("Id", &DailyBonusItem::Id)
        .Add("Content", &DailyBonusItem::Content)
        .Add("ImageBack", &DailyBonusItem::ImageBack)
        .Add("ImageFront", &DailyBonusItem::ImageFront)
        .Add("ImageFocus", &DailyBonusItem::ImageFocus)
        .Add("ImageBlur", &DailyBonusItem::ImageBlur)
        .Add("ImageIcon", &DailyBonusItem::ImageIcon)
        .Add("TextValue", &DailyBonusItem::TextValue);
}

namespace {
// The idle motion: scale to [0.95, 1] on each axis and sway to [-3, 3) degrees, each
// swing over [0.7, 1.5] s.
constexpr float IDLE_SCALE_MIN = 0.95f;
constexpr int SWAY_MIN = -3, SWAY_MAX = 3;
constexpr float SWING_MIN = 0.7f, SWING_MAX = 1.5f;

void Show(const engine::Ref<engine::GameObject>& object, bool shown) {
    if (engine::GameObject* o = object.get()) o->SetActive(shown);
}
}  // namespace

void DailyBonusItem::Start() {
    BaseController::Start();
    Breathe();
    Sway();
}

void DailyBonusItem::Breathe() {
    engine::Transform* content = Content.get();
    if (!content) return;
    engine::Ref<DailyBonusItem> self(this);
    const engine::Vector3 scale{engine::Random::Range(IDLE_SCALE_MIN, 1.0f),
                                engine::Random::Range(IDLE_SCALE_MIN, 1.0f), 1.0f};
    engine::DOScale(content, scale, engine::Random::Range(SWING_MIN, SWING_MAX)).SetTarget(this).OnComplete([self] {
        if (DailyBonusItem* item = self.get()) item->Breathe();
    });
}

void DailyBonusItem::Sway() {
    engine::Transform* content = Content.get();
    if (!content) return;
    engine::Ref<DailyBonusItem> self(this);
    const float angle = static_cast<float>(engine::Random::Range(SWAY_MIN, SWAY_MAX));
    const float swing = engine::Random::Range(SWING_MIN, SWING_MAX);
    auto again = [self] {
        if (DailyBonusItem* item = self.get()) item->Sway();
    };
    if (MenuMotion::Reduced(*this)) {
        // Held still; the same numbers are drawn on the same beat.
        engine::Sequence::Create().AppendInterval(swing).AppendCallback(again).SetTarget(this);
        return;
    }
    engine::DOLocalRotate(content, {0, 0, angle}, swing).SetTarget(this).OnComplete(again);
}

int DailyBonusItem::RollValue(game::PrizeId prizeId) {
    switch (prizeId) {
        case PrizeId::BONUS_GEM1:
        case PrizeId::BONUS_GEM2:
            return engine::Random::Range(GEM_MIN, GEM_MAX);
        case PrizeId::BONUS_COIN1:
        case PrizeId::BONUS_COIN2:
        case PrizeId::BONUS_COIN3:
        case PrizeId::BONUS_COIN4:
            return COIN_STEP * engine::Random::Range(COIN_MIN, COIN_MAX);
        case PrizeId::ENERGY:
            return engine::Random::Range(ENERGY_MIN, ENERGY_MAX);
        default:
            return 1;
    }
}

void DailyBonusItem::SetInfo(game::PrizeId prizeId, const engine::Sprite* sprite) {
    PrizeId = prizeId;
    Value = RollValue(prizeId);
    if (engine::Text* text = TextValue.get()) text->SetText(IsBooster(prizeId) ? "" : " +" + std::to_string(Value));
    if (engine::Image* icon = ImageIcon.get()) icon->sprite = sprite;
}

void DailyBonusItem::OpenCard(int id) {
    const bool chosen = id == Id;
    _flip.Kill();
    _open = true;
    if (engine::Button* button = Button_.get()) button->interactable = false;
    engine::Transform* card = transform();  // the card turns; its Content idles inside it
    const float delay = chosen ? 0.0f : engine::Random::Range(OTHER_DELAY_MIN, OTHER_DELAY_MAX);
    engine::Ref<DailyBonusItem> self(this);
    _flip = engine::Sequence::Create()
                .AppendInterval(delay)
                .Append(engine::DOScaleX(card, 0.0f, HALF_FLIP).SetEase(engine::Ease::OutBack))
                .AppendCallback([self, chosen] {
                    if (DailyBonusItem* item = self.get()) item->ShowFace(chosen);
                })
                .Append(engine::DOScaleX(card, 1.0f, HALF_FLIP).SetEase(engine::Ease::OutBack));
    _flip.SetTarget(this);
}

void DailyBonusItem::ShowFace(bool chosen) {
    Show(ImageBack, false);
    if (engine::Image* icon = ImageIcon.get()) icon->gameObject()->SetActive(true);
    if (engine::Text* text = TextValue.get()) text->gameObject()->SetActive(true);
    Show(ImageFront, !chosen);
    Show(ImageBlur, !chosen);
    Show(ImageFocus, chosen);
}

void DailyBonusItem::Reset() {
    _flip.Kill();
    _open = false;
    transform()->SetLocalScale({1, 1, 1});
    Show(ImageBack, true);
    Show(ImageFront, false);
    Show(ImageFocus, false);
    Show(ImageBlur, false);
    if (engine::Image* icon = ImageIcon.get()) icon->gameObject()->SetActive(false);
    if (engine::Text* text = TextValue.get()) text->gameObject()->SetActive(false);
    if (engine::Button* button = Button_.get()) button->interactable = true;
}

}  // namespace game
