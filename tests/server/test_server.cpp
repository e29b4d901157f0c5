// quorvex-server over loopback: the ranking endpoints in the game's wire format,
// accounts and their tokens, the field checks, the limits, the settings file, flags,
// avatars, the country lookup, analytics intake and the leaderboards.
#include <cairo.h>
#include <gtest/gtest.h>
#include <httplib.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <nlohmann/json.hpp>
#include <thread>

#include "server/GeoCountry.h"
#include "server/QuorvexServer.h"
#include "server/SqliteStore.h"
#include "server/Tokens.h"
#include "server/Validation.h"

namespace {

using nlohmann::json;

// A server on a free loopback port over an in-memory database, and a client for it.
class ServerFixture : public ::testing::Test {
protected:
    // The row and leaderboard cases here are about shapes and bounds, not proof, so they
    // run with the loopback trust the load tool uses (proof: test_replay_ranking.cpp).
    void SetUp() override {
        server::ServerOptions options;
        options.trustLoopbackClaims = true;
        StartServer(options);
    }
    void TearDown() override {
        _server.reset();
        std::error_code ec;
        std::filesystem::remove_all(_folder, ec);
    }

    void StartServer(server::ServerOptions options) {
        _server.reset();
        _folder =
            std::filesystem::temp_directory_path() / ("quorvex-server-test-" + std::to_string(::getpid()) + "-" +
                                                      ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(_folder);
        _settingsFile = (_folder / "settings.json").string();
        options.port = 0;
        options.settingsFile = _settingsFile;
        options.log = [this](const std::string& line) {
            std::lock_guard lock(_logMutex);
            _log += line + "\n";
        };
        _store = std::make_unique<server::SqliteStore>(":memory:");
        _store->Migrate();
        _server = std::make_unique<server::QuorvexServer>(*_store, options);
        std::string error;
        ASSERT_TRUE(_server->Bind(error)) << error;
        _server->Start();
    }

    httplib::Client Client() const {
        httplib::Client c("127.0.0.1", _server->Port());
        c.set_connection_timeout(2);
        c.set_read_timeout(5);
        return c;
    }

    static std::string Encode(const server::Form& form) {
        std::string body;
        for (const auto& [k, v] : form) {
            if (!body.empty()) body += '&';
            body += httplib::detail::encode_query_param(k) + "=" + httplib::detail::encode_query_param(v);
        }
        return body;
    }

    httplib::Result PostForm(const std::string& path, const server::Form& form, const std::string& token = "") const {
        httplib::Headers headers;
        if (!token.empty()) headers.emplace("Authorization", "Bearer " + token);
        return Client().Post(path.c_str(), headers, Encode(form), "application/x-www-form-urlencoded");
    }

    struct SignedIn {
        std::string id, token;
    };
    SignedIn SignIn(const std::string& name) const {
        auto res = PostForm("/quorvex-server/signIn.php", {{"name", name}});
        EXPECT_TRUE(res && res->status == 200) << (res ? res->body : "no answer");
        if (!res || res->status != 200) return {};
        const json body = json::parse(res->body);
        return {body["id"], body["token"]};
    }

    static server::Form Row(const std::string& name, int level, int star = 3, const std::string& country = "fr") {
        return {{"data[name]", name},
                {"data[userid]", ""},
                {"data[id_facebook]", ""},
                {"data[urlavatar]", ""},
                {"data[country]", country},
                {"data[vip_tier]", "1"},
                {"data[rank]", "0"},
                {"data[level]", std::to_string(level)},
                {"data[star]", std::to_string(star)},
                {"data[endless_point]", "12"},
                {"data[isme]", "1"}};
    }

    json Table(const server::Form& form) const {
        auto res = PostForm("/quorvex-server/getRankTable.php", form);
        EXPECT_TRUE(res && res->status == 200) << (res ? res->body : "no answer");
        return res ? json::parse(res->body, nullptr, false) : json();
    }

    std::string Log() {
        std::lock_guard lock(_logMutex);
        return _log;
    }

    std::filesystem::path _folder;
    std::string _settingsFile;
    std::unique_ptr<server::SqliteStore> _store;
    std::unique_ptr<server::QuorvexServer> _server;
    std::mutex _logMutex;
    std::string _log;
    int _tick = 0;
};

TEST_F(ServerFixture, SignInGivesAnIdAndATokenThatMeRecognisesAndNothingElseEchoes) {
    const SignedIn ada = SignIn("  Ada  ");
    ASSERT_EQ(ada.token.size(), 64u);
    auto me = Client().Get("/quorvex-server/me", {{"Authorization", "Bearer " + ada.token}});
    ASSERT_TRUE(me);
    EXPECT_EQ(me->status, 200);
    EXPECT_EQ(json::parse(me->body), (json{{"id", ada.id}, {"name", "Ada"}}));
    EXPECT_EQ(me->body.find(ada.token), std::string::npos);

    const std::pair<const char*, std::string> refused[] = {
        {"no header", ""}, {"unknown token", "Bearer " + server::RandomHex(32)}, {"not bearer", "Basic " + ada.token}};
    for (const auto& [what, header] : refused) {
        httplib::Headers headers;
        if (!header.empty()) headers.emplace("Authorization", header);
        auto res = Client().Get("/quorvex-server/me", headers);
        ASSERT_TRUE(res) << what;
        EXPECT_EQ(res->status, 401) << what;
        EXPECT_EQ(res->body.find(ada.token), std::string::npos) << what;
    }
    // The database keeps only the hash; the log never sees the token.
    EXPECT_FALSE(_store->AccountByTokenHash(ada.token));
    EXPECT_TRUE(_store->AccountByTokenHash(server::TokenHash(ada.token)));
    EXPECT_EQ(Log().find(ada.token), std::string::npos);

    // Two sign-ins are two accounts.
    const SignedIn other = SignIn("Ada");
    EXPECT_NE(other.id, ada.id);
    EXPECT_NE(other.token, ada.token);
}

TEST_F(ServerFixture, SignInRefusesNamesOutsideTheBounds) {
    const std::pair<const char*, std::string> names[] = {{"empty", ""},
                                                         {"blank", "   "},
                                                         {"control", "ab\x01"},
                                                         {"newline", "a\nb"},
                                                         {"too long", std::string(33, 'x')},
                                                         {"broken utf-8", "ab\xc3"},
                                                         {"overlong", "\xc0\xaf"}};
    for (const auto& [what, name] : names) {
        auto res = PostForm("/quorvex-server/signIn.php", {{"name", name}});
        ASSERT_TRUE(res) << what;
        EXPECT_EQ(res->status, 400) << what;
        EXPECT_NE(res->body.find("name"), std::string::npos) << what;
    }
    EXPECT_EQ(SignIn("Zoë 7").id.size(), 16u);
}

TEST_F(ServerFixture, UpdateInfoStoresTheTokensOwnRowAndGetRankTableAnswersInTheGamesShape) {
    const SignedIn ada = SignIn("Ada");
    auto res = PostForm("/quorvex-server/updateInfo.php", Row("Ada", 7, 20, "fr"), ada.token);
    ASSERT_TRUE(res);
    ASSERT_EQ(res->status, 200) << res->body;

    const json table = Table({{"data[limit]", "30"}});
    ASSERT_TRUE(table.contains("data"));
    ASSERT_EQ(table["data"].size(), 1u);
    const json row = table["data"][0];
    for (const char* member : {"name", "userid", "id_facebook", "urlavatar", "country", "vip_tier", "rank", "level",
                               "star", "endless_point", "isme"})
        EXPECT_TRUE(row.contains(member)) << member;
    EXPECT_EQ(row["name"], "Ada");
    EXPECT_EQ(row["userid"], ada.id);
    EXPECT_EQ(row["id_facebook"], ada.id);
    EXPECT_EQ(row["country"], "fr");
    EXPECT_EQ(row["level"], 7);
    EXPECT_EQ(row["star"], 20);
    EXPECT_EQ(row["endless_point"], 12);
    EXPECT_EQ(table.dump().find(ada.token), std::string::npos);

    // A second upload replaces the row rather than adding one.
    ASSERT_EQ(PostForm("/quorvex-server/updateInfo.php", Row("Ada B", 9), ada.token)->status, 200);
    const json again = Table({{"data[limit]", "30"}});
    ASSERT_EQ(again["data"].size(), 1u);
    EXPECT_EQ(again["data"][0]["name"], "Ada B");
    EXPECT_EQ(again["data"][0]["level"], 9);
}

TEST_F(ServerFixture, UpdateInfoRefusesEachBadFieldByNameAndStoresNothing) {
    const SignedIn ada = SignIn("Ada");
    struct Case {
        const char* field;
        std::string value;
    };
    const Case cases[] = {
        {"data[name]", ""},
        {"data[name]", std::string(40, 'n')},
        {"data[country]", "FR"},
        {"data[country]", "fra"},
        {"data[country]", "f1"},
        {"data[level]", "50"},
        {"data[level]", "-1"},
        {"data[level]", "3.5"},
        {"data[star]", "451"},
        {"data[star]", "-2"},
        {"data[endless_point]", "-1"},
        {"data[endless_point]", "99999999999999999999"},
        {"data[vip_tier]", "-1"},
        {"data[vip_tier]", "x"},
        {"data[userid]", "0123456789abcdef"},
    };
    for (const Case& c : cases) {
        server::Form form = Row("Ada", 3);
        form[c.field] = c.value;
        auto res = PostForm("/quorvex-server/updateInfo.php", form, ada.token);
        ASSERT_TRUE(res) << c.field;
        EXPECT_TRUE(res->status == 400 || res->status == 403) << c.field << "=" << c.value << ": " << res->status;
        EXPECT_NE(res->body.find(c.field), std::string::npos) << c.field << ": " << res->body;
    }
    // Missing fields, a field twice and no token are refused too.
    server::Form missing = Row("Ada", 3);
    missing.erase("data[star]");
    EXPECT_EQ(PostForm("/quorvex-server/updateInfo.php", missing, ada.token)->status, 400);
    EXPECT_EQ(Client()
                  .Post("/quorvex-server/updateInfo.php", {{"Authorization", "Bearer " + ada.token}},
                        Encode(Row("Ada", 3)) + "&data%5Blevel%5D=4", "application/x-www-form-urlencoded")
                  ->status,
              400);
    EXPECT_EQ(PostForm("/quorvex-server/updateInfo.php", Row("Ada", 3))->status, 401);
    EXPECT_TRUE(Table({{"data[limit]", "30"}})["data"].empty());

    // The edges themselves are accepted.
    EXPECT_EQ(PostForm("/quorvex-server/updateInfo.php", Row("Ada", 49, 450, ""), ada.token)->status, 200);
}

TEST_F(ServerFixture, TablesAreOrderedByLevelAndFilteredByCountry) {
    struct Player {
        const char* name;
        int level;
        int star;
        const char* country;
    };
    const Player players[] = {{"A", 10, 5, "fr"}, {"B", 12, 1, "de"}, {"C", 12, 9, "fr"}, {"D", 5, 0, "fr"}};
    for (const Player& p : players) {
        const SignedIn s = SignIn(p.name);
        ASSERT_EQ(PostForm("/quorvex-server/updateInfo.php", Row(p.name, p.level, p.star, p.country), s.token)->status,
                  200);
    }
    const auto names = [](const json& table) {
        std::string out;
        for (const json& row : table["data"]) out += row["name"].get<std::string>();
        return out;
    };
    EXPECT_EQ(names(Table({{"data[limit]", "30"}})), "CBAD");
    EXPECT_EQ(names(Table({{"data[limit]", "30"}, {"data[country]", "fr"}})), "CAD");
    EXPECT_EQ(names(Table({{"data[limit]", "2"}})), "CB");
    EXPECT_EQ(names(Table({{"data[limit]", "30"}, {"data[country]", "jp"}})), "");

    for (const server::Form& bad :
         {server::Form{}, server::Form{{"data[limit]", "0"}}, server::Form{{"data[limit]", "101"}},
          server::Form{{"data[limit]", "30"}, {"data[country]", "' OR 1=1 --"}}}) {
        auto res = PostForm("/quorvex-server/getRankTable.php", bad);
        ASSERT_TRUE(res);
        EXPECT_EQ(res->status, 400) << Encode(bad);
    }
}

TEST_F(ServerFixture, TextThatLooksLikeSqlIsStoredAsText) {
    const std::string name = "x'); DROP TABLE";
    const SignedIn s = SignIn(name);
    ASSERT_EQ(PostForm("/quorvex-server/updateInfo.php", Row(name, 1), s.token)->status, 200);
    const json table = Table({{"data[limit]", "30"}});
    ASSERT_EQ(table["data"].size(), 1u);
    EXPECT_EQ(table["data"][0]["name"], name);
}

TEST_F(ServerFixture, OversizedBodiesAndFloodsAreRefused) {
    auto big = Client().Post("/quorvex-server/getRankTable.php", std::string(server::MAX_BODY + 1, 'a'),
                             "application/x-www-form-urlencoded");
    ASSERT_TRUE(big);
    EXPECT_EQ(big->status, 413);

    server::ServerOptions tight;
    tight.ratePerSecond = 1;
    tight.rateBurst = 5;
    StartServer(tight);
    int ok = 0, limited = 0;
    for (int i = 0; i < 12; ++i) {
        auto res = Client().Get("/quorvex-server/config.json");
        ASSERT_TRUE(res);
        (res->status == 429 ? limited : ok) += 1;
    }
    EXPECT_LE(ok, 7);
    EXPECT_GE(limited, 5);
}

TEST(RateLimiter, RefillsOverTimeAndKeepsAddressesApart) {
    server::RateLimiter limiter(2, 3);
    const auto t0 = server::RateLimiter::Clock::now();
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(limiter.Allow("a", t0));
    EXPECT_FALSE(limiter.Allow("a", t0));
    EXPECT_TRUE(limiter.Allow("b", t0));
    EXPECT_TRUE(limiter.Allow("a", t0 + std::chrono::milliseconds(600)));
    EXPECT_FALSE(limiter.Allow("a", t0 + std::chrono::milliseconds(700)));
}

TEST_F(ServerFixture, SettingsComeFromTheOperatorsFileAndABadEditKeepsTheLastGoodValues) {
    const auto values = [this] {
        auto res = Client().Get("/quorvex-server/config.json");
        EXPECT_TRUE(res && res->status == 200);
        return json::parse(res->body)["values"];
    };
    EXPECT_EQ(values(), json::object());  // no file yet: no values, the game keeps its defaults
    const auto write = [this](const std::string& text) {
        std::ofstream(_settingsFile) << text;
        // A later modification time even on coarse clocks.
        std::filesystem::last_write_time(_settingsFile,
                                         std::filesystem::file_time_type::clock::now() + std::chrono::seconds(++_tick));
    };
    write(R"({"ad_type": 1, "is_showbanner": true, "motd": "hi"})");
    EXPECT_EQ(values(), (json{{"ad_type", 1}, {"is_showbanner", true}, {"motd", "hi"}}));
    for (const char* bad : {"{", "[1]", R"({"ad_type": 1.5})", R"({"x": [1]})", R"({"x": 99999999999})"}) {
        write(bad);
        EXPECT_EQ(values(), (json{{"ad_type", 1}, {"is_showbanner", true}, {"motd", "hi"}})) << bad;
    }
    write(R"({"ad_type": 2})");
    EXPECT_EQ(values(), (json{{"ad_type", 2}}));
}

// The size and pixels of a PNG.
struct Picture {
    int width = 0, height = 0;
    cairo_surface_t* surface = nullptr;
    ~Picture() {
        if (surface) cairo_surface_destroy(surface);
    }
    uint32_t At(int x, int y) const {
        const auto* row = cairo_image_surface_get_data(surface) + y * cairo_image_surface_get_stride(surface);
        return reinterpret_cast<const uint32_t*>(row)[x] & 0xffffff;
    }
};

bool ReadPng(const std::string& bytes, Picture& out) {
    struct Reader {
        const std::string* data;
        size_t at = 0;
    } reader{&bytes};
    out.surface = cairo_image_surface_create_from_png_stream(
        [](void* closure, unsigned char* data, unsigned int length) {
            auto* r = static_cast<Reader*>(closure);
            if (r->at + length > r->data->size()) return CAIRO_STATUS_READ_ERROR;
            std::memcpy(data, r->data->data() + r->at, length);
            r->at += length;
            return CAIRO_STATUS_SUCCESS;
        },
        &reader);
    if (cairo_surface_status(out.surface) != CAIRO_STATUS_SUCCESS) return false;
    out.width = cairo_image_surface_get_width(out.surface);
    out.height = cairo_image_surface_get_height(out.surface);
    return true;
}

TEST_F(ServerFixture, FlagsAreRasterisedFromTheIsoSvgsAtTheGamesPath) {
    if (!std::filesystem::exists(std::string(server::DEFAULT_FLAG_DIR) + "/fr.svg"))
        GTEST_SKIP() << "iso-flags-svg is not installed";
    auto res = Client().Get("/flags/fr/flat/64.png");
    ASSERT_TRUE(res);
    ASSERT_EQ(res->status, 200);
    EXPECT_EQ(res->get_header_value("Content-Type"), "image/png");
    Picture flag;
    ASSERT_TRUE(ReadPng(res->body, flag));
    EXPECT_EQ(flag.width, 64);
    EXPECT_EQ(flag.height, 48);
    // Blue, white, red from left to right.
    const uint32_t left = flag.At(5, 24), middle = flag.At(32, 24), right = flag.At(58, 24);
    EXPECT_GT(left & 0xff, (left >> 16) & 0xff);
    EXPECT_EQ(middle, 0xffffffu);
    EXPECT_GT((right >> 16) & 0xff, right & 0xff);

    for (const char* path : {"/flags/xq/flat/64.png", "/flags/fr/flat/65.png", "/flags/FR/flat/64.png",
                             "/flags/../flat/64.png", "/flags/fr/flat/999.png"}) {
        auto miss = Client().Get(path);
        ASSERT_TRUE(miss) << path;
        EXPECT_EQ(miss->status, 404) << path;
    }
}

TEST_F(ServerFixture, AvatarsAreDrawnForAccountsOnly) {
    const SignedIn ada = SignIn("Ada");
    const std::string path = "/quorvex-server/avatars/" + ada.id + ".png";
    auto first = Client().Get(path.c_str());
    ASSERT_TRUE(first);
    ASSERT_EQ(first->status, 200);
    Picture avatar;
    ASSERT_TRUE(ReadPng(first->body, avatar));
    EXPECT_EQ(avatar.width, server::AVATAR_SIZE);
    EXPECT_EQ(Client().Get(path.c_str())->body, first->body);
    EXPECT_NE(server::AvatarPng(SignIn("Bob").id), first->body);
    EXPECT_EQ(Client().Get("/quorvex-server/avatars/0000000000000000.png")->status, 404);
}

TEST_F(ServerFixture, CountryLookupAnswersNothingForLoopback) {
    auto res = Client().Post("/json/", "", "application/x-www-form-urlencoded");
    ASSERT_TRUE(res);
    EXPECT_EQ(res->status, 200);
    EXPECT_EQ(json::parse(res->body), json::object());
}

TEST(GeoCountry, PublicAddressesHaveCountriesAndOthersNone) {
    server::GeoCountry geo;
    if (!geo.Ready()) GTEST_SKIP() << "geoip-database is not installed";
    // Looked up in the local database only; nothing is sent to these addresses.
    EXPECT_EQ(geo.CountryOf("8.8.8.8"), "US");
    EXPECT_EQ(geo.CountryOf("193.51.224.1"), "FR");
    for (const char* none : {"127.0.0.1", "10.1.2.3", "192.168.0.1", "::1", "not an address", ""})
        EXPECT_EQ(geo.CountryOf(none), "") << none;
}

TEST_F(ServerFixture, EventBatchesAreStoredWholeOrRefusedWhole) {
    const SignedIn ada = SignIn("Ada");
    const json batch = {{"events",
                         {{{"name", "start_game_normal_1"},
                           {"sub", ""},
                           {"params", {{{"name", "stage"}, {"value", 0}}}},
                           {"time", 1700000000}},
                          {{"name", "use_booster"}, {"params", {{{"name", "stage"}, {"value", 3}}}}}}}};
    auto ok = Client().Post("/quorvex-server/events", {{"Authorization", "Bearer " + ada.token}}, batch.dump(),
                            "application/json");
    ASSERT_TRUE(ok);
    ASSERT_EQ(ok->status, 200) << ok->body;
    auto stored = _store->Events(10);
    ASSERT_EQ(stored.size(), 2u);
    EXPECT_EQ(stored[0].Name, "start_game_normal_1");
    EXPECT_EQ(stored[0].ClientTime, 1700000000);
    EXPECT_EQ(json::parse(stored[1].ParamsJson), json::parse(R"([{"name":"stage","value":3}])"));

    json tooMany = {{"events", json::array()}};
    for (size_t i = 0; i <= server::MAX_EVENT_BATCH; ++i) tooMany["events"].push_back({{"name", "x"}});
    const std::string bad[] = {
        "not json",
        "[]",
        R"({"events": 3})",
        R"({"events": [{"name": "ok"}, {"nom": "x"}]})",
        R"({"events": [{"name": "ok"}, {"name": "p", "params": [{"name": "a", "value": "text"}]}]})",
        R"({"events": [{"name": ""}]})",
        tooMany.dump()};
    for (const std::string& body : bad) {
        auto res = Client().Post("/quorvex-server/events", body, "application/json");
        ASSERT_TRUE(res);
        EXPECT_EQ(res->status, 400) << body.substr(0, 80);
    }
    EXPECT_EQ(_store->Events(100).size(), 2u);
}

TEST_F(ServerFixture, LeaderboardsKeepEachAccountsBestScore) {
    const SignedIn ada = SignIn("Ada"), bob = SignIn("Bob");
    const auto post = [this](const SignedIn& who, const char* board, const std::string& score) {
        return PostForm("/quorvex-server/leaderboard.php", {{"board", board}, {"score", score}}, who.token)->status;
    };
    EXPECT_EQ(post(ada, "endless", "40"), 200);
    EXPECT_EQ(post(ada, "endless", "25"), 200);  // lower: the 40 stays
    EXPECT_EQ(post(bob, "endless", "30"), 200);
    EXPECT_EQ(post(bob, "level", "12"), 200);
    EXPECT_EQ(post(bob, "level", "51"), 400);
    EXPECT_EQ(post(bob, "survival", "1"), 400);
    EXPECT_EQ(post(bob, "endless", "-3"), 400);
    EXPECT_EQ(PostForm("/quorvex-server/leaderboard.php", {{"board", "level"}, {"score", "3"}})->status, 401);

    auto res = Client().Get("/quorvex-server/leaderboard.php?board=endless&limit=10");
    ASSERT_TRUE(res);
    const json rows = json::parse(res->body)["data"];
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0], (json{{"id", ada.id}, {"name", "Ada"}, {"score", 40}}));
    EXPECT_EQ(rows[1]["score"], 30);
    EXPECT_EQ(json::parse(Client().Get("/quorvex-server/leaderboard.php?board=level")->body)["data"].size(), 1u);
}

TEST(FormDecoding, EscapesDuplicatesAndCounts) {
    server::Form form;
    std::string reason;
    ASSERT_TRUE(server::ParseForm("data%5Bname%5D=A+b%21&x=&y", form, reason)) << reason;
    EXPECT_EQ(form, (server::Form{{"data[name]", "A b!"}, {"x", ""}, {"y", ""}}));
    for (const char* bad : {"a=%", "a=%4", "a=%zz", "a=1&a=2"})
        EXPECT_FALSE(server::ParseForm(bad, form, reason)) << bad;
    std::string many;
    for (size_t i = 0; i <= server::FORM_FIELDS_MAX; ++i) many += "f" + std::to_string(i) + "=1&";
    EXPECT_FALSE(server::ParseForm(many, form, reason));
}

}  // namespace
