// RemoteConfigManager (stand-in): the holder of the remote settings, as far as the
// start-up screens need it today. It sits on the splash screen and survives screen
// switches; a second one destroys itself. With remote configuration switched off
// (the authored isRemoteConfig, false in the shipped splash) its fetch counts as
// successful from the start, and the splash moves on at once.
//
// The real service (defaults list, fetch, typed lookups) replaces this class. Until
// then, with isRemoteConfig set there is no service to ask: the fetch ends at once,
// unsuccessful, the defaults stay in force and the Load screen is entered, as after
// any failed fetch.
//
// What must stay true: Instance() is the first manager of the run while it lives;
// the Load screen is requested once however many ways a fetch ends (Splash::EnterLoad).
#pragma once

#include "engine/core/Object.h"
#include "game/app/BaseController.h"

namespace game {

class RemoteConfigManager : public BaseController {
public:
    /// Whether the remote-configuration service is asked for values at all (authored).
    bool isRemoteConfig = false;
    /// True when the last fetch succeeded, or from the start when isRemoteConfig is false.
    bool IsFetchedSuccess = false;

    /// The manager of the run, or null before the splash has created one.
    static RemoteConfigManager* Instance();

    /// Registers and keeps itself across screen switches (or removes a second manager),
    /// and marks the fetch; see the header comment.
    void Awake() override;
    /// With isRemoteConfig, runs the (absent) service's fetch.
    void Start() override;
    /// A fetch has ended: the values are applied and the Load screen is entered.
    void OnRemoteConfigFetched();

private:
    static inline engine::Ref<RemoteConfigManager> s_instance;
};

}  // namespace game
