// SqliteStore: the Store tables in one SQLite file (quorvex-server --db FILE). One
// connection, used by one request at a time (the server's handlers run on several
// threads); WAL journal so that a reader of the file never blocks the server.
#pragma once

#include <memory>
#include <mutex>
#include <string>

#include "server/Store.h"

struct sqlite3;

namespace server {

class SqliteStore : public Store {
public:
    /// Opens (or creates) the database file; ":memory:" for a database in memory.
    explicit SqliteStore(const std::string& path);
    ~SqliteStore() override;

    void Migrate() override;
    Account CreateAccount(const std::string& publicId, const std::string& name, const std::string& tokenHash) override;
    std::optional<Account> AccountByTokenHash(const std::string& tokenHash) override;
    std::optional<Account> AccountByPublicId(const std::string& publicId) override;
    void PutRankRow(const Account& account, const RankRow& row) override;
    std::vector<RankRow> RankTable(int limit, const std::string& country) override;
    void AddEvents(const std::optional<Account>& account, const std::vector<StoredEvent>& events) override;
    std::vector<StoredEvent> Events(int limit) override;
    void PostScore(const std::string& board, const Account& account, int64_t score) override;
    std::vector<ScoreRow> Leaderboard(const std::string& board, int limit) override;
    VerifiedProgress Progress(const Account& account) override;
    void RaiseProgress(const Account& account, const VerifiedProgress& proved) override;

private:
    class Statement;
    void Exec(const char* sql);
    std::optional<Account> AccountWhere(const char* sql, const std::string& value);

    std::mutex _mutex;
    sqlite3* _db = nullptr;
};

}  // namespace server
