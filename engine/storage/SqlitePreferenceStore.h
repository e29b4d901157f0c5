// The preference store on SQLite: one database file in the data folder, in WAL mode
// with full sync, every write its own transaction, so that a crash or a kill at any
// moment leaves each value either as it was or as last written, never half-written.
// Keys and values are always bound parameters, never part of the SQL text.
//
// Only a file that is provably not a store (not a database, damaged, a folder in its
// place) is set aside: it is renamed to "<file>.bad.<n>" (the first free n, with its -wal
// and -shm companions), never deleted, the reason is logged, and a fresh store is started
// in its place. A healthy store that cannot be written (a read-only file or folder, no
// access, a full device) is left exactly as it is: it is opened for reading when it can
// be, every write fails with the fault that stopped it (Fault()), and each later write
// tries again, opening the file for writing anew when it was opened for reading.
//
// Values of other SQLite types, written by other programs, are read as strings: a BLOB
// as its bytes, a REAL as its decimal text; nothing the file holds is invisible.
//
// What must stay true: a write that returned true is committed and synced; a file that
// can be read as a store is never renamed; the store is used from one thread at a time.
#pragma once

#include <cstdint>
#include <memory>

#include "engine/storage/PreferenceStore.h"

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

class SqlitePreferenceStore final : public PreferenceStore {
public:
    /// Opens (creating it and its folder if needed) the store at `path`; a file that is
    /// not a store is set aside and a fresh store started; a store that cannot be
    /// written is opened for reading. Null, with the reason logged and put in `why`,
    /// when no store can be read at `path` at all. `busyTimeoutMs`: how long a write
    /// waits for a lock held by another connection before it fails.
    static std::unique_ptr<SqlitePreferenceStore> Open(const std::string& path, int busyTimeoutMs = 2000,
                                                       StoreFault* why = nullptr);
    /// Opens an existing store only to read it: nothing is created, set aside or
    /// written. Null (with `why`) when there is no readable store at `path`.
    static std::unique_ptr<SqlitePreferenceStore> OpenForReading(const std::string& path, StoreFault* why = nullptr);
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
    StoreFault Fault() const override { return _fault; }
    const std::string& setAsidePath() const override { return _setAsidePath; }

    /// The database file.
    const std::string& path() const { return _path; }
    /// True while the file is open for reading only.
    bool readOnly() const { return _readOnly; }
    /// Caps the database at about `bytes` (never below its size now): a write that would
    /// grow it further fails as FULL, as on a full device. False when it cannot be set.
    bool SetSizeLimit(int64_t bytes);

private:
    struct StatementDeleter {
        void operator()(sqlite3_stmt* s) const;
    };
    using Statement = std::unique_ptr<sqlite3_stmt, StatementDeleter>;
    enum class Mode { WRITE, READ };

    SqlitePreferenceStore(std::string path, int busyTimeoutMs, Mode mode);
    /// Takes `db` as the connection (closing any earlier one) and prepares the statements.
    bool Attach(sqlite3* db, bool readOnly);
    void Detach();
    /// A store opened for reading tries to open its file for writing; true when it did.
    bool Reopen();
    /// Ready to write: open for writing (reopening when needed); false with the fault set.
    bool Writable(std::string_view key);
    /// Runs a prepared lookup of `key`; the statement is left on its row (or done).
    bool Find(sqlite3_stmt* statement, std::string_view key) const;
    /// Stores `text` (when given) or `number` under `key` in one transaction.
    bool Upsert(std::string_view key, const std::string_view* text, int64_t number);
    /// Records the fault of a failed write and logs it.
    void Failed(const char* action, std::string_view key, int code);
    void LogFailure(const char* action, std::string_view key) const;

    sqlite3* _db = nullptr;
    std::string _path;
    std::string _setAsidePath;
    int _busyTimeoutMs = 2000;
    /// OpenForReading: never opened for writing.
    Mode _mode = Mode::WRITE;
    bool _readOnly = false;
    StoreFault _fault = StoreFault::NONE;
    Statement _select;
    Statement _upsert;
    Statement _delete;
    Statement _keys;
};

}  // namespace engine
