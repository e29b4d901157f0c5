#include "server/SqliteStore.h"

#include <sqlite3.h>

#include <algorithm>
#include <ctime>

namespace server {

// A prepared statement with bound parameters, finalised on every path out.
class SqliteStore::Statement {
public:
    Statement(sqlite3* db, const char* sql) : _db(db) {
        if (sqlite3_prepare_v2(db, sql, -1, &_stmt, nullptr) != SQLITE_OK) Fail("prepare");
    }
    ~Statement() { sqlite3_finalize(_stmt); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    Statement& Bind(int index, const std::string& text) {
        if (sqlite3_bind_text(_stmt, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT) != SQLITE_OK)
            Fail("bind");
        return *this;
    }
    Statement& Bind(int index, int64_t value) {
        if (sqlite3_bind_int64(_stmt, index, value) != SQLITE_OK) Fail("bind");
        return *this;
    }
    Statement& BindNull(int index) {
        if (sqlite3_bind_null(_stmt, index) != SQLITE_OK) Fail("bind");
        return *this;
    }
    /// True while a row is there to read.
    bool Step() {
        const int rc = sqlite3_step(_stmt);
        if (rc == SQLITE_ROW) return true;
        if (rc != SQLITE_DONE) Fail("step");
        return false;
    }
    void Reset() {
        sqlite3_reset(_stmt);
        sqlite3_clear_bindings(_stmt);
    }
    std::string Text(int column) const {
        const unsigned char* text = sqlite3_column_text(_stmt, column);
        return text ? std::string(reinterpret_cast<const char*>(text), sqlite3_column_bytes(_stmt, column)) : "";
    }
    int64_t Int(int column) const { return sqlite3_column_int64(_stmt, column); }

private:
    [[noreturn]] void Fail(const char* what) const {
        throw StoreError(std::string("sqlite ") + what + ": " + sqlite3_errmsg(_db));
    }
    sqlite3* _db;
    sqlite3_stmt* _stmt = nullptr;
};

SqliteStore::SqliteStore(const std::string& path) {
    if (sqlite3_open_v2(path.c_str(), &_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX,
                        nullptr) != SQLITE_OK) {
        const std::string reason = _db ? sqlite3_errmsg(_db) : "out of memory";
        sqlite3_close(_db);
        _db = nullptr;
        throw StoreError("cannot open the database '" + path + "': " + reason);
    }
    sqlite3_busy_timeout(_db, 2000);
    Exec("PRAGMA journal_mode=WAL");
    Exec("PRAGMA foreign_keys=ON");
}

SqliteStore::~SqliteStore() { sqlite3_close(_db); }

void SqliteStore::Exec(const char* sql) {
    char* error = nullptr;
    if (sqlite3_exec(_db, sql, nullptr, nullptr, &error) != SQLITE_OK) {
        const std::string reason = error ? error : "unknown error";
        sqlite3_free(error);
        throw StoreError("sqlite: " + reason);
    }
}

void SqliteStore::Migrate() {
    std::lock_guard lock(_mutex);
    Exec(R"(
        CREATE TABLE IF NOT EXISTS accounts (
            key INTEGER PRIMARY KEY AUTOINCREMENT,
            public_id TEXT NOT NULL UNIQUE,
            name TEXT NOT NULL,
            token_hash TEXT NOT NULL UNIQUE,
            created INTEGER NOT NULL);
        CREATE TABLE IF NOT EXISTS rank_rows (
            account INTEGER PRIMARY KEY REFERENCES accounts(key),
            name TEXT NOT NULL, country TEXT NOT NULL, vip_tier INTEGER NOT NULL,
            level INTEGER NOT NULL, star INTEGER NOT NULL, endless_point INTEGER NOT NULL,
            updated INTEGER NOT NULL);
        CREATE INDEX IF NOT EXISTS rank_rows_country ON rank_rows(country, level);
        CREATE TABLE IF NOT EXISTS events (
            key INTEGER PRIMARY KEY AUTOINCREMENT,
            account INTEGER REFERENCES accounts(key),
            name TEXT NOT NULL, sub_name TEXT NOT NULL, params TEXT NOT NULL,
            client_time INTEGER NOT NULL, received INTEGER NOT NULL);
        CREATE TABLE IF NOT EXISTS scores (
            board TEXT NOT NULL,
            account INTEGER NOT NULL REFERENCES accounts(key),
            score INTEGER NOT NULL, updated INTEGER NOT NULL,
            PRIMARY KEY (board, account));
        CREATE TABLE IF NOT EXISTS verified (
            account INTEGER PRIMARY KEY REFERENCES accounts(key),
            stage INTEGER NOT NULL, endless INTEGER NOT NULL, updated INTEGER NOT NULL);
    )");
}

Account SqliteStore::CreateAccount(const std::string& publicId, const std::string& name, const std::string& tokenHash) {
    std::lock_guard lock(_mutex);
    Statement insert(_db, "INSERT INTO accounts(public_id, name, token_hash, created) VALUES (?1, ?2, ?3, ?4)");
    insert.Bind(1, publicId).Bind(2, name).Bind(3, tokenHash).Bind(4, static_cast<int64_t>(std::time(nullptr)));
    insert.Step();
    return Account{sqlite3_last_insert_rowid(_db), publicId, name};
}

std::optional<Account> SqliteStore::AccountWhere(const char* sql, const std::string& value) {
    std::lock_guard lock(_mutex);
    Statement select(_db, sql);
    select.Bind(1, value);
    if (!select.Step()) return std::nullopt;
    return Account{select.Int(0), select.Text(1), select.Text(2)};
}

std::optional<Account> SqliteStore::AccountByTokenHash(const std::string& tokenHash) {
    return AccountWhere("SELECT key, public_id, name FROM accounts WHERE token_hash = ?1", tokenHash);
}

std::optional<Account> SqliteStore::AccountByPublicId(const std::string& publicId) {
    return AccountWhere("SELECT key, public_id, name FROM accounts WHERE public_id = ?1", publicId);
}

void SqliteStore::PutRankRow(const Account& account, const RankRow& row) {
    std::lock_guard lock(_mutex);
    Statement upsert(_db, R"(
        INSERT INTO rank_rows(account, name, country, vip_tier, level, star, endless_point, updated)
        VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8)
        ON CONFLICT(account) DO UPDATE SET name = excluded.name, country = excluded.country,
            vip_tier = excluded.vip_tier, level = excluded.level, star = excluded.star,
            endless_point = excluded.endless_point, updated = excluded.updated)");
    upsert.Bind(1, account.Key).Bind(2, row.Name).Bind(3, row.Country).Bind(4, int64_t{row.VipTier});
    upsert.Bind(5, int64_t{row.Level}).Bind(6, int64_t{row.Star}).Bind(7, int64_t{row.EndlessPoint});
    upsert.Bind(8, static_cast<int64_t>(std::time(nullptr)));
    upsert.Step();
}

std::vector<RankRow> SqliteStore::RankTable(int limit, const std::string& country) {
    std::lock_guard lock(_mutex);
    Statement select(_db, R"(
        SELECT a.public_id, r.name, r.country, r.vip_tier, r.level, r.star, r.endless_point
        FROM rank_rows r JOIN accounts a ON a.key = r.account
        WHERE ?1 = '' OR r.country = ?1
        ORDER BY r.level DESC, r.star DESC, r.endless_point DESC, r.updated ASC, a.key ASC
        LIMIT ?2)");
    select.Bind(1, country).Bind(2, int64_t{limit});
    std::vector<RankRow> rows;
    while (select.Step())
        rows.push_back({select.Text(0), select.Text(1), select.Text(2), static_cast<int>(select.Int(3)),
                        static_cast<int>(select.Int(4)), static_cast<int>(select.Int(5)),
                        static_cast<int>(select.Int(6))});
    return rows;
}

void SqliteStore::AddEvents(const std::optional<Account>& account, const std::vector<StoredEvent>& events) {
    std::lock_guard lock(_mutex);
    Exec("BEGIN IMMEDIATE");
    try {
        Statement insert(_db,
                         "INSERT INTO events(account, name, sub_name, params, client_time, received) "
                         "VALUES (?1, ?2, ?3, ?4, ?5, ?6)");
        const int64_t now = std::time(nullptr);
        for (const StoredEvent& e : events) {
            if (account)
                insert.Bind(1, account->Key);
            else
                insert.BindNull(1);
            insert.Bind(2, e.Name).Bind(3, e.SubName).Bind(4, e.ParamsJson).Bind(5, e.ClientTime).Bind(6, now);
            insert.Step();
            insert.Reset();
        }
        Exec("COMMIT");
    } catch (...) {
        sqlite3_exec(_db, "ROLLBACK", nullptr, nullptr, nullptr);
        throw;
    }
}

std::vector<StoredEvent> SqliteStore::Events(int limit) {
    std::lock_guard lock(_mutex);
    Statement select(_db, "SELECT name, sub_name, params, client_time FROM events ORDER BY key LIMIT ?1");
    select.Bind(1, int64_t{limit});
    std::vector<StoredEvent> events;
    while (select.Step()) events.push_back({select.Text(0), select.Text(1), select.Text(2), select.Int(3)});
    return events;
}

void SqliteStore::PostScore(const std::string& board, const Account& account, int64_t score) {
    std::lock_guard lock(_mutex);
    Statement upsert(_db, R"(
        INSERT INTO scores(board, account, score, updated) VALUES (?1, ?2, ?3, ?4)
        ON CONFLICT(board, account) DO UPDATE SET score = excluded.score, updated = excluded.updated
        WHERE excluded.score > scores.score)");
    upsert.Bind(1, board).Bind(2, account.Key).Bind(3, score).Bind(4, static_cast<int64_t>(std::time(nullptr)));
    upsert.Step();
}

std::vector<ScoreRow> SqliteStore::Leaderboard(const std::string& board, int limit) {
    std::lock_guard lock(_mutex);
    Statement select(_db, R"(
        SELECT a.public_id, a.name, s.score FROM scores s JOIN accounts a ON a.key = s.account
        WHERE s.board = ?1 ORDER BY s.score DESC, s.updated ASC, a.key ASC LIMIT ?2)");
    select.Bind(1, board).Bind(2, int64_t{limit});
    std::vector<ScoreRow> rows;
    while (select.Step()) rows.push_back({select.Text(0), select.Text(1), select.Int(2)});
    return rows;
}

VerifiedProgress SqliteStore::Progress(const Account& account) {
    std::lock_guard lock(_mutex);
    Statement select(_db, "SELECT stage, endless FROM verified WHERE account = ?1");
    select.Bind(1, account.Key);
    if (!select.Step()) return {};
    return {static_cast<int>(select.Int(0)), select.Int(1)};
}

void SqliteStore::RaiseProgress(const Account& account, const VerifiedProgress& proved) {
    std::lock_guard lock(_mutex);
    Exec("BEGIN IMMEDIATE");
    try {
        const int64_t now = std::time(nullptr);
        Statement progress(_db, R"(
            INSERT INTO verified(account, stage, endless, updated) VALUES (?1, ?2, ?3, ?4)
            ON CONFLICT(account) DO UPDATE SET stage = MAX(stage, excluded.stage),
                endless = MAX(endless, excluded.endless), updated = excluded.updated)");
        progress.Bind(1, account.Key).Bind(2, int64_t{proved.CompletedStage}).Bind(3, proved.BestEndless);
        progress.Bind(4, now).Step();
        Statement row(_db, R"(
            INSERT INTO rank_rows(account, name, country, vip_tier, level, star, endless_point, updated)
            VALUES (?1, ?2, '', 0, ?3, 0, ?4, ?5)
            ON CONFLICT(account) DO UPDATE SET level = MAX(level, excluded.level),
                endless_point = MAX(endless_point, excluded.endless_point), updated = excluded.updated)");
        row.Bind(1, account.Key).Bind(2, account.Name).Bind(3, int64_t{std::max(proved.CompletedStage, 0)});
        row.Bind(4, proved.BestEndless).Bind(5, now).Step();
        Statement score(_db, R"(
            INSERT INTO scores(board, account, score, updated) VALUES (?1, ?2, ?3, ?4)
            ON CONFLICT(board, account) DO UPDATE SET score = excluded.score, updated = excluded.updated
            WHERE excluded.score > scores.score)");
        if (proved.CompletedStage >= 0) {
            score.Bind(1, std::string("level")).Bind(2, account.Key).Bind(3, int64_t{proved.CompletedStage});
            score.Bind(4, now).Step();
            score.Reset();
        }
        if (proved.BestEndless > 0)
            score.Bind(1, std::string("endless")).Bind(2, account.Key).Bind(3, proved.BestEndless).Bind(4, now).Step();
        Exec("COMMIT");
    } catch (...) {
        sqlite3_exec(_db, "ROLLBACK", nullptr, nullptr, nullptr);
        throw;
    }
}

}  // namespace server
