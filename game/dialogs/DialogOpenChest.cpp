#include "game/dialogs/DialogOpenChest.h"

#include "engine/core/ComponentType.h"
#include "engine/core/GameObject.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/Button.h"
#include "game/app/AudioController.h"
#include "game/app/AudioVocabulary.h"
#include "game/app/GameController.h"
#include "game/app/TemplateController.h"
#include "game/dialogs/DailyBonusItem.h"
#include "game/dialogs/DialogManager.h"
#include "game/effects/MenuMotion.h"
#include "game/record/DataGame.h"
#include "game/record/Preference.h"
#include "game/rules/BoxRules.h"
#include "game/rules/DataManager.h"
#include "game/services/AnalyticsController.h"

namespace game {

QV_COMPONENT(DialogOpenChest, Popup) {
    f.Add("ButtonOpen", &DialogOpenChest::ButtonOpen)
        .Add("ButtonClaim", &DialogOpenChest::ButtonClaim)
        .Add("ImageChest", &DialogOpenChest::ImageChest)
        .Add("ImageChestOpen", &DialogOpenChest::ImageChestOpen)
        .Add("Cards", &DialogOpenChest::Cards);
}

namespace {
void SetActive(const engine::Ref<engine::GameObject>& o, bool on) {
    if (engine::GameObject* g = o.get()) g->SetActive(on);
}
void SetActive(const engine::Ref<engine::Button>& b, bool on) {
    if (engine::Button* g = b.get()) g->gameObject()->SetActive(on);
}
}  // namespace

void DialogOpenChest::Start() {
    Popup::Start();
    engine::Ref<DialogOpenChest> self(this);
    if (engine::Button* b = ButtonOpen.get())
        b->onClick.AddListener([self] {
            if (DialogOpenChest* d = self.get()) d->PressOpen();
        });
    if (engine::Button* b = ButtonClaim.get())
        b->onClick.AddListener([self] {
            if (DialogOpenChest* d = self.get()) d->PressClaim();
        });
}

void DialogOpenChest::Show() {
    Popup::Show();
    _opening.Kill();
    _claimed = false;
    SetActive(ImageChest, true);
    SetActive(ImageChestOpen, false);
    SetActive(ButtonOpen, true);
    SetActive(ButtonClaim, false);
    const std::array<PrizeId, 3> prizes =
        BoxRules::DrawChestPrizes(DataManager::Instance().Record().PlayerProfile.Energy);
    const TemplateController* t = GameController::TemplateController.get();
    for (size_t j = 0; j < Cards.size() && j < prizes.size(); ++j) {
        DailyBonusItem* card = Cards[j].get();
        if (!card) continue;
        const size_t icon = static_cast<size_t>(prizes[j]);
        card->Reset();
        card->SetInfo(prizes[j], t && icon < t->IconPrize.size() ? t->IconPrize[icon] : nullptr);
        card->gameObject()->SetActive(false);
    }
    if (engine::GameObject* chest = ImageChest.get()) {
        engine::Transform* c = chest->transform();
        if (!MenuMotion::PulseInstead(*c, 0.5f))
            engine::DOScale(c, 1.06f, 0.5f).SetLoops(-1, engine::LoopType::Yoyo).SetTarget(this);
    }
}

void DialogOpenChest::PressOpen() {
    SetActive(ButtonOpen, false);
    AudioController::PlaySound(AUDIO::LOOT_BOX);
    AnalyticsController::LogEvent("open_star_chest");
    engine::Ref<DialogOpenChest> self(this);
    engine::Transform* chest = ImageChest ? ImageChest->transform() : nullptr;
    engine::Sequence s = engine::Sequence::Create();
    for (size_t k = 0; k < Cards.size(); ++k) {
        if (chest) {
            s.Append(engine::DOLocalRotate(chest, {0, 0, -10}, 0.1f));
            s.Append(engine::DOLocalRotate(chest, {0, 0, 10}, 0.2f));
            s.Append(engine::DOLocalRotate(chest, {0, 0, 0}, 0.1f));
        }
        s.AppendCallback([self, k] {
            DialogOpenChest* d = self.get();
            if (!d) return;
            if (k == 0) {
                SetActive(d->ImageChest, false);
                SetActive(d->ImageChestOpen, true);
            }
            DailyBonusItem* card = d->Cards[k].get();
            if (!card) return;
            card->transform()->SetLocalScale({0, 0, 1});
            card->gameObject()->SetActive(true);
            engine::Ref<DailyBonusItem> cardRef(card);
            const int id = card->Id;
            engine::DOScale(card->transform(), 1.0f, 0.25f).SetTarget(card).OnComplete([cardRef, id] {
                if (DailyBonusItem* c = cardRef.get()) c->OpenCard(id);
                AudioController::PlaySound(AUDIO::CARD);
            });
        });
        if (k + 1 < Cards.size()) s.AppendInterval(0.5f);
    }
    s.AppendInterval(1.0f);
    s.AppendCallback([self] {
        if (DialogOpenChest* d = self.get()) SetActive(d->ButtonClaim, true);
    });
    s.SetTarget(this);
    _opening = s;
}

bool DialogOpenChest::PressClaim() {
    if (_claimed) return false;
    DataGame& record = DataManager::Instance().Record();
    if (!BoxRules::TakeStarChest(record)) {
        Hide();
        return false;
    }
    game::DialogManager* dialogs = GameController::DialogManager.get();
    for (const engine::Ref<DailyBonusItem>& ref : Cards) {
        DailyBonusItem* card = ref.get();
        if (!card) continue;
        BoxRules::ClaimPrize(record.PlayerProfile, card->PrizeId, card->Value);
        if (!dialogs) continue;
        const engine::Vector3 from = card->transform()->position();
        if (card->PrizeId == PrizeId::ENERGY)
            dialogs->StartEnergyEffect(from);
        else if (card->PrizeId == PrizeId::BONUS_GEM1 || card->PrizeId == PrizeId::BONUS_GEM2)
            dialogs->StartGemEffect(from);
        else if (!DailyBonusItem::IsBooster(card->PrizeId))
            dialogs->StartCoinEffect(from);
    }
    _claimed = true;
    Preference::Instance().SaveData();
    AudioController::PlaySound(AUDIO::CLAIM);
    Hide();
    return true;
}

}  // namespace game
