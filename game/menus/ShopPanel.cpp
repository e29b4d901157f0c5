#include "game/menus/ShopPanel.h"

#include <string>

#include "engine/core/ComponentType.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/app/FormatUtil.h"
#include "game/app/GameController.h"
#include "game/app/TemplateController.h"
#include "game/app/TextData.h"
#include "game/dialogs/DialogManager.h"
#include "game/dialogs/DialogOpenBox.h"
#include "game/dialogs/DialogVip.h"
#include "game/menus/ItemOfferProduct.h"
#include "game/menus/MainController.h"
#include "game/record/DataGame.h"
#include "game/record/Preference.h"
#include "game/rules/BoxRules.h"
#include "game/rules/DataManager.h"
#include "game/services/AnalyticsController.h"

namespace game {

QV_COMPONENT(ShopPanel, GameState) {
    f.Add("ButtonVipInfo", &ShopPanel::ButtonVipInfo)
        .Add("TextTimeReset", &ShopPanel::TextTimeReset)
        .Add("FreeGiftImage", &ShopPanel::FreeGiftImage)
        .Add("GoClaimGift", &ShopPanel::GoClaimGift)
        .Add("GoClaimedGift", &ShopPanel::GoClaimedGift)
        .Add("ButtonFreeGift", &ShopPanel::ButtonFreeGift)
        .Add("TextValue", &ShopPanel::TextValue)
        .Add("ButtonBuyCoin1", &ShopPanel::ButtonBuyCoin1)
        .Add("ButtonBuyCoin2", &ShopPanel::ButtonBuyCoin2)
        .Add("ButtonBuyCoin3", &ShopPanel::ButtonBuyCoin3)
        .Add("ButtonGemStore", &ShopPanel::ButtonGemStore)
        .Add("ItemOfferProducts", &ShopPanel::ItemOfferProducts);
}

namespace {
void SetActive(const engine::Ref<engine::GameObject>& o, bool on) {
    if (engine::GameObject* g = o.get()) g->SetActive(on);
}
}  // namespace

void ShopPanel::Start() {
    GameState::Start();
    engine::Ref<ShopPanel> self(this);
    const auto wire = [self](const engine::Ref<engine::Button>& button, std::function<void(ShopPanel&)> press) {
        if (engine::Button* b = button.get())
            b->onClick.AddListener([self, press] {
                if (ShopPanel* shop = self.get()) press(*shop);
            });
    };
    wire(ButtonVipInfo, [](ShopPanel&) {
        if (game::DialogManager* dialogs = GameController::DialogManager.get())
            if (game::DialogVip* vip = dialogs->DialogVip()) vip->Show(1);
    });
    wire(ButtonFreeGift, [](ShopPanel& s) { s.PressFreeGift(); });
    wire(ButtonBuyCoin1, [](ShopPanel& s) { s.PressBuyCoin(0); });
    wire(ButtonBuyCoin2, [](ShopPanel& s) { s.PressBuyCoin(1); });
    wire(ButtonBuyCoin3, [](ShopPanel& s) { s.PressBuyCoin(2); });
    wire(ButtonGemStore, [](ShopPanel& s) { s.PressGemStore(); });
    for (size_t i = 0; i < ItemOfferProducts.size(); ++i)
        if (ItemOfferProduct* tile = ItemOfferProducts[i].get()) tile->Index = static_cast<int>(i);
    RefreshInfo();
}

void ShopPanel::OnEnable() {
    GameState::OnEnable();
    RefreshInfo();
}

void ShopPanel::Open() {
    GameState::Open();
    if (engine::Button* vip = ButtonVipInfo.get())
        vip->gameObject()->SetActive(DataManager::Instance().Record().PlayerProfile.VipRank <= 0);
    CheckNewDay();
    RefreshInfo();
}

void ShopPanel::Update() {
    time_ += engine::Time::unscaledDeltaTime;
    if (time_ < 1.0f && TextTimeReset && !TextTimeReset->text.empty()) return;
    time_ = 0.0f;
    if (engine::Text* t = TextTimeReset.get())
        t->SetText(FormatUtil::Format(TextData::RESET_QUEST2, FormatUtil::FormatTime(DataManager::SecondsToNextDay())));
    if (DataManager::Instance().NextDay()) {
        CheckNewDay();
        RefreshInfo();
    }
}

void ShopPanel::CheckNewDay() {
    DataManager& data = DataManager::Instance();
    if (!data.NextDay()) return;
    data.InitDaily();
    Preference::Instance().SaveData();
}

void ShopPanel::RefreshInfo() {
    DataGame& record = DataManager::Instance().Record();
    SetActive(GoClaimGift, !record.IsClaimedGiftDaily);
    SetActive(GoClaimedGift, record.IsClaimedGiftDaily);
    if (engine::Button* vip = ButtonVipInfo.get()) vip->gameObject()->SetActive(record.PlayerProfile.VipRank <= 0);
    if (const TemplateController* t = GameController::TemplateController.get(); t && FreeGiftImage) {
        const auto prize = [&](PrizeId id) {
            const size_t i = static_cast<size_t>(id);
            return i < t->IconPrize.size() ? t->IconPrize[i] : nullptr;
        };
        const engine::Sprite* sprite = record.DailyGiftId == 0   ? prize(PrizeId::BONUS_COIN1)
                                       : record.DailyGiftId == 1 ? prize(PrizeId::BONUS_GEM1)
                                       : record.DailyGiftId == 2 ? prize(PrizeId::ENERGY)
                                       : t->BoxsSprite.empty()   ? nullptr
                                                                 : t->BoxsSprite[0];
        if (sprite) FreeGiftImage->sprite = sprite;
    }
    if (engine::Text* v = TextValue.get()) v->SetText("+" + std::to_string(record.DailyGiftValue));
    if (!record.OfferInfos || record.OfferInfos->empty()) {
        DataManager::Instance().RandomItemOffer();
        Preference::Instance().SaveData();
    }
    for (size_t i = 0; i < ItemOfferProducts.size(); ++i)
        if (ItemOfferProduct* tile = ItemOfferProducts[i].get(); tile && i < record.OfferInfos->size())
            tile->SetOfferInfo((*record.OfferInfos)[i]);
}

void ShopPanel::PressFreeGift() {
    DataGame& record = DataManager::Instance().Record();
    const BoxRules::Gift gift = BoxRules::ClaimFreeGift(record);
    if (gift == BoxRules::Gift::NONE) return;
    Preference::Instance().SaveData();
    RefreshInfo();
    AnalyticsController::LogEvent("claim_free_gift");
    if (game::MainController* main = GameState::MainController())
        if (engine::GameObject* dot = main->DotShop.get()) dot->SetActive(false);
    game::DialogManager* dialogs = GameController::DialogManager.get();
    if (!dialogs) return;
    const engine::Vector3 from = ButtonFreeGift ? ButtonFreeGift->transform()->position() : transform()->position();
    switch (gift) {
        case BoxRules::Gift::COINS:
            dialogs->StartCoinEffect(from);
            break;
        case BoxRules::Gift::GEMS:
            dialogs->StartGemEffect(from);
            break;
        case BoxRules::Gift::ENERGY:
            dialogs->StartEnergyEffect(from);
            break;
        default:
            if (game::DialogOpenBox* opening = dialogs->DialogOpenBox()) opening->Show(BoxRules::NORMAL);
            break;
    }
}

void ShopPanel::PressBuyCoin(int index) {
    if (!BoxRules::BuyCoinPack(index)) return;
    Preference::Instance().SaveData();
    const engine::Ref<engine::Button>* buttons[] = {&ButtonBuyCoin1, &ButtonBuyCoin2, &ButtonBuyCoin3};
    engine::Button* b = buttons[index]->get();
    if (game::DialogManager* dialogs = GameController::DialogManager.get())
        dialogs->StartCoinEffect(b ? b->transform()->position() : transform()->position());
}

void ShopPanel::PressGemStore() { GameState::ShowToast(NO_STORE); }

}  // namespace game
