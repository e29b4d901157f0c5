// Splash: the second start-up screen. It waits, checking once per frame, until the
// remote settings have been fetched (RemoteConfigManager::IsFetchedSuccess), then
// enters the Load screen (position 2). With remote configuration off that is at once.
// The remote settings' own fetch completion enters the Load screen too, so EnterLoad
// makes sure it is requested only once.
//
// What must stay true: the Load screen is entered exactly once from the start-up
// screens, after the default or fetched settings are in place; a fetch that never
// ends leaves the game on the splash for at most FETCH_TIMEOUT seconds, after which the
// defaults are used.
#pragma once

#include "engine/routine/Routine.h"
#include "game/app/BaseController.h"

namespace game {

class Splash : public BaseController {
public:
    /// Seconds of real time the splash waits for a fetch before it goes on with the defaults.
    static constexpr float FETCH_TIMEOUT = 8.0f;

    /// Starts the wait.
    void Start() override;

    /// Requests the Load screen (position 2) unless a screen load is already pending
    /// or the start-up screens have been left.
    static void EnterLoad();

private:
    engine::Routine WaitForSettings();
};

}  // namespace game
