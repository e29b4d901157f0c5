#include "game/services/AdsController.h"

#include <utility>

#include "engine/core/Log.h"
#include "game/services/AdManager.h"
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
    AdManager::Instance().ShowReward(std::move(callback), [] { engine::Log::Info("ads: the video was skipped"); });
}

void AdsController::ShowInterstitial() {
    ++_interstitialRequests;
    AdManager::Instance().ShowFull();
    AnalyticsController::LogEvent(AnalyticsController::WATCH_ADS, AnalyticsController::WATCH_ADS_TYPE, "interstitial");
}

void AdsController::Reset() {
    _rewardAvailable = true;
    _rewardRequests = 0;
    _interstitialRequests = 0;
    AdManager::Instance().Reset();
}

}  // namespace game
