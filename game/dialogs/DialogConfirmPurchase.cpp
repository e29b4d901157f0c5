#include "game/dialogs/DialogConfirmPurchase.h"

#include <algorithm>
#include <cctype>
#include <utility>

#include "engine/core/ComponentType.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/app/GameController.h"
#include "game/app/TemplateController.h"
#include "game/app/TextData.h"
#include "game/record/DataGame.h"
#include "game/rules/DataManager.h"

namespace game {

QV_COMPONENT(DialogConfirmPurchase, Popup) {
    f.Add("ButtonCancel", &DialogConfirmPurchase::ButtonCancel)
        .Add("ButtonOk", &DialogConfirmPurchase::ButtonOk)
        .Add("TextDes", &DialogConfirmPurchase::TextDes)
        .Add("TextValue", &DialogConfirmPurchase::TextValue)
        .Add("GoPieces", &DialogConfirmPurchase::GoPieces)
        .Add("SpriteKey", &DialogConfirmPurchase::SpriteKey)
        .Add("ImageIcon", &DialogConfirmPurchase::ImageIcon);
}

namespace {
std::string Upper(std::string s) {
    // Only the letters outside the colour tags: the tag's hex digits stay as written.
    bool inTag = false;
    for (char& c : s) {
        if (c == '<') inTag = true;
        if (!inTag) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        if (c == '>') inTag = false;
    }
    return s;
}

template <class Names>
std::string NameAt(const Names& names, int id) {
    return id >= 0 && static_cast<size_t>(id) < names.size() ? std::string(names[static_cast<size_t>(id)]) : "";
}

std::string Count(int have, int of) {
    return "<color=#FF8700>" + std::to_string(have) + "/" + std::to_string(of) + "</color>";
}

int PieceOf(const Part* part) { return part ? part->Piece : 0; }
}  // namespace

std::string DialogConfirmPurchase::Describe(const OfferInfo& offer, const Profile& p) {
    switch (offer.OfferType) {
        case OfferType::SUPER_BOX:
            return Upper(std::string(TextData::BOXS_NAME[1]));
        case OfferType::KEY:
            return Upper(std::string(TextData::BOXS_NAME[2]) + " KEY " + Count(p.NumKey, 20));
        case OfferType::SHIP_PIECES:
            return Upper(NameAt(TextData::SHIP_NAME, offer.Id) + " Ship PIECES " +
                         Count(PieceOf(p.GetShipInfo(offer.Id)), 40));
        case OfferType::TINY_PIECES:
            return Upper(NameAt(TextData::TINY_NAME, offer.Id) + " Sub Ship PIECES " +
                         Count(PieceOf(p.GetTinyInfo(offer.Id)), 40));
        case OfferType::CORE_PIECES:
            return Upper(NameAt(TextData::POWERCORE_NAME, offer.Id) + " PIECES " +
                         Count(PieceOf(p.GetPowerCoreInfo(offer.Id)), 40));
    }
    return {};
}

void DialogConfirmPurchase::Start() {
    Popup::Start();
    engine::Ref<DialogConfirmPurchase> self(this);
    if (engine::Button* b = ButtonOk.get())
        b->onClick.AddListener([self] {
            if (DialogConfirmPurchase* d = self.get()) d->PressOk();
        });
    if (engine::Button* b = ButtonCancel.get())
        b->onClick.AddListener([self] {
            if (DialogConfirmPurchase* d = self.get()) d->Hide();
        });
}

engine::Button* DialogConfirmPurchase::BackButton() const { return ButtonCancel.get(); }

void DialogConfirmPurchase::Show(const OfferInfo& offer, game::CallBack onOk) {
    Popup::Show();
    offerInfo = offer;
    callBack = std::move(onOk);
    const Profile& p = DataManager::Instance().Record().PlayerProfile;
    const bool piece = offer.OfferType != OfferType::SUPER_BOX && offer.OfferType != OfferType::KEY;
    if (engine::GameObject* mark = GoPieces.get()) mark->SetActive(piece);
    const TemplateController* t = GameController::TemplateController.get();
    const engine::Sprite* sprite = nullptr;
    if (offer.OfferType == OfferType::SUPER_BOX && t && t->BoxsSprite.size() > 1) sprite = t->BoxsSprite[1];
    if (offer.OfferType == OfferType::KEY) sprite = SpriteKey;
    if (t && piece) {
        const auto at = [&](const TemplateController::Sprites& s) {
            return offer.Id >= 0 && static_cast<size_t>(offer.Id) < s.size() ? s[static_cast<size_t>(offer.Id)]
                                                                             : nullptr;
        };
        if (offer.OfferType == OfferType::SHIP_PIECES) sprite = at(t->SpriteShipItem);
        if (offer.OfferType == OfferType::TINY_PIECES) sprite = at(t->SpriteTinyShipItem);
        if (offer.OfferType == OfferType::CORE_PIECES) sprite = t->GetPowerCoreSprite(0, offer.Id);
    }
    if (engine::Image* icon = ImageIcon.get(); icon && sprite) icon->sprite = sprite;
    if (engine::Text* des = TextDes.get()) des->SetText(Describe(offer, p));
    if (engine::Button* ok = ButtonOk.get())
        if (engine::Transform* label = ok->transform()->Find("Label"))
            if (auto* text = label->gameObject()->GetComponent<engine::Text>())
                text->SetText(std::to_string(offer.Price));
    if (engine::Text* value = TextValue.get()) value->SetText("+" + std::to_string(offer.Value));
}

void DialogConfirmPurchase::PressOk() {
    game::CallBack run = std::move(callBack);
    callBack = nullptr;
    Hide();
    if (run) run();
}

}  // namespace game
