// Store: the tables behind quorvex-server — accounts, ranking rows, analytics events
// and the two games-service leaderboards — with one implementation per database
// (SQLite, the embedded default, and PostgreSQL). The HTTP layer speaks only to this
// interface, so both databases serve the same requests the same way.
//
// What must stay true:
// - Every value reaches SQL as a bound parameter, never spliced into a statement.
// - A token is never stored: an account keeps only the token's hash (TokenHash), so
//   a copy of the database signs nobody in.
// - A ranking row and a leaderboard score belong to one account; writing one for an
//   account replaces that account's earlier one (a leaderboard keeps the best score).
// - A failure is an exception (StoreError) carrying the reason; nothing half-written
//   is left behind.
// - An account's verified progress (what re-simulated replays proved) only ever rises,
//   and it rises together with the account's ranking row and leaderboards, in one
//   transaction.
#pragma once

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace server {

struct StoreError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

/// A signed-in player.
struct Account {
    int64_t Key = 0;       // the database's own row key; never leaves the server
    std::string PublicId;  // the id the game and the ranking rows carry
    std::string Name;
};

/// One ranking row as stored (the fields the server does not derive from the account).
struct RankRow {
    std::string PublicId;
    std::string Name;
    std::string Country;  // two lower-case letters, or empty
    int VipTier = 0;
    int Level = 0;
    int Star = 0;
    int EndlessPoint = 0;
};

/// One analytics event as received.
struct StoredEvent {
    std::string Name;
    std::string SubName;
    std::string ParamsJson;  // the event's parameters, as the JSON array it came in
    int64_t ClientTime = 0;  // seconds since 1970 on the player's clock
};

/// What an account has proved with replays the server re-simulated.
struct VerifiedProgress {
    /// The highest campaign stage (0-based) completed in NORMAL; -1 when none is.
    int CompletedStage = -1;
    /// The most enemies destroyed in one endless run.
    int64_t BestEndless = 0;
    bool operator==(const VerifiedProgress&) const = default;
};

/// One leaderboard entry.
struct ScoreRow {
    std::string PublicId;
    std::string Name;
    int64_t Score = 0;
};

class Store {
public:
    virtual ~Store() = default;

    /// Creates the tables that are missing.
    virtual void Migrate() = 0;
    /// A new account named `name` whose token hashes to `tokenHash`.
    virtual Account CreateAccount(const std::string& publicId, const std::string& name,
                                  const std::string& tokenHash) = 0;
    /// The account of a token hash, if any.
    virtual std::optional<Account> AccountByTokenHash(const std::string& tokenHash) = 0;
    /// The account of a public id, if any.
    virtual std::optional<Account> AccountByPublicId(const std::string& publicId) = 0;
    /// Replaces the account's ranking row.
    virtual void PutRankRow(const Account& account, const RankRow& row) = 0;
    /// Up to `limit` rows, highest level first (then stars, then endless points), for
    /// one country or, with `country` empty, for everyone.
    virtual std::vector<RankRow> RankTable(int limit, const std::string& country) = 0;
    /// Stores a batch of events in one transaction; `account` may be absent.
    virtual void AddEvents(const std::optional<Account>& account, const std::vector<StoredEvent>& events) = 0;
    /// Events stored, oldest first (the operator's view).
    virtual std::vector<StoredEvent> Events(int limit) = 0;
    /// Keeps `score` on `board` for the account when it beats the one kept.
    virtual void PostScore(const std::string& board, const Account& account, int64_t score) = 0;
    /// Up to `limit` entries of `board`, best first.
    virtual std::vector<ScoreRow> Leaderboard(const std::string& board, int limit) = 0;
    /// The account's verified progress (nothing proved: CompletedStage -1, BestEndless 0).
    virtual VerifiedProgress Progress(const Account& account) = 0;
    /// Raises the account's verified progress to at least `proved`, and with it its
    /// ranking row's level and endless points (a row is made from the account's name
    /// when it has none) and the "level" and "endless" leaderboards, all or nothing.
    virtual void RaiseProgress(const Account& account, const VerifiedProgress& proved) = 0;
};

}  // namespace server
