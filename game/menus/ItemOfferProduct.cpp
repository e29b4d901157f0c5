#include "game/menus/ItemOfferProduct.h"

#include <algorithm>
#include <string>

#include "engine/core/ComponentType.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/app/GameController.h"
#include "game/app/TemplateController.h"
#include "game/dialogs/DialogConfirmPurchase.h"
#include "game/dialogs/DialogManager.h"
#include "game/dialogs/DialogOpenBox.h"
#include "game/menus/GameState.h"
#include "game/menus/MainController.h"
#include "game/record/DataGame.h"
#include "game/record/Preference.h"
#include "game/rules/BoxRules.h"
#include "game/rules/DataManager.h"
#include "game/widgets/Tab.h"

namespace game {

QV_COMPONENT(ItemOfferProduct, BaseController) {
    f.Add("TextPrice", &ItemOfferProduct::TextPrice)
        .Add("Button_", &ItemOfferProduct::Button_)
        .Add("TextOldPrice", &ItemOfferProduct::TextOldPrice)
        .Add("TextValue", &ItemOfferProduct::TextValue)
        .Add("ImageIcon", &ItemOfferProduct::ImageIcon)
        .Add("GoAvaiable", &ItemOfferProduct::GoAvaiable)
        .Add("GoPurchased", &ItemOfferProduct::GoPurchased)
        .Add("GoPieces", &ItemOfferProduct::GoPieces)
        .Add("SpriteKey", &ItemOfferProduct::SpriteKey)
        .Add("TextCurrentValue", &ItemOfferProduct::TextCurrentValue)
        .Add("Index", &ItemOfferProduct::Index);
}

namespace {
void SetActive(const engine::Ref<engine::GameObject>& o, bool on) {
    if (engine::GameObject* g = o.get()) g->SetActive(on);
}
void SetText(const engine::Ref<engine::Text>& t, const std::string& s, bool shown = true) {
    if (engine::Text* text = t.get()) {
        text->SetText(s);
        text->gameObject()->SetActive(shown);
    }
}
const engine::Sprite* At(const TemplateController::Sprites& s, int i) {
    return i >= 0 && static_cast<size_t>(i) < s.size() ? s[static_cast<size_t>(i)] : nullptr;
}
}  // namespace

void ItemOfferProduct::Start() {
    BaseController::Start();
    if (!Button_) Button_ = gameObject()->GetComponent<engine::Button>();  // the tile itself by default
    engine::Ref<ItemOfferProduct> self(this);
    if (engine::Button* b = Button_.get())
        b->onClick.AddListener([self] {
            if (ItemOfferProduct* tile = self.get()) tile->Press();
        });
}

void ItemOfferProduct::SetOfferInfo(const OfferInfo& offer) {
    offerInfo = offer;
    const Profile& p = DataManager::Instance().Record().PlayerProfile;
    const TemplateController* t = GameController::TemplateController.get();
    const engine::Sprite* icon = nullptr;
    SetText(TextOldPrice, "", false);
    switch (offer.OfferType) {
        case OfferType::SUPER_BOX:
            SetText(TextOldPrice, std::to_string(BoxRules::SUPER_BOX_PRICE_GEM));
            SetActive(GoPieces, false);
            SetText(TextCurrentValue, "", false);
            icon = t ? At(t->BoxsSprite, 1) : nullptr;
            break;
        case OfferType::KEY:
            SetActive(GoPieces, false);
            icon = SpriteKey;
            SetText(TextCurrentValue, std::to_string(p.NumKey) + "/20");
            break;
        case OfferType::SHIP_PIECES:
        case OfferType::TINY_PIECES:
        case OfferType::CORE_PIECES: {
            SetActive(GoPieces, true);
            const Part* part = offer.OfferType == OfferType::SHIP_PIECES   ? p.GetShipInfo(offer.Id)
                               : offer.OfferType == OfferType::TINY_PIECES ? p.GetTinyInfo(offer.Id)
                                                                           : p.GetPowerCoreInfo(offer.Id);
            if (t)
                icon = offer.OfferType == OfferType::SHIP_PIECES   ? At(t->SpriteShipItem, offer.Id)
                       : offer.OfferType == OfferType::TINY_PIECES ? At(t->SpriteTinyShipItem, offer.Id)
                                                                   : t->GetPowerCoreSprite(0, offer.Id);
            SetText(TextCurrentValue, std::to_string(part ? part->Piece : 0) + "/40");
            break;
        }
    }
    if (engine::Image* image = ImageIcon.get(); image && icon) image->sprite = icon;
    SetActive(GoPurchased, offer.IsPurchased);
    SetActive(GoAvaiable, !offer.IsPurchased);
    SetText(TextPrice, std::to_string(offer.Price));
    SetText(TextValue, "+" + std::to_string(offer.Value));
}

void ItemOfferProduct::Press() {
    if (offerInfo.IsPurchased) return;
    game::DialogManager* dialogs = GameController::DialogManager.get();
    game::DialogConfirmPurchase* confirm = dialogs ? dialogs->DialogConfirmPurchase() : nullptr;
    engine::Ref<ItemOfferProduct> self(this);
    if (!confirm) {
        Confirm();
        return;
    }
    confirm->Show(offerInfo, [self] {
        if (ItemOfferProduct* tile = self.get()) tile->Confirm();
    });
}

bool ItemOfferProduct::Confirm() {
    DataGame& record = DataManager::Instance().Record();
    if (!BoxRules::BuyOffer(record, Index)) return false;
    Preference::Instance().SaveData();
    const OfferInfo bought = (*record.OfferInfos)[static_cast<size_t>(Index)];
    SetOfferInfo(bought);
    game::DialogManager* dialogs = GameController::DialogManager.get();
    if (!dialogs) return true;
    if (bought.OfferType == OfferType::SUPER_BOX) {
        if (game::DialogOpenBox* opening = dialogs->DialogOpenBox()) opening->Show(BoxRules::SUPER);
        return true;
    }
    // Keys fly to the home tab, pieces to the upgrades tab.
    game::MainController* main = GameState::MainController();
    const int tab = bought.OfferType == OfferType::KEY ? MainController::TAB_HOME : MainController::TAB_UPGRADE;
    engine::Vector3 to = transform()->position();
    if (main && main->TabOption && static_cast<size_t>(tab) < main->TabOption->Buttons.size())
        if (engine::Button* b = main->TabOption->Buttons[static_cast<size_t>(tab)].get())
            to = b->transform()->position();
    const engine::Sprite* sprite = ImageIcon ? ImageIcon->sprite : nullptr;
    dialogs->StartMoneyEffect(transform()->position(), sprite, to, std::min(bought.Value, 10));
    return true;
}

}  // namespace game
