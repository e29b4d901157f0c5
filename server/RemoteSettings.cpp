#include "server/RemoteSettings.h"

#include <cstdio>
#include <fstream>
#include <sstream>

namespace server {

bool RemoteSettings::Parse(const std::string& text, nlohmann::json& out, std::string& reason) {
    nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        reason = "expected a JSON object of settings";
        return false;
    }
    for (auto it = doc.begin(); it != doc.end(); ++it) {
        const bool whole =
            it->is_number_integer() && it->get<int64_t>() >= INT32_MIN && it->get<int64_t>() <= INT32_MAX;
        if (!it->is_boolean() && !whole && !it->is_string()) {
            reason = it.key() + ": expected true or false, a whole number or a text";
            return false;
        }
    }
    out = std::move(doc);
    return true;
}

nlohmann::json RemoteSettings::Values() {
    std::lock_guard lock(_mutex);
    std::error_code ec;
    const auto stamp = std::filesystem::last_write_time(_path, ec);
    if (ec) {
        if (_read || _stamp == std::filesystem::file_time_type{}) {
            // Gone (or never there): no values, the game keeps its defaults.
            if (_read) std::fprintf(stderr, "quorvex-server: settings file '%s' is gone\n", _path.c_str());
            _values = nlohmann::json::object();
            _read = false;
            _stamp = std::filesystem::file_time_type::min();
        }
        return _values;
    }
    if (_read && stamp == _stamp) return _values;
    _stamp = stamp;
    std::ifstream file(_path);
    std::stringstream text;
    text << file.rdbuf();
    nlohmann::json parsed;
    std::string reason;
    if (!file || !Parse(text.str(), parsed, reason)) {
        std::fprintf(stderr, "quorvex-server: settings file '%s' refused (%s); the last good values stay\n",
                     _path.c_str(), reason.empty() ? "cannot be read" : reason.c_str());
        _read = true;
        return _values;
    }
    _values = std::move(parsed);
    _read = true;
    return _values;
}

}  // namespace server
