/*
 * Keeps preferences in one SQLite table and reuses four prepared statements for all reads and
 * writes. Open creates the folder, lets TryOpen open and check the file, moves a bad file away and
 * tries once more, then prepares the statements. Each later operation binds its key, steps the
 * statement and resets it, so the next call finds it idle. The statements and the connection are
 * shared by all methods, which is why one call must finish before another starts.
 */
#include "engine/storage/SqlitePreferenceStore.h"

#include <sqlite3.h>

#include <climits>
#include <filesystem>

#include "engine/core/Log.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// SQLITE_OK in code means that nothing has failed yet; TryOpen relies on this when it decides
// whether to keep the connection.
struct OpenFailure {
    int code = SQLITE_OK;
    std::string reason;
};

// Failures that say nothing about the file itself: setting the file aside would not
// help and would hide a healthy store from the instance that holds it.
// An empty view may have no storage; SQLite reads a null pointer as SQL NULL.
const char* NonNull(std::string_view s) { return s.data() ? s.data() : ""; }

// Extended result codes carry the primary code in their low byte, so the mask lets one test cover
// all variants: SQLITE_BUSY_SNAPSHOT is 517, and 517 & 0xff is 5, which is SQLITE_BUSY. Open
// leaves the file where it is for these codes.
bool IsTransient(int code) {
    const int primary = code & 0xff;
    return primary == SQLITE_BUSY || primary == SQLITE_LOCKED || primary == SQLITE_NOMEM || primary == SQLITE_FULL;
}

// Runs one statement for a single step and copies the first column of its first row, if there is
// one, into result. A row and a plain finish both count as success; without a row, result keeps
// its old content.
bool ExecSingleText(sqlite3* db, const char* sql, std::string* result, OpenFailure& failure) {
    sqlite3_stmt* statement = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &statement, nullptr);
    if (rc == SQLITE_OK) {
        rc = sqlite3_step(statement);
        if (rc == SQLITE_ROW) {
            if (result) {
                // The text belongs to the statement and goes away when it is finalized, so it is
                // copied.
                const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
                *result = text ? text : "";
            }
            rc = SQLITE_OK;
        } else if (rc == SQLITE_DONE) {
            rc = SQLITE_OK;
        }
    }
    // The message is copied before the finalize, since errmsg describes the latest call on the
    // connection.
    if (rc != SQLITE_OK) failure = {rc, sqlite3_errmsg(db)};
    sqlite3_finalize(statement);
    return rc == SQLITE_OK;
}

// Opens and checks the database; on failure the connection is closed and `failure` says why.
sqlite3* TryOpen(const std::string& path, int busyTimeoutMs, OpenFailure& failure) {
    sqlite3* db = nullptr;
    // NOMUTEX turns off SQLite's own locking of the connection, so callers must keep to one thread
    // at a time.
    int rc =
        sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
    if (rc != SQLITE_OK) {
        // SQLite usually returns a handle even when opening fails, and it must still be closed.
        // The handle is null when memory ran out, and then only the code can supply a message.
        failure = {rc, db ? sqlite3_errmsg(db) : sqlite3_errstr(rc)};
        sqlite3_close(db);
        return nullptr;
    }
    sqlite3_extended_result_codes(db, 1);
    // Set before the first statement, so that the setup below can also wait for a lock held
    // elsewhere.
    sqlite3_busy_timeout(db, busyTimeoutMs);
    std::string journal, check;
    // WAL with full sync: a commit is durable once it returns, and a kill in the middle
    // of a write or a checkpoint leaves the last committed state.
    const bool ok = ExecSingleText(db, "PRAGMA journal_mode=WAL", &journal, failure) &&
                    ExecSingleText(db, "PRAGMA synchronous=FULL", nullptr, failure) &&
                    ExecSingleText(db,
                                   "CREATE TABLE IF NOT EXISTS preferences ("
                                   "key TEXT PRIMARY KEY NOT NULL, value NOT NULL) WITHOUT ROWID",
                                   nullptr, failure) &&
                    ExecSingleText(db, "PRAGMA quick_check", &check, failure);
    // quick_check returns the single row "ok" for a sound file and a description of the problem
    // otherwise. SQLITE_CORRUPT is not transient, so Open will set the file aside.
    if (ok && check != "ok") failure = {SQLITE_CORRUPT, "integrity check: " + check};
    // SQLite may open a write-protected file read-only although READWRITE was asked for, so this
    // has to be checked separately.
    if (ok && check == "ok" && sqlite3_db_readonly(db, "main") == 1)
        failure = {SQLITE_READONLY, "the file can only be read"};
    if (failure.code != SQLITE_OK) {
        sqlite3_close(db);
        return nullptr;
    }
    if (journal != "wal")
        Log::Warning("preferences: " + path + ": write-ahead log unavailable, using journal '" + journal + "'");
    return db;
}

// Renames the bad store (and its companions) to the first free "<path>.bad.<n>".
std::string SetAside(const std::string& path) {
    std::error_code ec;
    for (int n = 1; n < 10000; ++n) {
        const std::string target = path + ".bad." + std::to_string(n);
        // A number is taken if either the database or its log already uses it: with ".bad.1-wal"
        // present, the next candidate is ".bad.2".
        if (fs::exists(target, ec) || fs::exists(target + "-wal", ec)) continue;
        fs::rename(path, target, ec);
        if (ec) {
            Log::Error("preferences: cannot move the bad store " + path + " aside: " + ec.message());
            return {};
        }
        // SQLite finds these files by name. A log left behind would sit beside the fresh database,
        // and the old one would lose commits that exist only in its log.
        for (const char* companion : {"-wal", "-shm"}) {
            if (fs::exists(path + companion, ec)) fs::rename(path + companion, target + companion, ec);
        }
        return target;
    }
    Log::Error("preferences: cannot move the bad store " + path + " aside: no free name");
    return {};
}

}  // namespace

void SqlitePreferenceStore::StatementDeleter::operator()(sqlite3_stmt* s) const { sqlite3_finalize(s); }

std::unique_ptr<SqlitePreferenceStore> SqlitePreferenceStore::Open(const std::string& path, int busyTimeoutMs) {
    std::error_code ec;
    const fs::path folder = fs::path(path).parent_path();
    // The return value is false for a folder that already exists, so only ec tells a failure.
    if (!folder.empty()) fs::create_directories(folder, ec);
    if (ec) {
        Log::Error("preferences: cannot create the folder " + folder.string() + ": " + ec.message());
        return nullptr;
    }

    OpenFailure failure;
    sqlite3* db = TryOpen(path, busyTimeoutMs, failure);
    std::string setAside;
    if (!db) {
        // If there is neither a database nor a log, there is nothing to set aside, and a second
        // attempt would meet the same obstacle.
        const bool present = fs::exists(path, ec) || fs::exists(path + "-wal", ec);
        if (IsTransient(failure.code) || !present) {
            Log::Error("preferences: cannot open " + path + ": " + failure.reason);
            return nullptr;
        }
        Log::Error("preferences: " + path + " is not a readable store (" + failure.reason +
                   "); it is kept aside and a fresh store is started");
        setAside = SetAside(path);
        if (setAside.empty()) return nullptr;
        Log::Error("preferences: the unreadable store was moved to " + setAside);
        // TryOpen reads failure.code at its end, so a code left from the first attempt would make
        // it close a good database.
        failure = {};
        db = TryOpen(path, busyTimeoutMs, failure);
        if (!db) {
            Log::Error("preferences: cannot start a fresh store at " + path + ": " + failure.reason);
            return nullptr;
        }
    }
    // The store owns the connection from here on, so a failing Prepare closes it through the
    // destructor.
    std::unique_ptr<SqlitePreferenceStore> store(new SqlitePreferenceStore(db, path));
    store->_setAsidePath = std::move(setAside);
    if (!store->Prepare()) return nullptr;
    return store;
}

SqlitePreferenceStore::SqlitePreferenceStore(sqlite3* db, std::string path) : _db(db), _path(std::move(path)) {}

SqlitePreferenceStore::~SqlitePreferenceStore() {
    // sqlite3_close refuses to close a connection that still has statements, and the members would
    // only be destroyed after this body. They are therefore finalized first.
    _select.reset();
    _upsert.reset();
    _delete.reset();
    _keys.reset();
    sqlite3_close(_db);
}

// Compiles the four statements once for the life of the store, stopping at the first that fails.
// The table must exist by now, because SQLite checks names while compiling.
bool SqlitePreferenceStore::Prepare() {
    auto prepare = [this](const char* sql, Statement& out) {
        sqlite3_stmt* s = nullptr;
        const int rc = sqlite3_prepare_v3(_db, sql, -1, SQLITE_PREPARE_PERSISTENT, &s, nullptr);
        out.reset(s);
        if (rc != SQLITE_OK) Log::Error("preferences: " + _path + ": " + sqlite3_errmsg(_db));
        return rc == SQLITE_OK;
    };
    return prepare("SELECT value FROM preferences WHERE key = ?1", _select) &&
           prepare(
               "INSERT INTO preferences (key, value) VALUES (?1, ?2) "
               "ON CONFLICT (key) DO UPDATE SET value = excluded.value",
               _upsert) &&
           prepare("DELETE FROM preferences WHERE key = ?1", _delete) &&
           prepare("SELECT key FROM preferences ORDER BY key", _keys);
}

void SqlitePreferenceStore::LogFailure(const char* action, std::string_view key) const {
    Log::Error(std::string("preferences: ") + action + " '" + std::string(key) + "' in " + _path +
               " failed: " + sqlite3_errmsg(_db));
}

bool SqlitePreferenceStore::Find(sqlite3_stmt* statement, std::string_view key) const {
    // A statement that has been stepped does not accept new bindings until it is reset.
    sqlite3_reset(statement);
    if (key.size() > INT_MAX) return false;
    // SQLITE_STATIC makes SQLite keep the caller's pointer instead of a copy, so callers clear the
    // bindings before the key can go away.
    sqlite3_bind_text(statement, 1, NonNull(key), static_cast<int>(key.size()), SQLITE_STATIC);
    const int rc = sqlite3_step(statement);
    if (rc != SQLITE_ROW && rc != SQLITE_DONE) LogFailure("reading", key);
    return rc == SQLITE_ROW;
}

std::optional<std::string> SqlitePreferenceStore::GetString(std::string_view key) const {
    sqlite3_stmt* s = _select.get();
    std::optional<std::string> result;
    // The type is checked first because SQLite would convert on request: a stored integer 7 would
    // come back as the text "7".
    if (Find(s, key) && sqlite3_column_type(s, 0) == SQLITE_TEXT) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
        // The length is taken from SQLite, so text with embedded zero bytes is kept whole.
        result.emplace(text ? text : "", static_cast<size_t>(sqlite3_column_bytes(s, 0)));
    }
    // The reset comes after the value is copied, because it invalidates the row. It also ends the
    // read, which would otherwise hold back checkpoints of the log.
    sqlite3_reset(s);
    sqlite3_clear_bindings(s);
    return result;
}

std::optional<int64_t> SqlitePreferenceStore::GetInt(std::string_view key) const {
    sqlite3_stmt* s = _select.get();
    std::optional<int64_t> result;
    if (Find(s, key) && sqlite3_column_type(s, 0) == SQLITE_INTEGER) result = sqlite3_column_int64(s, 0);
    sqlite3_reset(s);
    sqlite3_clear_bindings(s);
    return result;
}

bool SqlitePreferenceStore::HasKey(std::string_view key) const {
    sqlite3_stmt* s = _select.get();
    const bool found = Find(s, key);
    sqlite3_reset(s);
    sqlite3_clear_bindings(s);
    return found;
}

std::vector<std::string> SqlitePreferenceStore::Keys() const {
    std::vector<std::string> keys;
    sqlite3_stmt* s = _keys.get();
    sqlite3_reset(s);
    int rc;
    while ((rc = sqlite3_step(s)) == SQLITE_ROW) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
        keys.emplace_back(text ? text : "", static_cast<size_t>(sqlite3_column_bytes(s, 0)));
    }
    // On an error the keys read so far are still returned.
    if (rc != SQLITE_DONE) LogFailure("listing", "keys");
    sqlite3_reset(s);
    return keys;
}

// A non-null text selects the string and number is ignored; a null text selects the number. An
// existing row is updated in place, whichever kind it held.
bool SqlitePreferenceStore::Upsert(std::string_view key, const std::string_view* text, int64_t number) {
    // The bind calls take lengths as int, so longer input is refused before the casts.
    if (key.size() > INT_MAX || (text && text->size() > INT_MAX)) {
        Log::Error("preferences: the key or value for '" + std::string(key.substr(0, 64)) + "' is too long");
        return false;
    }
    sqlite3_stmt* s = _upsert.get();
    sqlite3_reset(s);
    int rc = sqlite3_bind_text(s, 1, NonNull(key), static_cast<int>(key.size()), SQLITE_STATIC);
    if (rc == SQLITE_OK)
        rc = text ? sqlite3_bind_text(s, 2, NonNull(*text), static_cast<int>(text->size()), SQLITE_STATIC)
                  : sqlite3_bind_int64(s, 2, number);
    // One statement outside any explicit transaction is one transaction: committed and
    // synced when step returns, or not applied at all.
    if (rc == SQLITE_OK) rc = sqlite3_step(s);
    const bool ok = rc == SQLITE_DONE;
    if (!ok) LogFailure("writing", key);
    sqlite3_reset(s);
    sqlite3_clear_bindings(s);
    return ok;
}

// The value column has no declared type, so SQLite keeps the kind it is given: the string "42"
// stays text and GetInt does not see it.
bool SqlitePreferenceStore::SetString(std::string_view key, std::string_view value) { return Upsert(key, &value, 0); }

bool SqlitePreferenceStore::SetInt(std::string_view key, int64_t value) { return Upsert(key, nullptr, value); }

bool SqlitePreferenceStore::DeleteKey(std::string_view key) {
    sqlite3_stmt* s = _delete.get();
    sqlite3_reset(s);
    if (key.size() > INT_MAX) return false;
    sqlite3_bind_text(s, 1, NonNull(key), static_cast<int>(key.size()), SQLITE_STATIC);
    const int rc = sqlite3_step(s);
    // A delete that matches no row also ends in SQLITE_DONE, so an absent key counts as success.
    if (rc != SQLITE_DONE) LogFailure("deleting", key);
    sqlite3_reset(s);
    sqlite3_clear_bindings(s);
    return rc == SQLITE_DONE;
}

}  // namespace engine
