#include "game/services/AdManager.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "game/app/GameController.h"
#include "game/app/RemoteConfigManager.h"
#include "game/dialogs/DialogManager.h"
#include "game/dialogs/DialogSupplyDrop.h"

namespace game {

bool TimeIntervalInterstitial::CheckInterval(float interval, double now) {
    if (now - DateShowInterstitial < interval) return false;
    DateShowInterstitial = now;
    return true;
}

void SupplyDropProvider::ShowReward(Done complete, Done skip) {
    game::DialogManager* dialogs = GameController::DialogManager.get();
    DialogSupplyDrop* card = dialogs ? dialogs->DialogSupplyDrop() : nullptr;
    if (!card) {
        engine::Log::Info("ads: no supply-drop card to show; no reward");
        if (skip) skip();
        return;
    }
    card->Show(std::move(complete), std::move(skip));
}

AdManager::AdManager() { Reset(); }

AdManager& AdManager::Instance() {
    static AdManager manager;
    return manager;
}

void AdManager::Reset() {
    _provider = std::make_unique<SupplyDropProvider>();
    _clock = {};
    _initialised = false;
    _shown = 0;
    timeInterval = {};
    IntervalInterstitial = INTERVAL_INTERSTITIAL;
}

void AdManager::SetProvider(std::unique_ptr<AdProvider> provider) {
    _provider = std::move(provider);
    _initialised = false;
}

double AdManager::Now() const { return _clock ? _clock() : engine::Time::unscaledTimeAsDouble; }

void AdManager::Init() {
    if (_initialised || !_provider) return;
    RemoteConfigManager* config = RemoteConfigManager::Instance();
    // Ads start once the remote settings are in; until then they wait.
    if (config && !config->IsFetchedSuccess && config->isRemoteConfig) return;
    if (config) {
        ad_type = config->GetInt(RemoteConfigParamater::AD_TYPE);
        isShowBanner = config->GetBool(RemoteConfigParamater::IS_SHOWBANNER);
    }
    _provider->Init(ad_type, isShowBanner);
    _initialised = true;
}

void AdManager::ShowBanner() {
    Init();
    if (_provider && isShowBanner) _provider->ShowBanner();
}

void AdManager::HideBanner() {
    if (_provider) _provider->HideBanner();
}

void AdManager::ShowFull() {
    Init();
    if (!_provider || !timeInterval.CheckInterval(IntervalInterstitial, Now())) return;
    if (_provider->ShowInterstitial()) ++_shown;
}

void AdManager::ShowReward(Done complete, Done skip) {
    Init();
    if (!_provider) {
        if (skip) skip();
        return;
    }
    // Each video's outcome runs only its own callbacks, once.
    const uint64_t serial = ++_rewardSerial;
    auto ended = std::make_shared<bool>(false);
    _provider->ShowReward(
        [this, serial, ended, complete] {
            if (*ended || serial != _rewardSerial) return;
            *ended = true;
            if (complete) complete();
        },
        [ended, skip] {
            if (*ended) return;
            *ended = true;
            if (skip) skip();
        });
}

}  // namespace game
