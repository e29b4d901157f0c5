// AdProvider: what actually shows ads — one implementation per ad network, behind the
// game's front (AdsController) and manager (AdManager). This desktop build has no ad
// network: its provider (SupplyDropProvider) shows no banners and no interstitials,
// and grants a rewarded video only after the player has sat through a short in-game
// "supply drop" card (DialogSupplyDrop), which they may skip for no reward.
//
// What must stay true: `complete` runs at most once per ShowReward and only when the
// reward was earned; `skip` runs instead when it was not; neither runs twice.
#pragma once

#include <functional>
#include <memory>

namespace game {

class AdProvider {
public:
    using Done = std::function<void()>;
    virtual ~AdProvider() = default;
    /// Starts the network with the remote settings' choice of network and banner switch.
    virtual void Init(int adType, bool showBanner) = 0;
    virtual void ShowBanner() = 0;
    virtual void HideBanner() = 0;
    /// Shows an interstitial if one is loaded; true when one was shown.
    virtual bool ShowInterstitial() = 0;
    /// Plays a rewarded video: `complete` when it was earned, `skip` when not.
    virtual void ShowReward(Done complete, Done skip) = 0;
};

/// The desktop provider: the supply-drop card for rewards, nothing else.
class SupplyDropProvider : public AdProvider {
public:
    void Init(int, bool) override {}
    void ShowBanner() override {}
    void HideBanner() override {}
    bool ShowInterstitial() override { return false; }
    /// Opens the supply-drop card; without one (no dialogs) nothing is earned and `skip` runs.
    void ShowReward(Done complete, Done skip) override;
};

}  // namespace game
