// DialogVip: the VIP levels, one page each (rank 0 to 6, shown as VIP 1 to 7) in a
// horizontal snap list. The page in focus shows its benefits, its one-time reward
// (coins, gems and, from rank 1, a card), the player's VIP points over the rank's
// requirement and a claim button; the rank-0 page shows its own greeting instead.
// While the list moves, each page's icon is scaled by its distance from the centre
// (full size in the middle, SIDE_SCALE at a page's width or more away).
//
// What must stay true:
// - A rank's reward can be claimed once, and only when the player's rank reaches it; a
//   claim pays the gems and coins, unlocks the rank's card at its VIP slot and saves.
// - Exactly one of ButtonClaim and ClaimDisable shows on a rewarding page.
#pragma once

#include <vector>

#include "engine/core/Object.h"
#include "game/dialogs/Popup.h"

namespace engine {
class Button;
class GameObject;
class Image;
class PageView;
class Text;
}  // namespace engine

namespace game {

class ProgressBar;
class RewardItem;

class DialogVip : public Popup {
public:
    engine::Ref<engine::Button> ButtonClose;
    /// The pages, rank 0 first; each page's first Image is its icon.
    engine::Ref<engine::PageView> PageList;
    /// Coin, gem and card slots.
    std::vector<engine::Ref<game::RewardItem>> RewardItems;
    /// The two benefit lines.
    std::vector<engine::Ref<engine::Text>> TextBenefit;
    engine::Ref<game::ProgressBar> ProgressBar_;
    engine::Ref<engine::Button> ButtonClaim;
    /// The look of a reward claimed already or not reached yet.
    engine::Ref<engine::GameObject> ClaimDisable;
    /// "VIP n".
    engine::Ref<engine::Text> TextVip;
    /// Benefits, rewards, progress and claim.
    engine::Ref<engine::GameObject> GoBenefit;
    /// What the rank-0 page shows instead.
    engine::Ref<engine::GameObject> Vip1;
    /// The rank of the page in focus.
    int vipTier = 0;

    void Start() override;
    engine::Button* BackButton() const override;
    /// Opens on the player's rank.
    void Show() override;
    /// Opens on rank `tier`.
    void Show(int tier);
    /// Turns the list to the page of vipTier.
    void OnLoadComplete() override;
    /// Fills the content of the page whose icon is `vipIcon`.
    void SetFocus(engine::Image* vipIcon);
    /// Scales every page's icon by its distance from the centre.
    void UpdateScale();
    /// Pays the reward of the page in focus.
    void PressClaim();
    /// Follows the list: the scale while it moves, the focus once a page change ends.
    void Update() override;

    /// True when rank `tier`'s reward can be claimed now.
    static bool CanClaim(int tier);
    /// The icon scale of a page whose centre is `offset` from the view's centre, for pages `pageSize` wide.
    static float IconScale(float offset, float pageSize);

    static constexpr float SIDE_SCALE = 0.7f;
    static constexpr float ICON_FADE_TIME = 0.2f;
    static constexpr float ICON_DIM_ALPHA = 0.5f;

private:
    engine::Image* PageIcon(int page) const;
    int _focused = -1;
};

}  // namespace game
