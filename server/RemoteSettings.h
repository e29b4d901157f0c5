// RemoteSettings: the values the game reads at start-up ("ad_type", "is_showbanner"
// and whatever else the operator adds), kept in a JSON file the operator edits:
//
//   {"ad_type": 0, "is_showbanner": false}
//
// The file is read again whenever it changes, so an edit needs no restart. Values are
// booleans, whole numbers or texts; anything else is refused with the key named.
//
// What must stay true: a file that cannot be read or holds a bad value never replaces
// the last good values (the server keeps serving them and logs why); a missing file
// serves no values, and the game keeps its defaults.
#pragma once

#include <filesystem>
#include <mutex>
#include <nlohmann/json.hpp>
#include <string>

namespace server {

class RemoteSettings {
public:
    explicit RemoteSettings(std::string path) : _path(std::move(path)) {}
    /// The current values, as a JSON object (read again if the file changed).
    nlohmann::json Values();
    /// Reads JSON `text` into an object of values, or "" and `reason`.
    static bool Parse(const std::string& text, nlohmann::json& out, std::string& reason);

private:
    std::string _path;
    std::mutex _mutex;
    nlohmann::json _values = nlohmann::json::object();
    std::filesystem::file_time_type _stamp{};
    bool _read = false;
};

}  // namespace server
