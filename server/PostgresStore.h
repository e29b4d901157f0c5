// PostgresStore: the same Store tables on a PostgreSQL server (quorvex-server
// --postgres URL), for deployments that run several server processes on one
// database. The schema and the orderings match SqliteStore's, so the two answer
// every request alike.
#pragma once

#include <memory>
#include <mutex>
#include <string>

#include "server/Store.h"

namespace server {

class PostgresStore : public Store {
public:
    /// Connects to `url` (a libpq connection string or URI); StoreError when it cannot.
    explicit PostgresStore(const std::string& url);
    ~PostgresStore() override;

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
    std::optional<Account> AccountWhere(const std::string& column, const std::string& value);

    std::mutex _mutex;
    struct Connection;  // the libpqxx connection, kept out of this header
    std::unique_ptr<Connection> _connection;
};

/// True when this build was made with PostgreSQL support.
bool PostgresAvailable();

}  // namespace server
