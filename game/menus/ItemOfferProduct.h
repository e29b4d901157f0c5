// ItemOfferProduct: one of the shop's three daily offers — a super box, mega-box keys or
// pieces of a part, for gems. A press asks DialogConfirmPurchase; its OK buys the offer
// (BoxRules::BuyOffer: paid, granted, marked bought) and saves before anything flies.
//
// What must stay true: a bought offer ignores presses; the tile shows the record's offer
// (Index into DataGame.OfferInfos), never a copy that could go stale across the day.
#pragma once

#include "engine/core/Object.h"
#include "game/app/BaseController.h"
#include "game/record/OfferInfo.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
struct Sprite;
}  // namespace engine

namespace game {

class ItemOfferProduct : public BaseController {
public:
    engine::Ref<engine::Text> TextPrice;
    engine::Ref<engine::Button> Button_;
    engine::Ref<engine::Text> TextOldPrice;
    engine::Ref<engine::Text> TextValue;
    engine::Ref<engine::Image> ImageIcon;
    engine::Ref<engine::GameObject> GoAvaiable;
    engine::Ref<engine::GameObject> GoPurchased;
    engine::Ref<engine::GameObject> GoPieces;
    const engine::Sprite* SpriteKey = nullptr;
    engine::Ref<engine::Text> TextCurrentValue;
    /// Which of today's offers this tile shows.
    int Index = 0;
    game::OfferInfo offerInfo;

    void Start() override;
    void SetOfferInfo(const game::OfferInfo& offer);
    void Press();
    /// Buys the offer (the confirm dialog's OK); false when refused or bought already.
    bool Confirm();
};

}  // namespace game
