// The preference store on SQLite: one database file in the data folder, in WAL mode
// with full sync, every write its own transaction, so that a crash or a kill at any
// moment leaves each value either as it was or as last written, never half-written.
// Keys and values are always bound parameters, never part of the SQL text.
//
// A file that cannot be opened as an intact store (not a database, damaged, unreadable)
// is never deleted: it is renamed to "<file>.bad.<n>" (the first free n, with its -wal
// and -shm companions), the reason is logged, and a fresh store is started in its place.
//
// What must stay true: a write that returned true is committed and synced; the store is
// used from one thread at a time.
#pragma once

#include <memory>

#include "engine/storage/PreferenceStore.h"

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

class SqlitePreferenceStore final : public PreferenceStore {
public:
    /// Opens (creating it and its folder if needed) the store at `path`; a bad file is
    /// set aside and a fresh store started. Null, with the reason logged, when no store
    /// can be opened at `path` at all. `busyTimeoutMs`: how long a write waits for a
    /// lock held by another connection before it fails.
    static std::unique_ptr<SqlitePreferenceStore> Open(const std::string& path, int busyTimeoutMs = 2000);
    ~SqlitePreferenceStore() override;
    SqlitePreferenceStore(const SqlitePreferenceStore&) = delete;
    SqlitePreferenceStore& operator=(const SqlitePreferenceStore&) = delete;

    std::optional<std::string> GetString(std::string_view key) const override;
    std::optional<int64_t> GetInt(std::string_view key) const override;
    bool HasKey(std::string_view key) const override;
    std::vector<std::string> Keys() const override;
    bool SetString(std::string_view key, std::string_view value) override;
    bool SetInt(std::string_view key, int64_t value) override;
    bool DeleteKey(std::string_view key) override;

    /// The database file.
    const std::string& path() const { return _path; }
    /// Where a bad file found at opening was moved; empty when none was.
    const std::string& setAsidePath() const { return _setAsidePath; }

private:
    struct StatementDeleter {
        void operator()(sqlite3_stmt* s) const;
    };
    using Statement = std::unique_ptr<sqlite3_stmt, StatementDeleter>;

    SqlitePreferenceStore(sqlite3* db, std::string path);
    bool Prepare();
    /// Runs a prepared lookup of `key`; the statement is left on its row (or done).
    bool Find(sqlite3_stmt* statement, std::string_view key) const;
    /// Stores `text` (when given) or `number` under `key` in one transaction.
    bool Upsert(std::string_view key, const std::string_view* text, int64_t number);
    void LogFailure(const char* action, std::string_view key) const;

    sqlite3* _db = nullptr;
    std::string _path;
    std::string _setAsidePath;
    Statement _select;
    Statement _upsert;
    Statement _delete;
    Statement _keys;
};

}  // namespace engine
