#include "game/services/AdsController.h"

#include <utility>

#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/app/GameController.h"
#include "game/dialogs/DialogManager.h"
#include "game/dialogs/DialogRewardAd.h"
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
    // With the interface up the player watches the stand-in's card first; without one (a
    // test world, a headless tool) there is no one to watch and the reward comes at once.
    if (game::DialogManager* dialogs = GameController::DialogManager.get())
        if (game::DialogRewardAd* card = dialogs->DialogRewardAd()) {
            card->Show(std::move(callback));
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
