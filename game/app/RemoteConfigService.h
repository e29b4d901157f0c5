// RemoteConfigService: the only code that talks to the remote-configuration service —
// here the game's server, whose config.json answers {"values": {key: value}}. It is
// given the defaults (each key with its raw default text) at Init, fetches, and
// answers typed reads: a fetched value of the right type, else the default.
//
// What must stay true: only a 2xx answer that reads as {"values": {...}} counts as a
// successful fetch; anything else (offline, time-out, error, garbage) is a failure
// that changes no value.
#pragma once

#include <cstdint>
#include <map>
#include <nlohmann/json.hpp>
#include <string>

namespace game {

class RemoteConfigService {
public:
    enum class FetchStatus { NONE, SUCCESS, FAILURE, PENDING };

    /// Takes the defaults; false when there is no service to ask (no server set).
    bool Init(std::map<std::string, std::string> defaults);
    bool Initialised() const { return _initialised; }
    /// The request address ("" offline).
    std::string Url() const;
    /// Reads a fetch's answer: status and body. Sets LastFetchStatus; true on success.
    bool Complete(int status, const std::string& body, const std::string& error);
    /// Makes the fetched values current (after a successful fetch).
    void Activate();
    FetchStatus LastFetchStatus() const { return _status; }

    /// The service's 64-bit whole number narrowed to 32 bits, or the default's.
    int GetIntValue(const std::string& key) const;
    std::string GetStringValue(const std::string& key) const;
    bool GetBoolValue(const std::string& key) const;
    /// True when the active values have `key` (fetched, not the default).
    bool HasFetched(const std::string& key) const { return _active.contains(key); }

private:
    bool _initialised = false;
    FetchStatus _status = FetchStatus::NONE;
    std::map<std::string, std::string> _defaults;
    nlohmann::json _fetched = nlohmann::json::object();
    nlohmann::json _active = nlohmann::json::object();
};

}  // namespace game
