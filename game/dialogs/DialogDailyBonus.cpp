#include "game/dialogs/DialogDailyBonus.h"

#include "engine/core/ComponentType.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/app/AudioController.h"
#include "game/app/AudioVocabulary.h"
#include "game/app/GameController.h"
#include "game/app/TemplateController.h"
#include "game/app/TextData.h"
#include "game/dialogs/DailyBonusItem.h"
#include "game/dialogs/DialogManager.h"
#include "game/menus/Home.h"
#include "game/record/Currency.h"
#include "game/record/DataGame.h"
#include "game/record/Preference.h"
#include "game/rules/DataManager.h"
#include "game/services/AnalyticsController.h"

namespace game {

QV_COMPONENT(DialogDailyBonus, Popup) {
    f.Add("Text_", &DialogDailyBonus::Text_)
        .Add("SpriteStar", &DialogDailyBonus::SpriteStar)
        .Add("ButtonClaim", &DialogDailyBonus::ButtonClaim)
        .Add("ImageAvatar", &DialogDailyBonus::ImageAvatar)
        .Add("ButtonClose", &DialogDailyBonus::ButtonClose);
}

namespace {
constexpr const char* OPEN_LUCKY_CARD = "open_lucky_card";

engine::Vector3 PlayButtonPosition() {
    const game::Home* home = engine::FindObjectOfType<game::Home>();
    const engine::Button* play = home ? home->ButtonPlay.get() : nullptr;
    return play ? play->transform()->position() : engine::Vector3{0, 0, 0};
}
}  // namespace

void DialogDailyBonus::Awake() {
    Popup::Awake();
    dailyBonusItems.clear();
    int id = 0;
    for (DailyBonusItem* item : gameObject()->GetComponentsInChildren<DailyBonusItem>(true)) {
        item->Id = id++;
        dailyBonusItems.emplace_back(item);
    }
}

void DialogDailyBonus::Start() {
    Popup::Start();
    engine::Ref<DialogDailyBonus> self(this);
    for (const engine::Ref<DailyBonusItem>& ref : dailyBonusItems) {
        DailyBonusItem* item = ref.get();
        if (!item || !item->Button_) continue;
        const int id = item->Id;
        item->Button_->onClick.AddListener([self, id] {
            if (DialogDailyBonus* d = self.get()) d->ShowResult(id);
        });
    }
    if (engine::Button* claim = ButtonClaim.get())
        claim->onClick.AddListener([self] {
            if (DialogDailyBonus* d = self.get()) d->PressClaim();
        });
    if (engine::Button* close = ButtonClose.get())
        close->onClick.AddListener([self] {
            if (DialogDailyBonus* d = self.get()) d->Hide();
        });
}

void DialogDailyBonus::Show() {
    Popup::Show();
    if (engine::Text* text = Text_.get()) text->SetText(TextData::CHOOSE_CARD);
    if (engine::Button* claim = ButtonClaim.get()) claim->gameObject()->SetActive(false);
    for (const engine::Ref<DailyBonusItem>& item : dailyBonusItems)
        if (DailyBonusItem* card = item.get()) card->Reset();
    chooseItem = nullptr;
    _dealt = false;
    DataGame& record = DataManager::Instance().Record();
    if (engine::Image* avatar = ImageAvatar.get()) {
        const TemplateController* registry = GameController::TemplateController.get();
        if (const engine::Sprite* pilot =
                registry ? TemplateController::At(registry->SpriteCharacters, record.PlayerProfile.DefaultShip)
                         : nullptr)
            avatar->sprite = pilot;
    }
    // The pick is used up as soon as the dialog opens, and stays used up after a restart.
    record.IsDailyBonus = false;
    Preference::Instance().SaveData();
}

void DialogDailyBonus::OnShowComplete() {
    if (_dealt) return;
    const std::vector<int> prizes =
        DataManager::RandomNumbers(static_cast<int>(dailyBonusItems.size()), static_cast<int>(PrizeId::SIZE));
    const TemplateController* registry = GameController::TemplateController.get();
    for (size_t i = 0; i < dailyBonusItems.size() && i < prizes.size(); ++i) {
        DailyBonusItem* card = dailyBonusItems[i].get();
        if (!card) continue;
        const engine::Sprite* icon = registry ? TemplateController::At(registry->IconPrize, prizes[i]) : nullptr;
        card->SetInfo(static_cast<PrizeId>(prizes[i]), icon);
    }
    _dealt = true;
}

void DialogDailyBonus::ShowResult(int id) {
    if (!_dealt || chooseItem) return;
    DailyBonusItem* picked = nullptr;
    for (const engine::Ref<DailyBonusItem>& item : dailyBonusItems)
        if (DailyBonusItem* card = item.get(); card && card->Id == id) picked = card;
    if (!picked) return;
    AudioController::PlaySound(AUDIO::CARD);
    for (const engine::Ref<DailyBonusItem>& item : dailyBonusItems)
        if (DailyBonusItem* card = item.get()) card->OpenCard(id);
    chooseItem = picked;
    if (engine::Button* claim = ButtonClaim.get()) claim->gameObject()->SetActive(true);
    if (engine::Text* text = Text_.get()) text->SetText(TextData::COMEBACK_TOMORROW);
}

void DialogDailyBonus::PressClaim() {
    DailyBonusItem* card = chooseItem.get();
    if (!card) return;
    chooseItem = nullptr;  // one payment per pick
    Hide();
    AudioController::PlaySound(AUDIO::CLAIM);
    Profile& profile = DataManager::Instance().Record().PlayerProfile;
    game::DialogManager* dialogs = GameController::DialogManager.get();
    const engine::Vector3 from = card->transform()->position();
    const int id = static_cast<int>(card->PrizeId);
    if (DailyBonusItem::IsBooster(card->PrizeId)) {
        if (static_cast<size_t>(id) < profile.NumBoosters.size())
            Currency::Add(profile.NumBoosters[static_cast<size_t>(id)], card->Value);
        const engine::Image* icon = card->ImageIcon.get();
        if (dialogs && icon) dialogs->StartItemEffect(icon->sprite, from, PlayButtonPosition());
    } else if (card->PrizeId == PrizeId::BONUS_GEM1 || card->PrizeId == PrizeId::BONUS_GEM2) {
        Currency::Add(profile.Gem, card->Value);
        if (dialogs) dialogs->StartGemEffect(from);
    } else if (card->PrizeId == PrizeId::ENERGY) {
        Currency::Add(profile.Energy, card->Value);
        if (dialogs) dialogs->StartEnergyEffect(from);
    } else {
        Currency::Add(profile.Coin, card->Value);
        if (dialogs) dialogs->StartCoinEffect(from);
    }
    AnalyticsController::LogEvent(OPEN_LUCKY_CARD);
    Preference::Instance().SaveData();
}

engine::Button* DialogDailyBonus::BackButton() const { return ButtonClose.get(); }

}  // namespace game
