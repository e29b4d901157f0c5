// RemoteConfigManager: the remote settings — a typed list of named values with
// authored defaults (RemoteConfigData), fetched from the game's server at start-up
// (RemoteConfigService, its config.json) and answered by typed lookups. It sits on the
// splash screen and survives screen switches; a second one destroys itself.
//
// Defaults are in force from creation. With isRemoteConfig off the fetch counts as
// successful at once. With it on, the first fetch that ends — successfully or not —
// applies what it got and enters the Load screen; the splash also moves on by itself
// after Splash::FETCH_TIMEOUT seconds, so a slow or absent server costs at most that.
// Offline (no server set) the fetch ends at once, unsuccessful, and the defaults stay.
//
// What must stay true: Instance() is the first manager of the run while it lives; the
// Load screen is requested once however a fetch ends (Splash::EnterLoad); a value the
// server sends of the wrong type, or not at all, leaves that key's default in force.
#pragma once

#include <string>

#include "engine/core/Object.h"
#include "engine/routine/Routine.h"
#include "game/app/BaseController.h"
#include "game/app/RemoteConfigData.h"
#include "game/app/RemoteConfigService.h"

namespace game {

/// The keys the game reads.
struct RemoteConfigParamater {
    static constexpr const char* AD_TYPE = "ad_type";
    static constexpr const char* IS_SHOWBANNER = "is_showbanner";
};

class RemoteConfigManager : public BaseController {
public:
    /// Whether the remote-configuration service is asked for values at all (authored).
    bool isRemoteConfig = false;
    /// True when the last fetch succeeded, or from the start when isRemoteConfig is false.
    bool IsFetchedSuccess = false;
    /// The settings (authored list, current typed values).
    RemoteConfigData remoteConfigData;

    /// The manager of the run, or null before the splash has created one.
    static RemoteConfigManager* Instance();

    /// Registers and keeps itself (or removes a second manager), installs the defaults
    /// and marks the fetch.
    void Awake() override;
    /// Starts the service (and, with isRemoteConfig, its fetch).
    void Start() override;
    /// A fetch has ended: the service's values are applied and the Load screen is entered.
    void OnRemoteConfigFetched();

    /// The current value of `key`; a key that is not there logs an error and gives 0.
    int GetInt(const std::string& key) const;
    /// As GetInt, false for a missing key.
    bool GetBool(const std::string& key) const;
    /// As GetInt, "" for a missing key.
    std::string GetString(const std::string& key) const;
    /// The service adapter (tests read its outcome).
    const RemoteConfigService& Service() const { return _service; }

private:
    engine::Routine Fetch();
    void FetchCompleted();

    RemoteConfigService _service;
    static inline engine::Ref<RemoteConfigManager> s_instance;
};

}  // namespace game
