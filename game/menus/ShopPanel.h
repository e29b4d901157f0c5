// ShopPanel: the shop tab — today's free gift, three coin packs for gems, today's three
// item offers with the countdown to their reset at local midnight, and the gem packs,
// which this desktop build cannot sell (it has no store: the stand-in says so and never
// grants anything). Each purchase pays through GameController::Purchase via BoxRules,
// and is saved in the same press, before any icon flies.
//
// What must stay true: the gift is granted once a day; a refused payment changes nothing;
// the panel shows the record's gift and offers, redrawn by the daily roll-over.
#pragma once

#include <vector>

#include "engine/core/Object.h"
#include "game/menus/GameState.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace game {

class ItemOfferProduct;

class ShopPanel : public GameState {
public:
    engine::Ref<engine::Button> ButtonVipInfo;
    engine::Ref<engine::Text> TextTimeReset;
    engine::Ref<engine::Image> FreeGiftImage;
    engine::Ref<engine::GameObject> GoClaimGift;
    engine::Ref<engine::GameObject> GoClaimedGift;
    engine::Ref<engine::Button> ButtonFreeGift;
    engine::Ref<engine::Text> TextValue;
    engine::Ref<engine::Button> ButtonBuyCoin1;
    engine::Ref<engine::Button> ButtonBuyCoin2;
    engine::Ref<engine::Button> ButtonBuyCoin3;
    /// The gem packs' stand-in: a press says plainly there is no store here.
    engine::Ref<engine::Button> ButtonGemStore;
    std::vector<engine::Ref<game::ItemOfferProduct>> ItemOfferProducts;

    void Start() override;
    void OnEnable() override;
    void Update() override;
    void Open() override;
    void RefreshInfo();
    void PressFreeGift();
    void PressBuyCoin(int index);
    void PressGemStore();

    /// What the gem packs' stand-in says when pressed.
    static constexpr const char* NO_STORE = "This desktop build has no store: nothing was charged and nothing granted.";

private:
    /// The daily roll-over, when due, saved.
    void CheckNewDay();
    float time_ = 0.0f;
};

}  // namespace game
