#include "server/PostgresStore.h"

#ifdef QUORVEX_SERVER_POSTGRES
#include <pqxx/pqxx>
#endif

#include <algorithm>
#include <ctime>

namespace server {

#ifdef QUORVEX_SERVER_POSTGRES

struct PostgresStore::Connection {
    explicit Connection(const std::string& url) : c(url) {}
    pqxx::connection c;
};

namespace {

// Every libpqxx failure reaches the HTTP layer as a StoreError with its reason.
template <typename F>
auto Guard(F&& f) -> decltype(f()) {
    try {
        return f();
    } catch (const StoreError&) {
        throw;
    } catch (const std::exception& e) {
        throw StoreError(std::string("postgres: ") + e.what());
    }
}

int64_t Now() { return static_cast<int64_t>(std::time(nullptr)); }

}  // namespace

bool PostgresAvailable() { return true; }

PostgresStore::PostgresStore(const std::string& url) {
    Guard([&] {
        _connection = std::make_unique<Connection>(url);
        return 0;
    });
}

PostgresStore::~PostgresStore() = default;

void PostgresStore::Migrate() {
    std::lock_guard lock(_mutex);
    Guard([&] {
        pqxx::work w(_connection->c);
        w.exec(R"(
            CREATE TABLE IF NOT EXISTS accounts (
                key BIGSERIAL PRIMARY KEY,
                public_id TEXT NOT NULL UNIQUE,
                name TEXT NOT NULL,
                token_hash TEXT NOT NULL UNIQUE,
                created BIGINT NOT NULL);
            CREATE TABLE IF NOT EXISTS rank_rows (
                account BIGINT PRIMARY KEY REFERENCES accounts(key),
                name TEXT NOT NULL, country TEXT NOT NULL, vip_tier INTEGER NOT NULL,
                level INTEGER NOT NULL, star INTEGER NOT NULL, endless_point INTEGER NOT NULL,
                updated BIGINT NOT NULL);
            CREATE INDEX IF NOT EXISTS rank_rows_country ON rank_rows(country, level);
            CREATE TABLE IF NOT EXISTS events (
                key BIGSERIAL PRIMARY KEY,
                account BIGINT REFERENCES accounts(key),
                name TEXT NOT NULL, sub_name TEXT NOT NULL, params TEXT NOT NULL,
                client_time BIGINT NOT NULL, received BIGINT NOT NULL);
            CREATE TABLE IF NOT EXISTS scores (
                board TEXT NOT NULL,
                account BIGINT NOT NULL REFERENCES accounts(key),
                score BIGINT NOT NULL, updated BIGINT NOT NULL,
                PRIMARY KEY (board, account));
            CREATE TABLE IF NOT EXISTS verified (
                account BIGINT PRIMARY KEY REFERENCES accounts(key),
                stage INTEGER NOT NULL, endless BIGINT NOT NULL, updated BIGINT NOT NULL);
        )");
        w.commit();
        return 0;
    });
}

Account PostgresStore::CreateAccount(const std::string& publicId, const std::string& name,
                                     const std::string& tokenHash) {
    std::lock_guard lock(_mutex);
    return Guard([&] {
        pqxx::work w(_connection->c);
        const pqxx::result r = w.exec_params(
            "INSERT INTO accounts(public_id, name, token_hash, created) VALUES ($1, $2, $3, $4) RETURNING key",
            publicId, name, tokenHash, Now());
        w.commit();
        return Account{r[0][0].as<int64_t>(), publicId, name};
    });
}

std::optional<Account> PostgresStore::AccountWhere(const std::string& column, const std::string& value) {
    std::lock_guard lock(_mutex);
    return Guard([&]() -> std::optional<Account> {
        pqxx::work w(_connection->c);
        // `column` is one of two fixed names chosen below, never outside input.
        const pqxx::result r =
            w.exec_params("SELECT key, public_id, name FROM accounts WHERE " + column + " = $1", value);
        w.commit();
        if (r.empty()) return std::nullopt;
        return Account{r[0][0].as<int64_t>(), r[0][1].as<std::string>(), r[0][2].as<std::string>()};
    });
}

std::optional<Account> PostgresStore::AccountByTokenHash(const std::string& tokenHash) {
    return AccountWhere("token_hash", tokenHash);
}

std::optional<Account> PostgresStore::AccountByPublicId(const std::string& publicId) {
    return AccountWhere("public_id", publicId);
}

void PostgresStore::PutRankRow(const Account& account, const RankRow& row) {
    std::lock_guard lock(_mutex);
    Guard([&] {
        pqxx::work w(_connection->c);
        w.exec_params(R"(
            INSERT INTO rank_rows(account, name, country, vip_tier, level, star, endless_point, updated)
            VALUES ($1, $2, $3, $4, $5, $6, $7, $8)
            ON CONFLICT(account) DO UPDATE SET name = excluded.name, country = excluded.country,
                vip_tier = excluded.vip_tier, level = excluded.level, star = excluded.star,
                endless_point = excluded.endless_point, updated = excluded.updated)",
                      account.Key, row.Name, row.Country, row.VipTier, row.Level, row.Star, row.EndlessPoint, Now());
        w.commit();
        return 0;
    });
}

std::vector<RankRow> PostgresStore::RankTable(int limit, const std::string& country) {
    std::lock_guard lock(_mutex);
    return Guard([&] {
        pqxx::work w(_connection->c);
        const pqxx::result r = w.exec_params(R"(
            SELECT a.public_id, r.name, r.country, r.vip_tier, r.level, r.star, r.endless_point
            FROM rank_rows r JOIN accounts a ON a.key = r.account
            WHERE $1 = '' OR r.country = $1
            ORDER BY r.level DESC, r.star DESC, r.endless_point DESC, r.updated ASC, a.key ASC
            LIMIT $2)",
                                             country, limit);
        w.commit();
        std::vector<RankRow> rows;
        for (const auto& f : r)
            rows.push_back({f[0].as<std::string>(), f[1].as<std::string>(), f[2].as<std::string>(), f[3].as<int>(),
                            f[4].as<int>(), f[5].as<int>(), f[6].as<int>()});
        return rows;
    });
}

void PostgresStore::AddEvents(const std::optional<Account>& account, const std::vector<StoredEvent>& events) {
    std::lock_guard lock(_mutex);
    Guard([&] {
        pqxx::work w(_connection->c);
        const int64_t now = Now();
        for (const StoredEvent& e : events) {
            if (account)
                w.exec_params(
                    "INSERT INTO events(account, name, sub_name, params, client_time, received) "
                    "VALUES ($1, $2, $3, $4, $5, $6)",
                    account->Key, e.Name, e.SubName, e.ParamsJson, e.ClientTime, now);
            else
                w.exec_params(
                    "INSERT INTO events(account, name, sub_name, params, client_time, received) "
                    "VALUES (NULL, $1, $2, $3, $4, $5)",
                    e.Name, e.SubName, e.ParamsJson, e.ClientTime, now);
        }
        w.commit();
        return 0;
    });
}

std::vector<StoredEvent> PostgresStore::Events(int limit) {
    std::lock_guard lock(_mutex);
    return Guard([&] {
        pqxx::work w(_connection->c);
        const pqxx::result r =
            w.exec_params("SELECT name, sub_name, params, client_time FROM events ORDER BY key LIMIT $1", limit);
        w.commit();
        std::vector<StoredEvent> events;
        for (const auto& f : r)
            events.push_back(
                {f[0].as<std::string>(), f[1].as<std::string>(), f[2].as<std::string>(), f[3].as<int64_t>()});
        return events;
    });
}

void PostgresStore::PostScore(const std::string& board, const Account& account, int64_t score) {
    std::lock_guard lock(_mutex);
    Guard([&] {
        pqxx::work w(_connection->c);
        w.exec_params(R"(
            INSERT INTO scores(board, account, score, updated) VALUES ($1, $2, $3, $4)
            ON CONFLICT(board, account) DO UPDATE SET score = excluded.score, updated = excluded.updated
            WHERE excluded.score > scores.score)",
                      board, account.Key, score, Now());
        w.commit();
        return 0;
    });
}

std::vector<ScoreRow> PostgresStore::Leaderboard(const std::string& board, int limit) {
    std::lock_guard lock(_mutex);
    return Guard([&] {
        pqxx::work w(_connection->c);
        const pqxx::result r = w.exec_params(R"(
            SELECT a.public_id, a.name, s.score FROM scores s JOIN accounts a ON a.key = s.account
            WHERE s.board = $1 ORDER BY s.score DESC, s.updated ASC, a.key ASC LIMIT $2)",
                                             board, limit);
        w.commit();
        std::vector<ScoreRow> rows;
        for (const auto& f : r) rows.push_back({f[0].as<std::string>(), f[1].as<std::string>(), f[2].as<int64_t>()});
        return rows;
    });
}

VerifiedProgress PostgresStore::Progress(const Account& account) {
    std::lock_guard lock(_mutex);
    return Guard([&]() -> VerifiedProgress {
        pqxx::work w(_connection->c);
        const pqxx::result r = w.exec_params("SELECT stage, endless FROM verified WHERE account = $1", account.Key);
        w.commit();
        if (r.empty()) return {};
        return {r[0][0].as<int>(), r[0][1].as<int64_t>()};
    });
}

void PostgresStore::RaiseProgress(const Account& account, const VerifiedProgress& proved) {
    std::lock_guard lock(_mutex);
    Guard([&] {
        pqxx::work w(_connection->c);
        const int64_t now = Now();
        w.exec_params(R"(
            INSERT INTO verified(account, stage, endless, updated) VALUES ($1, $2, $3, $4)
            ON CONFLICT(account) DO UPDATE SET stage = GREATEST(verified.stage, excluded.stage),
                endless = GREATEST(verified.endless, excluded.endless), updated = excluded.updated)",
                      account.Key, proved.CompletedStage, proved.BestEndless, now);
        w.exec_params(R"(
            INSERT INTO rank_rows(account, name, country, vip_tier, level, star, endless_point, updated)
            VALUES ($1, $2, '', 0, $3, 0, $4, $5)
            ON CONFLICT(account) DO UPDATE SET level = GREATEST(rank_rows.level, excluded.level),
                endless_point = GREATEST(rank_rows.endless_point, excluded.endless_point),
                updated = excluded.updated)",
                      account.Key, account.Name, std::max(proved.CompletedStage, 0), proved.BestEndless, now);
        const char* score = R"(
            INSERT INTO scores(board, account, score, updated) VALUES ($1, $2, $3, $4)
            ON CONFLICT(board, account) DO UPDATE SET score = excluded.score, updated = excluded.updated
            WHERE excluded.score > scores.score)";
        if (proved.CompletedStage >= 0) w.exec_params(score, "level", account.Key, int64_t{proved.CompletedStage}, now);
        if (proved.BestEndless > 0) w.exec_params(score, "endless", account.Key, proved.BestEndless, now);
        w.commit();
        return 0;
    });
}

#else

struct PostgresStore::Connection {};
bool PostgresAvailable() { return false; }

PostgresStore::PostgresStore(const std::string&) {
    throw StoreError("this quorvex-server was built without PostgreSQL support (libpqxx)");
}
PostgresStore::~PostgresStore() = default;
void PostgresStore::Migrate() {}
Account PostgresStore::CreateAccount(const std::string&, const std::string&, const std::string&) { return {}; }
std::optional<Account> PostgresStore::AccountByTokenHash(const std::string&) { return std::nullopt; }
std::optional<Account> PostgresStore::AccountByPublicId(const std::string&) { return std::nullopt; }
void PostgresStore::PutRankRow(const Account&, const RankRow&) {}
std::vector<RankRow> PostgresStore::RankTable(int, const std::string&) { return {}; }
void PostgresStore::AddEvents(const std::optional<Account>&, const std::vector<StoredEvent>&) {}
std::vector<StoredEvent> PostgresStore::Events(int) { return {}; }
void PostgresStore::PostScore(const std::string&, const Account&, int64_t) {}
std::vector<ScoreRow> PostgresStore::Leaderboard(const std::string&, int) { return {}; }
VerifiedProgress PostgresStore::Progress(const Account&) { return {}; }
void PostgresStore::RaiseProgress(const Account&, const VerifiedProgress&) {}

#endif

}  // namespace server
