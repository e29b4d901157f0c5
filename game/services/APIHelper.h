// APIHelper: the ranking server's client, a component of the application root. It
// uploads the player's row (updateInfo.php), fetches the world and country tables
// (getRankTable.php) and finds the player's country: the profile's CurrentCountryCode
// once an IP lookup has filled it, otherwise the device language's code from
// COUTRY_CODES.
//
// Every request is a routine on this behaviour, polled once a frame (engine/net), with
// REQUEST_TIMEOUT seconds to answer. Offline (no server set) nothing is requested.
//
// What must stay true:
// - A table callback runs only for a reply that reads as a row list; a failure, a
//   time-out or a garbled reply is logged and runs nothing. Upload answers are not read.
// - The country code stored from an IP lookup is two letters, or nothing is stored.
// - The player's token travels only in the Authorization header, never in a form field.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/routine/Routine.h"
#include "game/app/BaseController.h"
#include "game/services/UserInfoEntity.h"

namespace game {

class APIHelper : public BaseController {
public:
    /// Seconds a ranking request may take.
    static constexpr float REQUEST_TIMEOUT = 10.0f;
    /// Rows asked for per table.
    static constexpr int TABLE_ROWS = 30;
    /// The device language (English name) → country code table; others give "US".
    static const std::map<std::string, std::string> COUTRY_CODES;

    using TableCallback = std::function<void(UserInfoEntity)>;

    /// The code of `language` in COUTRY_CODES, "US" when it is not there.
    static std::string ToCountryCode(const std::string& language);
    /// The profile's country code in lower case, or the device language's.
    static std::string GetUserCountry();

    /// The form of an upload: "data[name]", "data[userid]", ... in the row's field order.
    static std::vector<std::pair<std::string, std::string>> UploadForm(const UserInfoEntity::Param& row);
    /// The form of a table fetch: "data[limit]" and, for a country, "data[country]".
    static std::vector<std::pair<std::string, std::string>> TableForm(int limit, const std::string& country);

    /// Runs the IP lookup when the profile has no country yet.
    void Start() override;
    /// Refreshes the player's row and uploads it; `ended` (optional) runs when the upload
    /// has ended, taken or not, so a table fetched after it can hold the row.
    void UpdateMyInfo(std::function<void()> ended = {});
    /// Uploads `row` (with the signed-in account's token); `ended` as above.
    void UpdateInfo(const UserInfoEntity::Param& row, std::function<void()> ended = {});
    /// Fetches `limit` rows for `country` ("" for the world); `callback` only on success.
    void GetRankTable(int limit, const std::string& country, TableCallback callback);

private:
    engine::Routine LookupCountry(std::string url);
    engine::Routine Upload(std::vector<std::pair<std::string, std::string>> form, std::string auth,
                           std::function<void()> ended);
    engine::Routine FetchTable(std::vector<std::pair<std::string, std::string>> form, std::string auth,
                               TableCallback callback);
};

}  // namespace game
