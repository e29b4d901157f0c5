#include "game/app/Splash.h"

#include "engine/Engine.h"
#include "engine/core/ComponentType.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "game/app/GameTypes.h"
#include "game/app/RemoteConfigManager.h"

namespace game {

QV_COMPONENT(Splash, BaseController) {}

void Splash::Start() {
    BaseController::Start();
    StartCoroutine(WaitForSettings());
}

engine::Routine Splash::WaitForSettings() {
    const double deadline = engine::Time::unscaledTimeAsDouble + FETCH_TIMEOUT;
    // The manager is looked up again at each check, so one that appears late is still noticed; a
    // null one counts as not fetched.
    co_await engine::WaitUntil([deadline] {
        RemoteConfigManager* config = RemoteConfigManager::Instance();
        return (config && config->IsFetchedSuccess) || engine::Time::unscaledTimeAsDouble >= deadline;
    });
    RemoteConfigManager* config = RemoteConfigManager::Instance();
    // The wait does not say which of its two conditions ended it, so the flag is read once more.
    if (!config || !config->IsFetchedSuccess)
        engine::Log::Warning("Splash: the remote settings did not arrive in time; the defaults are used");
    EnterLoad();
}

void Splash::EnterLoad() {
    engine::Engine* engine = engine::Engine::Current();
    if (!engine) return;
    engine::Screens& screens = engine->screens();
    // Once the Load screen has been asked for (it is pending) or reached, the start-up is done.
    if (screens.loading() || screens.activeIndex() >= static_cast<int>(GAME_SCENE::LOAD)) return;
    screens.LoadAsync(static_cast<int>(GAME_SCENE::LOAD));
}

}  // namespace game
