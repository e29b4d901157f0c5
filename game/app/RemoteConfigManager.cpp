/*
 * Keeps one manager registered in s_instance: Awake claims the place and sets the fetch flag, and
 * Start relies on that claim before it ends the fetch.
 */
#include "game/app/RemoteConfigManager.h"

#include "engine/core/ComponentType.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/app/Splash.h"

namespace game {

QV_COMPONENT(RemoteConfigManager, BaseController) { f.Add("isRemoteConfig", &RemoteConfigManager::isRemoteConfig); }

RemoteConfigManager* RemoteConfigManager::Instance() { return s_instance.IsAlive() ? s_instance.get() : nullptr; }

void RemoteConfigManager::Awake() {
    // A reference to a destroyed manager counts as empty, so a later one can register.
    if (s_instance.IsAlive() && s_instance.get() != this) {
        engine::Destroy(gameObject());
        return;
    }
    s_instance = this;
    engine::DontDestroyOnLoad(gameObject());
    IsFetchedSuccess = !isRemoteConfig;
}

void RemoteConfigManager::Start() {
    BaseController::Start();
    // An unregistered duplicate stops here, so it cannot request the Load screen.
    if (s_instance.get() != this) return;
    if (isRemoteConfig) {
        engine::Log::Warning("RemoteConfig: no remote-configuration service in this build; the defaults are used");
        IsFetchedSuccess = false;
        OnRemoteConfigFetched();
    }
}

void RemoteConfigManager::OnRemoteConfigFetched() { Splash::EnterLoad(); }

}  // namespace game
