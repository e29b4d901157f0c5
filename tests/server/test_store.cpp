// The Store contract, run against SQLite and, where PostgreSQL is installed, against a
// real PostgreSQL server the test starts itself: both databases must answer alike.
#include <gtest/gtest.h>

#include <memory>

#include "PostgresCluster.h"
#include "server/SqliteStore.h"

namespace {

enum class Kind { SQLITE, POSTGRES };

class StoreContract : public ::testing::TestWithParam<Kind> {
protected:
    static void TearDownTestSuite() { s_cluster.reset(); }

    void SetUp() override {
        if (GetParam() == Kind::SQLITE) {
            _store = std::make_unique<server::SqliteStore>(":memory:");
        } else {
            if (!s_cluster) s_cluster = std::make_unique<server_test::PostgresCluster>();
            if (!s_cluster->Available()) GTEST_SKIP() << "no PostgreSQL: " << s_cluster->Why();
            _store = std::make_unique<server::PostgresStore>(s_cluster->Url());
            // Each case starts from empty tables.
            _store->Migrate();
            Wipe();
        }
        _store->Migrate();
        _store->Migrate();  // twice: migrating is idempotent
    }

    void Wipe() {
        // Through a second connection so the store under test is untouched.
        server::PostgresStore wipe(s_cluster->Url());
        wipe.Migrate();
        std::system(
            ("psql -q \"" + s_cluster->Url() +
             "\" -c 'TRUNCATE events, scores, verified, rank_rows, accounts RESTART IDENTITY CASCADE' >/dev/null 2>&1")
                .c_str());
    }

    static inline std::unique_ptr<server_test::PostgresCluster> s_cluster;
    std::unique_ptr<server::Store> _store;
};

TEST_P(StoreContract, AccountsAreFoundByTokenHashAndPublicIdAndAreUnique) {
    const server::Account a = _store->CreateAccount("aaaa000000000001", "Ada", "hash-a");
    _store->CreateAccount("bbbb000000000002", "Bob", "hash-b");
    ASSERT_TRUE(_store->AccountByTokenHash("hash-a"));
    EXPECT_EQ(_store->AccountByTokenHash("hash-a")->PublicId, "aaaa000000000001");
    EXPECT_EQ(_store->AccountByPublicId("bbbb000000000002")->Name, "Bob");
    EXPECT_EQ(_store->AccountByTokenHash("hash-a")->Key, a.Key);
    EXPECT_FALSE(_store->AccountByTokenHash("hash-c"));
    EXPECT_FALSE(_store->AccountByTokenHash("' OR '1'='1"));
    EXPECT_THROW(_store->CreateAccount("aaaa000000000001", "Dup", "hash-d"), server::StoreError);
    EXPECT_THROW(_store->CreateAccount("cccc000000000003", "Dup", "hash-a"), server::StoreError);
}

TEST_P(StoreContract, RankRowsReplaceAndOrderAlike) {
    struct P {
        const char* id;
        const char* name;
        int level, star, endless;
        const char* country;
    };
    const P players[] = {{"0000000000000001", "A", 10, 5, 0, "fr"},
                         {"0000000000000002", "B", 12, 1, 0, "de"},
                         {"0000000000000003", "C", 12, 9, 0, "fr"},
                         {"0000000000000004", "D", 12, 9, 50, "fr"}};
    for (const P& p : players) {
        const auto account = _store->CreateAccount(p.id, p.name, std::string("h") + p.id);
        _store->PutRankRow(account, {p.id, p.name, p.country, 0, 3, 0, 0});
        _store->PutRankRow(account, {p.id, p.name, p.country, 2, p.level, p.star, p.endless});
    }
    const auto names = [](const std::vector<server::RankRow>& rows) {
        std::string out;
        for (const auto& r : rows) out += r.Name;
        return out;
    };
    EXPECT_EQ(names(_store->RankTable(30, "")), "DCBA");
    EXPECT_EQ(names(_store->RankTable(30, "fr")), "DCA");
    EXPECT_EQ(names(_store->RankTable(1, "")), "D");
    const auto top = _store->RankTable(1, "de");
    ASSERT_EQ(top.size(), 1u);
    EXPECT_EQ(top[0].PublicId, "0000000000000002");
    EXPECT_EQ(top[0].VipTier, 2);
    EXPECT_EQ(top[0].Level, 12);
}

TEST_P(StoreContract, EventsAndScores) {
    const auto ada = _store->CreateAccount("0000000000000001", "Ada", "h1");
    _store->AddEvents(ada, {{"win_game", "", "[]", 5}, {"lose_game", "x", "[{\"name\":\"a\",\"value\":1}]", 6}});
    _store->AddEvents(std::nullopt, {{"use_up_energy", "", "[]", 7}});
    const auto events = _store->Events(10);
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[0].Name, "win_game");
    EXPECT_EQ(events[1].SubName, "x");
    EXPECT_EQ(events[2].ClientTime, 7);

    const auto bob = _store->CreateAccount("0000000000000002", "Bob", "h2");
    _store->PostScore("endless", ada, 40);
    _store->PostScore("endless", ada, 10);
    _store->PostScore("endless", bob, 41);
    _store->PostScore("level", ada, 3);
    const auto board = _store->Leaderboard("endless", 10);
    ASSERT_EQ(board.size(), 2u);
    EXPECT_EQ(board[0].Name, "Bob");
    EXPECT_EQ(board[1].Score, 40);
    EXPECT_EQ(_store->Leaderboard("level", 10).size(), 1u);
}

// Verified progress only rises, each part on its own, and carries the ranking row and the
// leaderboards with it; a row the player uploaded keeps its name and country.
TEST_P(StoreContract, VerifiedProgressOnlyRisesAndRaisesTheRowAndBoards) {
    const auto ada = _store->CreateAccount("0000000000000001", "Ada", "h1");
    const auto bob = _store->CreateAccount("0000000000000002", "Bob", "h2");
    EXPECT_EQ(_store->Progress(ada), (server::VerifiedProgress{-1, 0}));

    // Bob has no row yet: proving a stage gives him one under his account's name.
    _store->RaiseProgress(bob, {4, 0});
    _store->PutRankRow(ada, {"0000000000000001", "Ada L", "fr", 3, 0, 0, 0});
    struct Step {
        server::VerifiedProgress proved, expected;
    };
    const Step steps[] = {
        {{2, 0}, {2, 0}},     // a stage
        {{-1, 30}, {2, 30}},  // an endless run leaves the stage as it was
        {{1, 12}, {2, 30}},   // lower on both: nothing falls
        {{3, 31}, {3, 31}},
    };
    for (const Step& step : steps) {
        _store->RaiseProgress(ada, step.proved);
        EXPECT_EQ(_store->Progress(ada), step.expected) << step.proved.CompletedStage << "/" << step.proved.BestEndless;
    }
    const auto rows = _store->RankTable(10, "");
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].Name, "Bob");
    EXPECT_EQ(rows[0].Level, 4);
    EXPECT_EQ(rows[1].Name, "Ada L");
    EXPECT_EQ(rows[1].Country, "fr");
    EXPECT_EQ(rows[1].VipTier, 3);
    EXPECT_EQ(rows[1].Level, 3);
    EXPECT_EQ(rows[1].EndlessPoint, 31);
    const auto endless = _store->Leaderboard("endless", 10);
    ASSERT_EQ(endless.size(), 1u);  // Bob proved no run
    EXPECT_EQ(endless[0].Score, 31);
    const auto level = _store->Leaderboard("level", 10);
    ASSERT_EQ(level.size(), 2u);
    EXPECT_EQ(level[0].Name, "Bob");
    EXPECT_EQ(level[1].Score, 3);
    EXPECT_EQ(_store->Progress(bob), (server::VerifiedProgress{4, 0}));
}

INSTANTIATE_TEST_SUITE_P(Databases, StoreContract, ::testing::Values(Kind::SQLITE, Kind::POSTGRES),
                         [](const auto& info) { return info.param == Kind::SQLITE ? "Sqlite" : "Postgres"; });

}  // namespace
