// AdsController: the game's front to advertising — rewarded videos offered for a
// reward (the revive, quest progress, box openings, gems) and the interstitial after
// a lost match.
//
// The requests go to AdManager and its provider. This desktop build has no ad network:
// a rewarded video is granted only after the player has sat through the short in-game
// supply-drop card (and never when they skip it), so a reward is never silently free;
// an interstitial shows nothing. Both requests are still reported to analytics as the
// phone build reports them ("watch_ads", type "reward" or "interstitial"). SetRewardAvailable(false) makes the
// stand-in behave like a network with no video to offer (tests, or a build that wants
// the revive offer gone): IsReady turns false and ShowReward grants nothing.
//
// What must stay true: a reward callback runs at most once per ShowReward, and never
// when no video is available; a refused request loses nothing but the reward.
#pragma once

#include <functional>

namespace game {

class AdsController {
public:
    /// What a completed rewarded video grants.
    using AdCallBack = std::function<void()>;

    /// The process-wide front.
    static AdsController& Instance();

    /// A rewarded video; `callback` runs once it has been watched (the supply-drop card here).
    void ShowReward(AdCallBack callback);
    /// An interstitial (after a lost match); nothing to show on this build.
    void ShowInterstitial();
    /// True when a rewarded video can be shown now.
    bool IsReady() const { return _rewardAvailable; }

    /// Whether rewarded videos are available (true by default).
    void SetRewardAvailable(bool available) { _rewardAvailable = available; }
    /// Rewarded videos asked for and interstitials asked for, since the start of the run.
    int RewardRequests() const { return _rewardRequests; }
    int InterstitialRequests() const { return _interstitialRequests; }
    /// Back to the start-of-run state (available, no requests counted, the desktop provider).
    void Reset();

private:
    bool _rewardAvailable = true;
    int _rewardRequests = 0;
    int _interstitialRequests = 0;
};

}  // namespace game
