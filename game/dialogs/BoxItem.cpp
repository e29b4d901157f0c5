#include "game/dialogs/BoxItem.h"

#include "engine/core/ComponentType.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/app/FormatUtil.h"
#include "game/app/GameController.h"
#include "game/app/TemplateController.h"

namespace game {

QV_COMPONENT(BoxItem, BaseController) {
    f.Add("ImageBackground", &BoxItem::ImageBackground)
        .Add("ImagePiece", &BoxItem::ImagePiece)
        .Add("ImagIcon", &BoxItem::ImagIcon)
        .Add("TextAmount", &BoxItem::TextAmount)
        .Add("SpriteBkgNormal", &BoxItem::SpriteBkgNormal)
        .Add("SpriteBkgPieces", &BoxItem::SpriteBkgPieces)
        .Add("GoEfect", &BoxItem::GoEfect);
}

namespace {
const engine::Sprite* At(const TemplateController::Sprites& sprites, int i) {
    return i >= 0 && static_cast<size_t>(i) < sprites.size() ? sprites[static_cast<size_t>(i)] : nullptr;
}

const engine::Sprite* IconOf(const BoxItemInfo& info) {
    const TemplateController* t = GameController::TemplateController.get();
    if (!t) return nullptr;
    const int kind = static_cast<int>(info.BoxItemType);
    switch (info.BoxItemType) {
        case BoxItemType::SHIP_PIECES:
            return At(t->SpriteShipItem, info.Id);
        case BoxItemType::TINYSHIP_PIECES:
            return At(t->SpriteTinyShipItem, info.Id);
        case BoxItemType::POWERCORE_PIECES:
            return t->GetPowerCoreSprite(0, info.Id);
        default:
            return At(t->IconRewardBox, kind);
    }
}
}  // namespace

void BoxItem::SetInfo(const BoxItemInfo& info, bool isEffect) {
    const bool special = static_cast<int>(info.BoxItemType) >= static_cast<int>(BoxItemType::KEY);
    const bool piece = special && info.BoxItemType != BoxItemType::KEY;
    if (engine::Image* bg = ImageBackground.get()) {
        const engine::Sprite* sprite = special ? SpriteBkgPieces : SpriteBkgNormal;
        if (sprite) bg->sprite = sprite;
    }
    if (engine::Image* icon = ImagIcon.get())
        if (const engine::Sprite* sprite = IconOf(info)) icon->sprite = sprite;
    if (engine::GameObject* mark = ImagePiece.get()) mark->SetActive(piece);
    if (engine::Text* amount = TextAmount.get()) amount->SetText(FormatUtil::FormatMoneyDetail(info.Amount));
    if (engine::GameObject* glow = GoEfect.get()) glow->SetActive(isEffect);
}

}  // namespace game
