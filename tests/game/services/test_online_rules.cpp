// The online services' own rules, without a network: the language table, the country
// and form rules of the ranking client, the rank order, reading a table reply, how a
// row shows a name, the remote settings' defaults and lookups, and the bounded
// analytics file.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/assets/Templates.h"
#include "engine/device/Application.h"
#include "engine/device/Device.h"
#include "engine/net/Http.h"
#include "game/app/GameSettings.h"
#include "game/app/RemoteConfigData.h"
#include "game/app/RemoteConfigManager.h"
#include "game/app/RemoteConfigService.h"
#include "game/dialogs/RankItem.h"
#include "game/services/APIHelper.h"
#include "game/services/AnalyticsController.h"
#include "game/services/AnalyticsLog.h"
#include "game/services/ServerAddress.h"
#include "game/services/UserInfoEntity.h"
#include "support/GameEngineFixture.h"
#include "support/LogCapture.h"

namespace {

using game::APIHelper;
using game::UserInfoEntity;

TEST(CountryCodes, TheTableIsExactOddCodesIncluded) {
    struct Case {
        const char* language;
        const char* code;
    };
    const Case cases[] = {
        {"Bulgarian", "BJ"},
        {"Czech", "HK"},
        {"Dutch", "BE"},
        {"Faroese", "FU"},
        {"Greek", "JR"},
        {"Serbo-Croatian", "SP"},
        {"Basque", "US"},
        {"Catalan", "ES"},
        {"Chinese (simplified)", "CN"},
        {"Chinese (traditional)", "CN"},
        {"Vietnamese", "VN"},
        {"French", "FR"},
        {"Unknown", "US"},
        {"Klingon", "US"},
        {"", "US"},
        {"greek", "US"},
    };
    for (const Case& c : cases) EXPECT_EQ(APIHelper::ToCountryCode(c.language), c.code) << c.language;
    EXPECT_EQ(APIHelper::COUTRY_CODES.size(), 43u);
}

class RankingRules : public test_support::GameEngineFixture {};

TEST_F(RankingRules, TheProfilesCodeWinsOverTheDeviceLanguageAndIsLowerCase) {
    engine::Device::PinLocale("el_GR.UTF-8");
    EXPECT_EQ(APIHelper::GetUserCountry(), "jr") << "Greek, until a lookup succeeds";
    record().PlayerProfile.CurrentCountryCode = "GR";
    EXPECT_EQ(APIHelper::GetUserCountry(), "gr");
    record().PlayerProfile.CurrentCountryCode = "";
    engine::Device::PinLocale("C");
    EXPECT_EQ(APIHelper::GetUserCountry(), "us");
}

TEST(RankingForms, FieldsAreNamedAndOrderedAsTheServerReadsThem) {
    UserInfoEntity::Param row;
    row.Name = "Ada & Co";
    row.UserId = "u1";
    row.Id_Facebook = "u1";
    row.Country = "fr";
    row.Vip_Tier = 2;
    row.Level = 7;
    row.Star = 21;
    row.Endless_Point = 300;
    row.IsMe = true;
    const auto form = APIHelper::UploadForm(row);
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"data[name]", "Ada & Co"},  {"data[userid]", "u1"},
        {"data[id_facebook]", "u1"}, {"data[urlavatar]", ""},
        {"data[country]", "fr"},     {"data[vip_tier]", "2"},
        {"data[rank]", "0"},         {"data[level]", "7"},
        {"data[star]", "21"},        {"data[endless_point]", "300"},
        {"data[isme]", "1"}};
    EXPECT_EQ(form, expected);
    EXPECT_EQ(engine::Http::EncodeForm({{"data[name]", "Ada & Co"}}), "data%5Bname%5D=Ada%20%26%20Co");

    using Form = std::vector<std::pair<std::string, std::string>>;
    EXPECT_EQ(APIHelper::TableForm(30, ""), (Form{{"data[limit]", "30"}})) << "no country, only the limit";
    EXPECT_EQ(APIHelper::TableForm(30, "JR"), (Form{{"data[limit]", "30"}, {"data[country]", "jr"}}));
}

TEST(RankOrder, StableByLevelAndNumberedFromOne) {
    UserInfoEntity table;
    for (auto [name, level] : {std::pair{"a", 10}, {"b", 12}, {"c", 12}, {"d", 5}}) {
        UserInfoEntity::Param p;
        p.Name = name;
        p.Level = level;
        p.Rank = 99;
        table.Params.push_back(p);
    }
    table.Sort();
    std::string order;
    for (const auto& p : table.Params) order += p.Name + std::to_string(p.Rank);
    EXPECT_EQ(order, "b1c2a3d4");
}

TEST(RankReply, MembersMatchWithoutCaseUnknownOnesAreIgnoredAndGarbageIsRefused) {
    UserInfoEntity table;
    std::string reason;
    ASSERT_TRUE(UserInfoEntity::FromReply(
        R"({"data": [{"NAME": "Ada", "Level": 4, "STAR": "17", "isme": 1, "colour": "red", "vip_tier": 2.5},
                     {}]})",
        table, reason))
        << reason;
    ASSERT_EQ(table.Params.size(), 2u);
    EXPECT_EQ(table.Params[0].Name, "Ada");
    EXPECT_EQ(table.Params[0].Level, 4);
    EXPECT_EQ(table.Params[0].Star, 17) << "a number sent as text";
    EXPECT_TRUE(table.Params[0].IsMe);
    EXPECT_EQ(table.Params[0].Vip_Tier, 0) << "a member of the wrong kind keeps the default";
    EXPECT_EQ(table.Params[1].Name, "");
    EXPECT_EQ(table.Params[1].Level, 0);

    table.Params.resize(1);
    for (const char* bad : {"", "<html>", "[]", "{}", R"({"data": 3})", R"({"data": [1, 2]})", R"({"Data": []})"}) {
        EXPECT_FALSE(UserInfoEntity::FromReply(bad, table, reason)) << bad;
        EXPECT_EQ(table.Params.size(), 1u) << "a refused reply changes nothing: " << bad;
    }
}

TEST(RankRow, NamesShowInUpperCaseCutToFifteenCharacters) {
    EXPECT_EQ(game::RankItem::DisplayName("abcdefghijklmnopqrst"), "ABCDEFGHIJKLMNO");
    EXPECT_EQ(game::RankItem::DisplayName("ada"), "ADA");
    EXPECT_EQ(game::RankItem::DisplayName("zoë"), "ZOë") << "a character is never split";
    EXPECT_EQ(game::RankItem::DisplayName(std::string(14, 'a') + "éé"), std::string(14, 'A') + "é");
}

TEST(RemoteSettingsDefaults, ParsedTrimmedOrLeftOut) {
    game::RemoteConfigData data;
    using T = game::RemoteConfigType;
    data.RemoteConfigList = {{"a", T::BOOL, "  TRUE ", ""}, {"b", T::INT, " 42", ""},
                             {"c", T::STRING, " hi  ", ""}, {"d", T::INT, "4.5", ""},
                             {"e", T::BOOL, "yes", ""},     {"f", T::INT, "99999999999", ""}};
    data.SetDefaultValue();
    EXPECT_EQ(std::get<bool>(data.RemoteConfigDict.at("a")), true);
    EXPECT_EQ(std::get<int>(data.RemoteConfigDict.at("b")), 42);
    EXPECT_EQ(std::get<std::string>(data.RemoteConfigDict.at("c")), "hi");
    EXPECT_EQ(data.RemoteConfigList[2].value, "hi");
    for (const char* left : {"d", "e", "f"}) EXPECT_FALSE(data.RemoteConfigDict.contains(left)) << left;

    std::string message;
    EXPECT_FALSE(game::RemoteConfigData::IsValidRemoteConfigList(data.RemoteConfigList, message));
    EXPECT_EQ(message, "element 3 : default value IS INVALID");
    EXPECT_FALSE(
        game::RemoteConfigData::IsValidRemoteConfigList({{"ok", T::INT, "1", ""}, {"", T::STRING, "x", ""}}, message));
    EXPECT_EQ(message, "element 1 : name or default value MUST NOT EMPTY");
    EXPECT_TRUE(game::RemoteConfigData::IsValidRemoteConfigList({{"ok", T::INT, "1", ""}}, message));
    EXPECT_EQ(message, "");
}

TEST(RemoteSettingsService, OnlyAWellFormedAnswerCountsAndWrongTypesKeepTheDefaults) {
    game::RemoteConfigService service;
    service.Init({{"ad_type", "0"}, {"is_showbanner", "false"}, {"motd", "hello"}});
    struct Case {
        int status;
        const char* body;
        const char* error;
        bool ok;
    };
    const Case cases[] = {{200, R"({"values": {}})", "", true},  {500, R"({"values": {}})", "", false},
                          {0, "", "Timeout was reached", false}, {200, "<html>", "", false},
                          {200, R"({"values": 3})", "", false},  {200, R"([1])", "", false}};
    for (const Case& c : cases) EXPECT_EQ(service.Complete(c.status, c.body, c.error), c.ok) << c.body;

    ASSERT_TRUE(service.Complete(200, R"({"values": {"ad_type": "two", "is_showbanner": true, "motd": 7}})", ""));
    EXPECT_EQ(service.GetIntValue("ad_type"), 0) << "before activation the defaults answer";
    service.Activate();
    EXPECT_EQ(service.GetIntValue("ad_type"), 0) << "a text where a number belongs keeps the default";
    EXPECT_TRUE(service.GetBoolValue("is_showbanner"));
    EXPECT_EQ(service.GetStringValue("motd"), "7");
    ASSERT_TRUE(service.Complete(200, R"({"values": {"ad_type": 4294967298}})", ""));
    service.Activate();
    EXPECT_EQ(service.GetIntValue("ad_type"), 2) << "the 64-bit value narrowed to 32 bits";
}

class RemoteSettingsLookups : public test_support::GameEngineFixture {};

TEST_F(RemoteSettingsLookups, AMissingKeyLogsAndGivesTheEmptyValue) {
    game::RemoteConfigManager* config =
        engine::InstantiateTemplate<game::RemoteConfigManager>("templates/app/remote_config_manager");
    ASSERT_NE(config, nullptr);
    test_support::LogCapture log;
    EXPECT_EQ(config->GetInt("ad_type"), 0);
    EXPECT_FALSE(config->GetBool("is_showbanner"));
    EXPECT_FALSE(log.Contains("cannot find parameter"));
    EXPECT_EQ(config->GetInt("no_such_key"), 0);
    EXPECT_TRUE(log.Contains("REMOTE CONFIG : cannot find parameter : no_such_key"));
    EXPECT_EQ(config->GetString("ad_type"), "") << "a key of another type is not found as a text";
}

class AnalyticsFile : public ::testing::Test {
protected:
    void SetUp() override {
        _dir = std::filesystem::temp_directory_path() / ("quorvex-analytics-" + std::to_string(::getpid()));
        std::filesystem::remove_all(_dir);
        std::filesystem::create_directories(_dir);
        _previous = engine::Application::persistentDataPath();
        engine::Application::SetPersistentDataPath(_dir.string());
    }
    void TearDown() override {
        engine::Application::SetPersistentDataPath(_previous);
        std::filesystem::remove_all(_dir);
        game::AnalyticsController::Instance().Clear();
    }
    std::filesystem::path _dir;
    std::string _previous;
};

TEST_F(AnalyticsFile, EventsAreKeptOnDiskSentInOrderAndTheFileStaysBounded) {
    game::AnalyticsController::LogEvent("use_booster", "stage", 3.0f);
    game::AnalyticsController::LogEvent("start_game", "stage", std::string_view("normal"));
    int64_t last = 0;
    auto unsent = game::AnalyticsLog::Unsent(10, last);
    ASSERT_EQ(unsent.size(), 2u);
    const auto first = nlohmann::json::parse(unsent[0]);
    EXPECT_EQ(first["name"], "use_booster");
    EXPECT_EQ(first["params"][0]["name"], "stage");
    EXPECT_EQ(first["params"][0]["value"], 3.0);
    EXPECT_EQ(nlohmann::json::parse(unsent[1])["sub"], "normal");

    game::AnalyticsLog::MarkSent(last);
    EXPECT_TRUE(game::AnalyticsLog::Unsent(10, last).empty());
    game::AnalyticsController::LogEvent("win_game");
    unsent = game::AnalyticsLog::Unsent(10, last);
    ASSERT_EQ(unsent.size(), 1u);
    EXPECT_EQ(nlohmann::json::parse(unsent[0])["name"], "win_game");

    for (int i = 0; i < 6000; ++i) game::AnalyticsController::LogEvent("tick", "n", static_cast<float>(i));
    EXPECT_LE(std::filesystem::file_size(game::AnalyticsLog::Path()), game::AnalyticsLog::MAX_FILE_BYTES);
    unsent = game::AnalyticsLog::Unsent(game::AnalyticsLog::BATCH_SIZE, last);
    EXPECT_EQ(unsent.size(), game::AnalyticsLog::BATCH_SIZE);
    EXPECT_GT(nlohmann::json::parse(unsent[0])["params"][0]["value"].get<float>(), 0.0f) << "the oldest went first";
}

TEST_F(AnalyticsFile, AFolderThatCannotBeWrittenLosesNothingInMemory) {
    engine::Application::SetPersistentDataPath((_dir / "missing" / "deeper").string());
    game::AnalyticsController::LogEvent("win_game");
    EXPECT_EQ(game::AnalyticsController::Instance().Count("win_game"), 1);
    int64_t last = 0;
    EXPECT_TRUE(game::AnalyticsLog::Unsent(10, last).empty());
}

TEST(ServerAddresses, OfflineWithoutAServerAndBuiltFromTheSettings) {
    game::GameSettings saved = game::GameSettings::Current();
    game::GameSettings::Current().Server = "";
    EXPECT_FALSE(game::ServerAddress::Online());
    EXPECT_EQ(game::ServerAddress::Rank("getRankTable.php"), "");
    EXPECT_EQ(game::ServerAddress::IpLookup(), "");
    EXPECT_EQ(game::ServerAddress::Flag("fr"), "");
    game::GameSettings::Current().Server = "http://127.0.0.1:9/";
    EXPECT_EQ(game::ServerAddress::Rank("getRankTable.php"), "http://127.0.0.1:9/quorvex-server/getRankTable.php");
    EXPECT_EQ(game::ServerAddress::IpLookup(), "http://127.0.0.1:9/json/");
    EXPECT_EQ(game::ServerAddress::Flag("fr"), "http://127.0.0.1:9/flags/fr/flat/64.png");
    game::GameSettings::Current().FlagAPI = "http://127.0.0.2/x/{0}/flat/64.png";
    EXPECT_EQ(game::ServerAddress::Flag("de"), "http://127.0.0.2/x/de/flat/64.png");
    game::GameSettings::Current() = saved;
}

}  // namespace
