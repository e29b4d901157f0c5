#include "game/services/APIHelper.h"

#include <cctype>
#include <nlohmann/json.hpp>

#include "engine/core/ComponentType.h"
#include "engine/core/Log.h"
#include "engine/device/Device.h"
#include "engine/net/Http.h"
#include "game/app/GameController.h"
#include "game/record/DataGame.h"
#include "game/rules/DataManager.h"
#include "game/services/FacebookHelper.h"
#include "game/services/ServerAddress.h"

namespace game {

QV_COMPONENT(APIHelper, BaseController) {}

// clang-format off
const std::map<std::string, std::string> APIHelper::COUTRY_CODES = {
    {"Afrikaans", "ZA"}, {"Arabic", "SA"}, {"Basque", "US"}, {"Belarusian", "BY"}, {"Bulgarian", "BJ"},
    {"Catalan", "ES"}, {"Chinese", "CN"}, {"Czech", "HK"}, {"Danish", "DK"}, {"Dutch", "BE"},
    {"English", "US"}, {"Estonian", "EE"}, {"Faroese", "FU"}, {"Finnish", "FI"}, {"French", "FR"},
    {"German", "DE"}, {"Greek", "JR"}, {"Hebrew", "IL"}, {"Hungarian", "HU"}, {"Icelandic", "IS"},
    {"Indonesian", "ID"}, {"Italian", "IT"}, {"Japanese", "JP"}, {"Korean", "KR"}, {"Latvian", "LV"},
    {"Lithuanian", "LT"}, {"Norwegian", "NO"}, {"Polish", "PL"}, {"Portuguese", "PT"}, {"Romanian", "RO"},
    {"Russian", "RU"}, {"Serbo-Croatian", "SP"}, {"Slovak", "SK"}, {"Slovenian", "SI"}, {"Spanish", "ES"},
    {"Swedish", "SE"}, {"Thai", "TH"}, {"Turkish", "TR"}, {"Ukrainian", "UA"}, {"Vietnamese", "VN"},
    {"Chinese (simplified)", "CN"}, {"Chinese (traditional)", "CN"}, {"Unknown", "US"},
};
// clang-format on

namespace {

std::string Lower(std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

std::string AuthHeader() {
    FacebookHelper* social = GameController::FacebookHelper.get();
    return social ? social->AuthorizationHeader() : "";
}

engine::HttpRequest Post(const std::string& url, std::vector<std::pair<std::string, std::string>> form,
                         const std::string& auth) {
    engine::HttpRequest request;
    request.method = "POST";
    request.url = url;
    request.form = std::move(form);
    request.timeoutSeconds = APIHelper::REQUEST_TIMEOUT;
    if (!auth.empty()) request.headers.push_back(auth);
    return request;
}

}  // namespace

std::string APIHelper::ToCountryCode(const std::string& language) {
    auto it = COUTRY_CODES.find(language);
    return it == COUTRY_CODES.end() ? "US" : it->second;
}

std::string APIHelper::GetUserCountry() {
    const std::string& stored = DataManager::Instance().Record().PlayerProfile.CurrentCountryCode;
    if (!stored.empty()) return Lower(stored);
    return Lower(ToCountryCode(engine::Device::SystemLanguage()));
}

std::vector<std::pair<std::string, std::string>> APIHelper::UploadForm(const UserInfoEntity::Param& row) {
    return {{"data[name]", row.Name},
            {"data[userid]", row.UserId},
            {"data[id_facebook]", row.Id_Facebook},
            {"data[urlavatar]", row.UrlAvatar},
            {"data[country]", row.Country},
            {"data[vip_tier]", std::to_string(row.Vip_Tier)},
            {"data[rank]", std::to_string(row.Rank)},
            {"data[level]", std::to_string(row.Level)},
            {"data[star]", std::to_string(row.Star)},
            {"data[endless_point]", std::to_string(row.Endless_Point)},
            {"data[isme]", row.IsMe ? "1" : "0"}};
}

std::vector<std::pair<std::string, std::string>> APIHelper::TableForm(int limit, const std::string& country) {
    std::vector<std::pair<std::string, std::string>> form = {{"data[limit]", std::to_string(limit)}};
    if (!country.empty()) form.emplace_back("data[country]", Lower(country));
    return form;
}

void APIHelper::Start() {
    BaseController::Start();
    const std::string url = ServerAddress::IpLookup();
    if (!url.empty() && DataManager::Instance().Record().PlayerProfile.CurrentCountryCode.empty())
        StartCoroutine(LookupCountry(url));
}

engine::Routine APIHelper::LookupCountry(std::string url) {
    engine::HttpCall call = engine::Http::Send(Post(url, {}, ""));
    co_await engine::WaitUntil([&call] { return call.Done(); });
    const engine::HttpResponse& res = call.Response();
    if (!res.Ok()) {
        engine::Log::Debug("APIHelper: the country lookup failed (" +
                           (res.error.empty() ? "status " + std::to_string(res.status) : res.error) + ")");
        co_return;
    }
    const nlohmann::json doc = nlohmann::json::parse(res.body, nullptr, false);
    if (!doc.is_object() || !doc.contains("countryCode") || !doc["countryCode"].is_string()) co_return;
    const std::string code = doc["countryCode"].get<std::string>();
    if (code.size() != 2 || !std::isalpha(static_cast<unsigned char>(code[0])) ||
        !std::isalpha(static_cast<unsigned char>(code[1]))) {
        engine::Log::Debug("APIHelper: the country lookup answered no country code");
        co_return;
    }
    DataManager::Instance().Record().PlayerProfile.CurrentCountryCode = code;
}

void APIHelper::UpdateMyInfo(std::function<void()> ended) {
    FacebookHelper* social = GameController::FacebookHelper.get();
    if (!social) return;
    UpdateInfo(social->UpdateAndGetMyInfo(), std::move(ended));
}

void APIHelper::UpdateInfo(const UserInfoEntity::Param& row, std::function<void()> ended) {
    const std::string url = ServerAddress::Rank("updateInfo.php");
    if (url.empty()) return;
    StartCoroutine(Upload(UploadForm(row), AuthHeader(), std::move(ended)));
}

engine::Routine APIHelper::Upload(std::vector<std::pair<std::string, std::string>> form, std::string auth,
                                  std::function<void()> ended) {
    engine::HttpCall call = engine::Http::Send(Post(ServerAddress::Rank("updateInfo.php"), std::move(form), auth));
    co_await engine::WaitUntil([&call] { return call.Done(); });
    if (!call.Response().Ok())
        engine::Log::Debug("APIHelper: the row upload was not taken (status " + std::to_string(call.Response().status) +
                           ")");
    if (ended) ended();
}

void APIHelper::GetRankTable(int limit, const std::string& country, TableCallback callback) {
    if (ServerAddress::Rank("getRankTable.php").empty()) return;
    StartCoroutine(FetchTable(TableForm(limit, country), AuthHeader(), std::move(callback)));
}

engine::Routine APIHelper::FetchTable(std::vector<std::pair<std::string, std::string>> form, std::string auth,
                                      TableCallback callback) {
    engine::HttpCall call = engine::Http::Send(Post(ServerAddress::Rank("getRankTable.php"), std::move(form), auth));
    co_await engine::WaitUntil([&call] { return call.Done(); });
    const engine::HttpResponse& res = call.Response();
    if (!res.Ok()) {
        engine::Log::Debug("APIHelper: the rank table did not arrive (" +
                           (res.error.empty() ? "status " + std::to_string(res.status) : res.error) + ")");
        co_return;
    }
    UserInfoEntity table;
    std::string reason;
    if (!UserInfoEntity::FromReply(res.body, table, reason)) {
        engine::Log::Error("APIHelper: the rank table cannot be read: " + reason);
        co_return;
    }
    if (callback) callback(std::move(table));
}

}  // namespace game
