#include "game/app/RemoteConfigService.h"

#include <algorithm>
#include <cctype>

#include "game/services/ServerAddress.h"

namespace game {

bool RemoteConfigService::Init(std::map<std::string, std::string> defaults) {
    _defaults = std::move(defaults);
    _initialised = ServerAddress::Online();
    return _initialised;
}

std::string RemoteConfigService::Url() const { return ServerAddress::Rank("config.json"); }

bool RemoteConfigService::Complete(int status, const std::string& body, const std::string& error) {
    _status = FetchStatus::FAILURE;
    if (!error.empty() || status < 200 || status >= 300) return false;
    nlohmann::json doc = nlohmann::json::parse(body, nullptr, false);
    if (doc.is_discarded() || !doc.is_object() || !doc.contains("values") || !doc["values"].is_object()) return false;
    _fetched = std::move(doc["values"]);
    _status = FetchStatus::SUCCESS;
    return true;
}

void RemoteConfigService::Activate() { _active = _fetched; }

int RemoteConfigService::GetIntValue(const std::string& key) const {
    if (auto it = _active.find(key); it != _active.end() && it->is_number_integer())
        return static_cast<int>(static_cast<int32_t>(it->get<int64_t>()));
    auto d = _defaults.find(key);
    if (d == _defaults.end()) return 0;
    try {
        return static_cast<int>(static_cast<int32_t>(std::stoll(d->second)));
    } catch (...) {
        return 0;
    }
}

std::string RemoteConfigService::GetStringValue(const std::string& key) const {
    if (auto it = _active.find(key); it != _active.end()) {
        if (it->is_string()) return it->get<std::string>();
        if (it->is_boolean() || it->is_number_integer()) return it->dump();
    }
    auto d = _defaults.find(key);
    return d == _defaults.end() ? "" : d->second;
}

bool RemoteConfigService::GetBoolValue(const std::string& key) const {
    if (auto it = _active.find(key); it != _active.end() && it->is_boolean()) return it->get<bool>();
    auto d = _defaults.find(key);
    if (d == _defaults.end()) return false;
    std::string t = d->second;
    t.erase(std::remove_if(t.begin(), t.end(), [](unsigned char c) { return std::isspace(c); }), t.end());
    std::transform(t.begin(), t.end(), t.begin(), [](unsigned char c) { return std::tolower(c); });
    return t == "true";
}

}  // namespace game
