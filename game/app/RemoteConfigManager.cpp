#include "game/app/RemoteConfigManager.h"

#include "engine/core/ComponentType.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/net/Http.h"
#include "game/app/Splash.h"

namespace game {

QV_COMPONENT(RemoteConfigManager, BaseController) {
    f.Add("isRemoteConfig", &RemoteConfigManager::isRemoteConfig);
    f.Add("remoteConfigData", &RemoteConfigManager::remoteConfigData);
}

RemoteConfigManager* RemoteConfigManager::Instance() { return s_instance.IsAlive() ? s_instance.get() : nullptr; }

void RemoteConfigManager::Awake() {
    if (s_instance.IsAlive() && s_instance.get() != this) {
        engine::Destroy(gameObject());
        return;
    }
    s_instance = this;
    engine::DontDestroyOnLoad(gameObject());
    remoteConfigData.SetDefaultValue();
    IsFetchedSuccess = !isRemoteConfig;
}

void RemoteConfigManager::Start() {
    BaseController::Start();
    if (s_instance.get() != this) return;
    std::map<std::string, std::string> defaults;
    for (const RemoteConfigEntry& e : remoteConfigData.RemoteConfigList) defaults[e.key] = e.defaultValue;
    if (!_service.Init(std::move(defaults))) {
        if (isRemoteConfig) {
            // No server: the fetch ends at once, unsuccessful, and the defaults stay.
            engine::Log::Warning("RemoteConfig: no server is set; the defaults are used");
            OnRemoteConfigFetched();
        }
        return;
    }
    engine::Log::Info("RemoteConfig configured and ready!");
    if (isRemoteConfig) StartCoroutine(Fetch());
}

engine::Routine RemoteConfigManager::Fetch() {
    engine::HttpRequest request;
    request.url = _service.Url();
    request.timeoutSeconds = Splash::FETCH_TIMEOUT;
    request.maxResponseBytes = 64 * 1024;
    engine::HttpCall call = engine::Http::Send(request);
    co_await engine::WaitUntil([&call] { return call.Done(); });
    const engine::HttpResponse& res = call.Response();
    const bool ok = _service.Complete(res.status, res.body, res.error);
    engine::Log::Info(ok ? "Fetch completed successfully!" : "Fetch encountered an error.");
    FetchCompleted();
}

void RemoteConfigManager::FetchCompleted() {
    IsFetchedSuccess = false;
    if (_service.LastFetchStatus() == RemoteConfigService::FetchStatus::SUCCESS) {
        _service.Activate();
        engine::Log::Info("Remote data loaded and ready (last fetch time now).");
        IsFetchedSuccess = true;
    } else {
        engine::Log::Info("Fetch failed for unknown reason");
    }
    OnRemoteConfigFetched();
}

void RemoteConfigManager::OnRemoteConfigFetched() {
    if (_service.Initialised()) {
        for (RemoteConfigEntry& entry : remoteConfigData.RemoteConfigList) {
            RemoteConfigValue value;
            switch (entry.type) {
                case RemoteConfigType::BOOL:
                    value = _service.GetBoolValue(entry.key);
                    break;
                case RemoteConfigType::INT:
                    value = _service.GetIntValue(entry.key);
                    break;
                case RemoteConfigType::STRING:
                    value = _service.GetStringValue(entry.key);
                    break;
            }
            // A default that never parsed stays out unless the server gave a value.
            if (!remoteConfigData.RemoteConfigDict.contains(entry.key) && !_service.HasFetched(entry.key)) continue;
            entry.value = RemoteConfigData::Text(value);
            remoteConfigData.RemoteConfigDict[entry.key] = value;
            engine::Log::Debug("<color=cyan>" + entry.key + " = " + entry.value + "</color>");
        }
    }
    Splash::EnterLoad();
}

int RemoteConfigManager::GetInt(const std::string& key) const {
    auto it = remoteConfigData.RemoteConfigDict.find(key);
    if (it != remoteConfigData.RemoteConfigDict.end())
        if (const int* n = std::get_if<int>(&it->second)) return *n;
    engine::Log::Error("REMOTE CONFIG : cannot find parameter : " + key);
    return 0;
}

bool RemoteConfigManager::GetBool(const std::string& key) const {
    auto it = remoteConfigData.RemoteConfigDict.find(key);
    if (it != remoteConfigData.RemoteConfigDict.end())
        if (const bool* b = std::get_if<bool>(&it->second)) return *b;
    engine::Log::Error("REMOTE CONFIG : cannot find parameter : " + key);
    return false;
}

std::string RemoteConfigManager::GetString(const std::string& key) const {
    auto it = remoteConfigData.RemoteConfigDict.find(key);
    if (it != remoteConfigData.RemoteConfigDict.end())
        if (const std::string* s = std::get_if<std::string>(&it->second)) return *s;
    engine::Log::Error("REMOTE CONFIG : cannot find parameter : " + key);
    return "";
}

}  // namespace game
