// Ranking claims that stand on replays, against the running server on loopback: what
// the server takes from "replay" and what it refuses, each refusal with its code and
// without a change to any table; rows and scores past what was proved are refused.
//
// Two servers: one whose verifier is a stand-in worker (a shell line answering what the
// case needs), for the rules around the re-simulation, and one with the real verifier
// processes over the game's own content, for genuine replays and edited ones.
#include <gtest/gtest.h>
#include <httplib.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <thread>

#include "PostgresCluster.h"
#include "game/app/Boot.h"
#include "game/match/autopilot/BalanceRun.h"
#include "game/replay/ReplayRecorder.h"
#include "game/services/ReplayPacking.h"
#include "server/QuorvexServer.h"
#include "server/SqliteStore.h"
#include "server/VerifierPool.h"

namespace {

using nlohmann::json;

constexpr const char* CONTENT = "00c0ffee00c0ffee";

// A replay that passes every check made before re-simulating, for an account that has
// opened endless: an endless run with 5 kills from the starting parts.
game::Replay PlausibleEndless() {
    game::Replay r;
    r.Header.GameVersion = "0.1";
    r.Header.Content = CONTENT;
    r.Header.Seed = 7;
    r.Header.Match = game::ReplayMatch::ENDLESS;
    r.Header.Record.Ships = {{0, 10, 0, true}, {1, 0, 0, false}};
    r.Header.Record.Subs = {{0, 0, 0, true}};
    r.Header.Record.Cores = {{0, 0, 0, true}};
    r.Header.Record.LastCompleteStage = 8;
    r.Events = {{12, game::ReplayEvent::Kind::DOWN, 0, 8000, 3000, 0},
                {40, game::ReplayEvent::Kind::UP, 0, 8000, 3000, 0}};
    r.Result.Outcome = "defeat";
    r.Result.Kills = 5;
    r.Result.Steps = 600;
    return r;
}

// The stand-in worker's answer: the re-simulation's verdict and kills.
std::string Answer(const char* verdict, int kills, const char* outcome = "defeat") {
    game::ReplayResult result;
    result.Outcome = outcome;
    result.Kills = kills;
    result.Steps = 600;
    return server::WorkerReplyLine(verdict, verdict == std::string("MATCH") ? "" : "step 240: state differs", result);
}

struct Account {
    server::Account Stored;
    std::string Token;
};

class ReplayServer {
public:
    ReplayServer(server::Store& store, server::ServerOptions options) {
        options.port = 0;
        options.settingsFile = "/nonexistent/settings.json";
        _server = std::make_unique<server::QuorvexServer>(store, std::move(options));
        std::string error;
        EXPECT_TRUE(_server->Bind(error)) << error;
        _server->Start();
    }
    httplib::Client Client() const {
        httplib::Client c("127.0.0.1", _server->Port());
        c.set_connection_timeout(2);
        c.set_read_timeout(120);
        return c;
    }
    /// A new player signed in, as the game signs in, with the account `store` keeps for it.
    Account SignIn(server::Store& store, const std::string& name) const {
        auto res = Client().Post("/quorvex-server/signIn.php", "name=" + name, "application/x-www-form-urlencoded");
        EXPECT_TRUE(res && res->status == 200);
        const json body = json::parse(res ? res->body : "{}", nullptr, false);
        auto stored = store.AccountByPublicId(body.value("id", ""));
        EXPECT_TRUE(stored);
        return {stored.value_or(server::Account{}), body.value("token", "")};
    }

private:
    std::unique_ptr<server::QuorvexServer> _server;
};

class ReplayRanking : public ::testing::Test {
protected:
    void SetUp() override {
        _store = std::make_unique<server::SqliteStore>(":memory:");
        _store->Migrate();
    }

    // A server whose verifier answers `answer` after reading the replay.
    void StartWithWorker(const std::string& answer, int workers = 2, int queue = 8, double seconds = 30) {
        server::ServerOptions options;
        options.contentHash = CONTENT;
        options.verifier.Command = {"/bin/sh", "-c", "cat >/dev/null; " + answer};
        options.verifier.Workers = workers;
        options.verifier.QueueMax = queue;
        options.verifier.RunSeconds = seconds;
        _server = std::make_unique<ReplayServer>(*_store, options);
    }

    Account SignIn(const std::string& name) { return _server->SignIn(*_store, name); }

    httplib::Result Upload(const Account& a, const std::string& query, const std::string& body) const {
        return _server->Client().Post(("/quorvex-server/replay?" + query).c_str(),
                                      {{"Authorization", "Bearer " + a.Token}}, body, "application/gzip");
    }
    httplib::Result Upload(const Account& a, const std::string& query, const game::Replay& replay) const {
        return Upload(a, query, game::PackReplay(game::WriteReplay(replay)));
    }

    // Everything a refusal must leave as it was.
    std::string Tables() const {
        std::string out;
        for (const server::RankRow& r : _store->RankTable(100, ""))
            out += r.Name + ":" + std::to_string(r.Level) + "/" + std::to_string(r.EndlessPoint) + " ";
        for (const char* board : {"level", "endless"})
            for (const server::ScoreRow& r : _store->Leaderboard(board, 100))
                out += std::string(board) + ":" + r.Name + "=" + std::to_string(r.Score) + " ";
        return out;
    }

    std::unique_ptr<server::SqliteStore> _store;
    std::unique_ptr<ReplayServer> _server;
};

TEST_F(ReplayRanking, AProvedRunRaisesTheRowAndBoardsAndEachFlawedClaimIsRefusedWithItsCode) {
    StartWithWorker("echo '" + Answer("MATCH", 5) + "'");
    const Account ada = SignIn("Ada");
    _store->RaiseProgress(ada.Stored, {8, 0});  // endless is open
    const Account bob = SignIn("Bob");          // nothing proved

    struct Case {
        const char* what;
        const Account* who;
        std::string query;
        std::function<void(game::Replay&)> edit;  // null: the body is `raw`
        std::string raw;
        int status;
        const char* code;
    };
    const auto none = [](game::Replay&) {};
    const Case cases[] = {
        {"no replay", &ada, "board=endless&score=5", nullptr, "", 400, "REPLAY_MISSING"},
        {"not a replay", &ada, "board=endless&score=5", nullptr, "I won, honest", 400, "REPLAY_UNREADABLE"},
        {"a damaged packing", &ada, "board=endless&score=5", nullptr, std::string("\x1f\x8b\x08\x00", 4), 400,
         "REPLAY_UNREADABLE"},
        {"other content", &ada, "board=endless&score=5", [](game::Replay& r) { r.Header.Content = "1234567812345678"; },
         "", 403, "OTHER_CONTENT"},
        {"a stage replay for an endless score", &ada, "board=endless&score=5",
         [](game::Replay& r) { r.Header.Match = game::ReplayMatch::STAGE; }, "", 400, "WRONG_MATCH"},
        {"an endless replay for a stage", &ada, "board=level&stage=0&mode=0", none, "", 400, "WRONG_MATCH"},
        {"more kills claimed than the replay holds", &ada, "board=endless&score=6", none, "", 403, "CLAIM_MISMATCH"},
        {"endless before it opened", &bob, "board=endless&score=5", none, "", 403, "STAGE_LOCKED"},
        {"a stage two past the last proved", &ada, "board=level&stage=10&mode=0",
         [](game::Replay& r) {
             r.Header.Match = game::ReplayMatch::STAGE;
             r.Header.Stage = 10;
             r.Result.Outcome = "victory";
         },
         "", 403, "STAGE_LOCKED"},
        {"hard on a stage not completed", &ada, "board=level&stage=9&mode=1",
         [](game::Replay& r) {
             r.Header.Match = game::ReplayMatch::STAGE;
             r.Header.Stage = 9;
             r.Header.Mode = 1;
             r.Result.Outcome = "victory";
         },
         "", 403, "STAGE_LOCKED"},
        {"a stage lost", &ada, "board=level&stage=9&mode=0",
         [](game::Replay& r) {
             r.Header.Match = game::ReplayMatch::STAGE;
             r.Header.Stage = 9;
         },
         "", 403, "CLAIM_MISMATCH"},
        {"a ship past its rank's highest level", &ada, "board=endless&score=5",
         [](game::Replay& r) { r.Header.Record.Ships[0].Level = 41; }, "", 403, "RECORD_IMPOSSIBLE"},
        {"a rank the game has not", &ada, "board=endless&score=5",
         [](game::Replay& r) { r.Header.Record.Ships[0].Rank = 3; }, "", 403, "RECORD_IMPOSSIBLE"},
        {"a ship the game has not", &ada, "board=endless&score=5",
         [](game::Replay& r) {
             r.Header.Record.Ships.push_back({6, 0, 0, true});
         },
         "", 403, "RECORD_IMPOSSIBLE"},
        {"flying a ship not owned", &ada, "board=endless&score=5", [](game::Replay& r) { r.Header.Record.Ship = 1; },
         "", 403, "RECORD_IMPOSSIBLE"},
        {"a VIP tier past the highest", &ada, "board=endless&score=5",
         [](game::Replay& r) { r.Header.Record.VipRank = 7; }, "", 403, "RECORD_IMPOSSIBLE"},
        {"more of the campaign than proved", &ada, "board=endless&score=5",
         [](game::Replay& r) { r.Header.Record.LastCompleteStage = 30; }, "", 403, "RECORD_IMPOSSIBLE"},
    };
    for (const Case& c : cases) {
        const std::string before = Tables();
        std::string body = c.raw;
        if (c.edit) {
            game::Replay replay = PlausibleEndless();
            c.edit(replay);
            body = game::PackReplay(game::WriteReplay(replay));
        }
        auto res = Upload(*c.who, c.query, body);
        ASSERT_TRUE(res) << c.what;
        EXPECT_EQ(res->status, c.status) << c.what << ": " << res->body;
        const json reply = json::parse(res->body, nullptr, false);
        EXPECT_EQ(reply.value("code", ""), c.code) << c.what << ": " << res->body;
        EXPECT_FALSE(reply.value("error", "").empty()) << c.what;
        EXPECT_EQ(Tables(), before) << c.what;
    }
    EXPECT_EQ(_store->Progress(ada.Stored), (server::VerifiedProgress{8, 0}));

    // The plausible run itself is taken, packed or plain, and shows in the table.
    auto taken = Upload(ada, "board=endless&score=5", game::WriteReplay(PlausibleEndless()));
    ASSERT_TRUE(taken);
    ASSERT_EQ(taken->status, 200) << taken->body;
    EXPECT_EQ(_store->Progress(ada.Stored), (server::VerifiedProgress{8, 5}));
    const auto rows = _store->RankTable(10, "");
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].EndlessPoint, 5);
    ASSERT_EQ(_store->Leaderboard("endless", 10).size(), 1u);

    // A replay may be larger than the forms' 64 KiB cap (a long run's events), not past its own.
    game::Replay longRun = PlausibleEndless();
    for (int step = 0; step < 600; ++step)
        for (int i = 0; i < 12; ++i)
            longRun.Events.push_back({step, game::ReplayEvent::Kind::MOVE, 0, 8000 + i, 3000, 0});
    std::sort(longRun.Events.begin(), longRun.Events.end(),
              [](const game::ReplayEvent& a, const game::ReplayEvent& b) { return a.Step < b.Step; });
    const std::string longText = game::WriteReplay(longRun);
    ASSERT_GT(longText.size(), server::MAX_BODY);
    auto plainLong = Upload(ada, "board=endless&score=5", longText);
    ASSERT_TRUE(plainLong);
    EXPECT_EQ(plainLong->status, 200) << plainLong->body;
    auto tooLarge = Upload(ada, "board=endless&score=5", std::string(game::MAX_REPLAY_BODY + 1, '7'));
    ASSERT_TRUE(tooLarge);
    EXPECT_EQ(tooLarge->status, 413);

    // No token, no claim.
    EXPECT_EQ(
        _server->Client()
            .Post("/quorvex-server/replay?board=endless&score=5", game::WriteReplay(PlausibleEndless()), "text/plain")
            ->status,
        401);
}

TEST_F(ReplayRanking, TheVerifiersVerdictDecidesAndItsOwnFailuresAskToTryLater) {
    struct Case {
        const char* what;
        std::string worker;
        int status;
        const char* code;
    };
    const Case cases[] = {
        {"the re-simulation differs", "echo '" + Answer("MISMATCH", 5) + "'", 403, "REPLAY_MISMATCH"},
        {"the re-simulation kills fewer", "echo '" + Answer("MATCH", 4) + "'", 403, "CLAIM_MISMATCH"},
        {"other content, by the verifier", "echo '" + Answer("OTHER_CONTENT", 0) + "'", 403, "OTHER_CONTENT"},
        {"a verifier that crashes", "kill -9 $$", 503, "VERIFY_FAILED"},
        {"a verifier that babbles", "echo MATCH", 503, "VERIFY_FAILED"},
    };
    for (const Case& c : cases) {
        StartWithWorker(c.worker);
        const Account ada = SignIn("Ada");
        _store->RaiseProgress(ada.Stored, {8, 0});
        const std::string before = Tables();
        auto res = Upload(ada, "board=endless&score=5", PlausibleEndless());
        ASSERT_TRUE(res) << c.what;
        EXPECT_EQ(res->status, c.status) << c.what << ": " << res->body;
        EXPECT_EQ(json::parse(res->body, nullptr, false).value("code", ""), c.code) << c.what << ": " << res->body;
        EXPECT_EQ(Tables(), before) << c.what;
        SetUp();  // a fresh database for the next case
    }
}

TEST_F(ReplayRanking, ABusyServerAnswersTryLaterAndAnOverlongRunIsCutOff) {
    // One verifier, no queue, and a worker that says when it started and then holds the
    // verifier until the gate file appears.
    char folder[] = "/tmp/quorvex-busy-XXXXXX";
    ASSERT_TRUE(mkdtemp(folder));
    const std::string started = std::string(folder) + "/started", gate = std::string(folder) + "/go";
    StartWithWorker(
        "touch " + started + "; while [ ! -e " + gate + " ]; do sleep 0.05; done; echo '" + Answer("MATCH", 5) + "'", 1,
        0);
    const Account ada = SignIn("Ada"), bob = SignIn("Bob");
    _store->RaiseProgress(ada.Stored, {8, 0});
    _store->RaiseProgress(bob.Stored, {8, 0});

    int firstStatus = 0;
    std::string firstBody;
    std::thread holder([&] {
        auto res = Upload(ada, "board=endless&score=5", PlausibleEndless());
        firstStatus = res ? res->status : -1;
        firstBody = res ? res->body : "no answer";
    });
    while (!std::filesystem::exists(started)) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    // Bob's upload comes while Ada's holds the only verifier.
    auto busy = Upload(bob, "board=endless&score=5", PlausibleEndless());
    ASSERT_TRUE(busy);
    EXPECT_EQ(busy->status, 503);
    EXPECT_EQ(json::parse(busy->body, nullptr, false).value("code", ""), "BUSY") << busy->body;
    EXPECT_EQ(_store->Progress(bob.Stored).BestEndless, 0);
    std::FILE* go = std::fopen(gate.c_str(), "w");
    ASSERT_TRUE(go);
    std::fclose(go);
    holder.join();
    EXPECT_EQ(firstStatus, 200) << firstBody;
    std::filesystem::remove_all(folder);

    StartWithWorker("exec sleep 600", 1, 0, 0.5);
    const Account cy = SignIn("Cy");
    _store->RaiseProgress(cy.Stored, {8, 0});
    auto slow = Upload(cy, "board=endless&score=5", PlausibleEndless());
    ASSERT_TRUE(slow);
    EXPECT_EQ(slow->status, 503);
    EXPECT_EQ(json::parse(slow->body, nullptr, false).value("code", ""), "VERIFY_TIMEOUT");
    EXPECT_EQ(_store->Progress(cy.Stored).BestEndless, 0);
}

TEST_F(ReplayRanking, RowsAndScoresStandOnlyAsFarAsReplaysProvedThem) {
    StartWithWorker("echo '" + Answer("MATCH", 5) + "'");
    const Account ada = SignIn("Ada");
    _store->RaiseProgress(ada.Stored, {3, 40});
    const auto row = [](int level, int star, int endless) {
        return "data%5Bname%5D=Ada&data%5Bcountry%5D=fr&data%5Bvip_tier%5D=1&data%5Blevel%5D=" + std::to_string(level) +
               "&data%5Bstar%5D=" + std::to_string(star) + "&data%5Bendless_point%5D=" + std::to_string(endless);
    };
    struct Case {
        std::string path, body;
        int status;
        const char* field;  // named in the refusal
    };
    const Case cases[] = {
        {"updateInfo.php", row(4, 0, 0), 403, "data[level]"},
        {"updateInfo.php", row(3, 37, 0), 403, "data[star]"},
        {"updateInfo.php", row(3, 0, 41), 403, "data[endless_point]"},
        {"leaderboard.php", "board=endless&score=41", 403, "score"},
        {"leaderboard.php", "board=level&score=4", 403, "score"},
        {"updateInfo.php", row(3, 36, 40), 200, nullptr},
        {"leaderboard.php", "board=endless&score=40", 200, nullptr},
    };
    for (const Case& c : cases) {
        const std::string before = Tables();
        auto res =
            _server->Client().Post(("/quorvex-server/" + c.path).c_str(), {{"Authorization", "Bearer " + ada.Token}},
                                   c.body, "application/x-www-form-urlencoded");
        ASSERT_TRUE(res) << c.body;
        EXPECT_EQ(res->status, c.status) << c.body << ": " << res->body;
        if (c.field) {
            EXPECT_NE(res->body.find(c.field), std::string::npos) << res->body;
            EXPECT_EQ(Tables(), before) << c.body;
        }
    }
    const auto rows = _store->RankTable(10, "");
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].Country, "fr");
    EXPECT_EQ(rows[0].Star, 36);
}

}  // namespace

namespace {

// -- Genuine replays, re-simulated by the real verifier processes -------------------------

enum class Db { SQLITE, POSTGRES };

// An endless run played headless by the autopilot, as every match records it.
const game::Replay& RecordedEndless() {
    static const game::Replay replay = [] {
        std::optional<game::Replay> got;
        game::ReplayRecorder::Instance().SetOnFinished([&got](const game::Replay& r) { got = r; });
        game::BalanceCase run;
        run.Endless = true;
        run.MaxTime = 20.0f;
        run.Level = 12;
        run.Seed = 5;
        game::PlayBalanceCase(run);
        game::ReplayRecorder::Instance().SetOnFinished({});
        EXPECT_TRUE(got);
        return got.value_or(game::Replay{});
    }();
    return replay;
}

class GenuineReplays : public ::testing::TestWithParam<Db> {
protected:
    static void TearDownTestSuite() { s_cluster.reset(); }

    void SetUp() override {
        if (GetParam() == Db::SQLITE) {
            _store = std::make_unique<server::SqliteStore>(":memory:");
        } else {
            if (!s_cluster) s_cluster = std::make_unique<server_test::PostgresCluster>();
            if (!s_cluster->Available()) GTEST_SKIP() << "no PostgreSQL: " << s_cluster->Why();
            _store = std::make_unique<server::PostgresStore>(s_cluster->Url());
            _store->Migrate();
            std::system(("psql -q \"" + s_cluster->Url() +
                         "\" -c 'TRUNCATE events, scores, verified, rank_rows, accounts RESTART IDENTITY CASCADE' "
                         ">/dev/null 2>&1")
                            .c_str());
        }
        _store->Migrate();
        server::ServerOptions options;
        options.contentHash = game::HashText(game::ContentHash(game::ResourceRoots()));
        options.verifier.Command = {QUORVEX_SERVER_BINARY, "--verify-worker"};
        options.verifier.RunSeconds = 240;
        _server = std::make_unique<ReplayServer>(*_store, options);
    }

    Account SignIn(const std::string& name) { return _server->SignIn(*_store, name); }

    std::string Table() const {
        std::string out;
        for (const server::RankRow& r : _store->RankTable(100, ""))
            out += r.Name + ":" + std::to_string(r.Level) + "/" + std::to_string(r.EndlessPoint) + " ";
        for (const server::ScoreRow& r : _store->Leaderboard("endless", 100))
            out += "endless:" + r.Name + "=" + std::to_string(r.Score) + " ";
        return out;
    }

    static inline std::unique_ptr<server_test::PostgresCluster> s_cluster;
    std::unique_ptr<server::Store> _store;
    std::unique_ptr<ReplayServer> _server;
};

TEST_P(GenuineReplays, TheUntouchedReplayIsTakenAndEveryEditIsRefusedLeavingTheTableAsItWas) {
    const game::Replay& genuine = RecordedEndless();
    ASSERT_FALSE(genuine.Events.empty()) << "the autopilot's input is recorded";
    const Account ada = SignIn("Ada");
    _store->RaiseProgress(ada.Stored, {8, 0});  // endless is open for her

    struct Case {
        const char* what;
        std::function<void(game::Replay&)> edit;
        int claimDelta;  // the claimed kills beside the replay's own
        bool sendReplay;
        const char* code;
    };
    const Case cases[] = {
        {"an input event moved", [](game::Replay& r) { r.Events[r.Events.size() / 2].X ^= 0x0800; }, 0, true,
         "REPLAY_MISMATCH"},
        // (A hover move before the first touch changes nothing in play, so it is the touch that goes.)
        {"the first touch dropped",
         [](game::Replay& r) {
             const auto touch = std::find_if(r.Events.begin(), r.Events.end(), [](const game::ReplayEvent& e) {
                 return e.What == game::ReplayEvent::Kind::DOWN;
             });
             if (touch != r.Events.end()) r.Events.erase(touch);
         },
         0, true, "REPLAY_MISMATCH"},
        {"the result line raised, and claimed", [](game::Replay& r) { r.Result.Kills += 1; }, 1, true,
         "REPLAY_MISMATCH"},
        {"the flown ship upgraded within the rules",
         [](game::Replay& r) {
             for (game::ReplayPart& p : r.Header.Record.Ships)
                 if (p.Id == r.Header.Record.Ship) p.Level += 10;
         },
         0, true, "REPLAY_MISMATCH"},
        {"no replay", [](game::Replay&) {}, 0, false, "REPLAY_MISSING"},
        {"other content", [](game::Replay& r) { r.Header.Content = "0123456789abcdef"; }, 0, true, "OTHER_CONTENT"},
        {"a ship past its rank's highest level", [](game::Replay& r) { r.Header.Record.Ships[0].Level = 70; }, 0, true,
         "RECORD_IMPOSSIBLE"},
    };
    for (const Case& c : cases) {
        const std::string before = Table();
        game::Replay replay = genuine;
        c.edit(replay);
        const std::string query = "board=endless&score=" + std::to_string(genuine.Result.Kills + c.claimDelta);
        auto res = _server->Client().Post(
            ("/quorvex-server/replay?" + query).c_str(), {{"Authorization", "Bearer " + ada.Token}},
            c.sendReplay ? game::PackReplay(game::WriteReplay(replay)) : "", "application/gzip");
        ASSERT_TRUE(res) << c.what;
        EXPECT_EQ(json::parse(res->body, nullptr, false).value("code", ""), c.code) << c.what << ": " << res->body;
        EXPECT_GE(res->status, 400) << c.what;
        EXPECT_EQ(Table(), before) << c.what;
    }

    auto res = _server->Client().Post(
        ("/quorvex-server/replay?board=endless&score=" + std::to_string(genuine.Result.Kills)).c_str(),
        {{"Authorization", "Bearer " + ada.Token}}, game::PackReplay(game::WriteReplay(genuine)), "application/gzip");
    ASSERT_TRUE(res);
    ASSERT_EQ(res->status, 200) << res->body;
    const auto table = _server->Client().Post("/quorvex-server/getRankTable.php", "data%5Blimit%5D=30",
                                              "application/x-www-form-urlencoded");
    ASSERT_TRUE(table && table->status == 200);
    const json rows = json::parse(table->body)["data"];
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0]["name"], "Ada");
    EXPECT_EQ(rows[0]["endless_point"], genuine.Result.Kills);
}

INSTANTIATE_TEST_SUITE_P(Databases, GenuineReplays, ::testing::Values(Db::SQLITE, Db::POSTGRES),
                         [](const auto& info) { return info.param == Db::SQLITE ? "Sqlite" : "Postgres"; });

}  // namespace
