#include "game/services/AdsController.h"

#include <utility>

#include "engine/core/Log.h"
#include "game/services/AnalyticsController.h"

namespace game {

AdsController& AdsController::Instance() {
    static AdsController instance;
    return instance;
}

void AdsController::ShowReward(AdCallBack callback) {
    ++_rewardRequests;
    AnalyticsController::LogEvent(AnalyticsController::WATCH_ADS, AnalyticsController::WATCH_ADS_TYPE, "reward");
    if (!_rewardAvailable) {
        engine::Log::Info("ads: no rewarded video available; no reward");
        return;
    }
    AdCallBack granted = std::move(callback);
    if (granted) granted();
}

void AdsController::ShowInterstitial() {
    ++_interstitialRequests;
    AnalyticsController::LogEvent(AnalyticsController::WATCH_ADS, AnalyticsController::WATCH_ADS_TYPE, "interstitial");
}

void AdsController::Reset() {
    _rewardAvailable = true;
    _rewardRequests = 0;
    _interstitialRequests = 0;
}

}  // namespace game
