// AdManager: talks to the ad provider for the game's front (AdsController). It starts
// the provider once the remote settings are in (their "ad_type" and "is_showbanner"),
// holds interstitials back to one per IntervalInterstitial seconds, and keeps the
// callbacks of the rewarded video in progress.
//
// What must stay true: the first interstitial is never held back (the last one is
// taken to have been shown ten days before the run); a rewarded video's callbacks run
// at most once, and a later video's outcome never runs an earlier one's callback.
#pragma once

#include <functional>
#include <memory>

#include "game/services/AdProvider.h"

namespace game {

/// When the last interstitial was shown, and the rule that spaces them out.
struct TimeIntervalInterstitial {
    /// Seconds (on the manager's clock) of the last interstitial.
    double DateShowInterstitial = -10.0 * 24 * 3600;
    /// False if fewer than `interval` seconds have passed; otherwise stamps now and true.
    bool CheckInterval(float interval, double now);
};

class AdManager {
public:
    /// Shortest time between two interstitials, in seconds.
    static constexpr float INTERVAL_INTERSTITIAL = 120.0f;
    using Done = AdProvider::Done;

    float IntervalInterstitial = INTERVAL_INTERSTITIAL;
    bool isShowBanner = false;
    int ad_type = 0;
    TimeIntervalInterstitial timeInterval;

    static AdManager& Instance();

    /// Starts the provider with the remote settings (once they are in; then once only).
    void Init();
    void ShowBanner();
    void HideBanner();
    /// An interstitial, unless one was shown within IntervalInterstitial.
    void ShowFull();
    /// A rewarded video; `complete` or `skip` when it ends.
    void ShowReward(Done complete, Done skip);

    /// Replaces the provider (tests; phones would install their network's).
    void SetProvider(std::unique_ptr<AdProvider> provider);
    /// The clock the interval is measured on (real seconds by default).
    void SetClock(std::function<double()> clock) { _clock = std::move(clock); }
    /// Back to the start of a run: the desktop provider, nothing shown yet.
    void Reset();
    /// Interstitials actually shown.
    int InterstitialsShown() const { return _shown; }

private:
    AdManager();
    double Now() const;

    std::unique_ptr<AdProvider> _provider;
    std::function<double()> _clock;
    bool _initialised = false;
    int _shown = 0;
    uint64_t _rewardSerial = 0;
};

}  // namespace game
