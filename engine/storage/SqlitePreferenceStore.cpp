#include "engine/storage/SqlitePreferenceStore.h"

#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <climits>
#include <filesystem>

#include "engine/core/Log.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

struct OpenFailure {
    int code = SQLITE_OK;
    std::string reason;
    StoreFault fault = StoreFault::NONE;
};

// An empty view may have no storage; SQLite reads a null pointer as SQL NULL.
const char* NonNull(std::string_view s) { return s.data() ? s.data() : ""; }

// What a result code, and the system error behind it, say about the store. The result
// code comes first: the system error may be left over from an earlier, harmless attempt
// (SQLite tries to open for writing, then for reading).
StoreFault FaultOf(int code, int systemErrno) {
    switch (code & 0xff) {
        case SQLITE_OK:
        case SQLITE_ROW:
        case SQLITE_DONE:
            return StoreFault::NONE;
        case SQLITE_NOTADB:
        case SQLITE_CORRUPT:
            return StoreFault::DAMAGED;
        case SQLITE_FULL:
            return StoreFault::FULL;
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
            return StoreFault::BUSY;
        case SQLITE_PERM:
        case SQLITE_AUTH:
            return StoreFault::DENIED;
        case SQLITE_READONLY:
            return systemErrno == EACCES ? StoreFault::DENIED : StoreFault::READ_ONLY;
        default:
            break;
    }
    switch (systemErrno) {
        case ENOSPC:
        case EDQUOT:
            return StoreFault::FULL;
        case EROFS:
            return StoreFault::READ_ONLY;
        case EACCES:
        case EPERM:
        case ENOENT:  // the file is absent and could not be created in its folder
            return StoreFault::DENIED;
        default:
            return StoreFault::FAILED;
    }
}

StoreFault FaultOf(const std::error_code& ec) {
    if (ec == std::errc::permission_denied || ec == std::errc::operation_not_permitted) return StoreFault::DENIED;
    if (ec == std::errc::read_only_file_system) return StoreFault::READ_ONLY;
    if (ec == std::errc::no_space_on_device) return StoreFault::FULL;
    return StoreFault::FAILED;
}

void Fail(sqlite3* db, int code, std::string reason, OpenFailure& failure) {
    failure = {code, std::move(reason), FaultOf(code, db ? sqlite3_system_errno(db) : 0)};
}

bool ExecSingleText(sqlite3* db, const char* sql, std::string* result, OpenFailure& failure) {
    sqlite3_stmt* statement = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &statement, nullptr);
    if (rc == SQLITE_OK) {
        rc = sqlite3_step(statement);
        if (rc == SQLITE_ROW) {
            if (result) {
                const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
                *result = text ? text : "";
            }
            rc = SQLITE_OK;
        } else if (rc == SQLITE_DONE) {
            if (result) result->clear();
            rc = SQLITE_OK;
        }
    }
    if (rc != SQLITE_OK) Fail(db, rc, sqlite3_errmsg(db), failure);
    sqlite3_finalize(statement);
    return rc == SQLITE_OK;
}

constexpr const char* CREATE_TABLE = " preferences (key TEXT PRIMARY KEY NOT NULL, value NOT NULL) WITHOUT ROWID";

// The file as an SQLite URI that reads it as a file nothing changes: no lock, no log
// index, which a folder that may only be read cannot hold.
std::string ImmutableUri(const std::string& path) {
    static constexpr char HEX[] = "0123456789ABCDEF";
    std::string uri = "file:";
    for (const char c : path) {
        const auto u = static_cast<unsigned char>(c);
        if (std::isalnum(u) || c == '/' || c == '-' || c == '.' || c == '_' || c == '~') {
            uri += c;
        } else {
            uri += '%';
            uri += HEX[u >> 4];
            uri += HEX[u & 0xF];
        }
    }
    return uri + "?immutable=1";
}

// Opens and checks the database, for writing (falling back to reading only when the file
// itself is read-only) or for reading only (`immutable`: as a file nothing changes). On
// failure the connection is closed and `failure` says why; `readOnly` tells how it was
// opened.
sqlite3* TryOpen(const std::string& path, int busyTimeoutMs, bool forWriting, bool& readOnly, OpenFailure& failure,
                 bool immutable = false) {
    sqlite3* db = nullptr;
    const int flags = (forWriting ? SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE : SQLITE_OPEN_READONLY) |
                      SQLITE_OPEN_NOMUTEX | (immutable ? SQLITE_OPEN_URI : 0);
    int rc = sqlite3_open_v2(immutable ? ImmutableUri(path).c_str() : path.c_str(), &db, flags, nullptr);
    if (rc != SQLITE_OK) {
        Fail(db, rc, db ? sqlite3_errmsg(db) : sqlite3_errstr(rc), failure);
        sqlite3_close(db);
        return nullptr;
    }
    sqlite3_extended_result_codes(db, 1);
    sqlite3_busy_timeout(db, busyTimeoutMs);
    readOnly = !forWriting || sqlite3_db_readonly(db, "main") == 1;
    std::string journal, check, table;
    bool ok = true;
    if (!readOnly) {
        // WAL with full sync: a commit is durable once it returns, and a kill in the middle
        // of a write or a checkpoint leaves the last committed state.
        ok = ExecSingleText(db, "PRAGMA journal_mode=WAL", &journal, failure) &&
             ExecSingleText(db, "PRAGMA synchronous=FULL", nullptr, failure) &&
             ExecSingleText(db, (std::string("CREATE TABLE IF NOT EXISTS") + CREATE_TABLE).c_str(), nullptr, failure);
    }
    ok = ok && ExecSingleText(db, "PRAGMA quick_check", &check, failure);
    if (ok && check != "ok") {
        failure = {SQLITE_CORRUPT, "integrity check: " + check, StoreFault::DAMAGED};
        ok = false;
    }
    if (ok && readOnly) {
        // A store that was never written has no table, and one cannot be made in the file:
        // an empty one in memory serves the reads (and the writes fail as they must).
        ok = ExecSingleText(db, "SELECT name FROM sqlite_master WHERE type = 'table' AND name = 'preferences'", &table,
                            failure) &&
             (!table.empty() ||
              ExecSingleText(db, (std::string("CREATE TEMP TABLE") + CREATE_TABLE).c_str(), nullptr, failure));
    }
    if (!ok) {
        sqlite3_close(db);
        return nullptr;
    }
    if (!readOnly && journal != "wal")
        Log::Warning("preferences: " + path + ": write-ahead log unavailable, using journal '" + journal + "'");
    return db;
}

// Opens the store for reading only. In a folder that may only be read, a store whose log
// index cannot be made is read as a file nothing changes — only when no write-ahead log is
// beside it, so nothing committed is missed.
sqlite3* TryRead(const std::string& path, int busyTimeoutMs, bool& readOnly, OpenFailure& failure) {
    if (sqlite3* db = TryOpen(path, busyTimeoutMs, false, readOnly, failure)) return db;
    if (failure.fault == StoreFault::DAMAGED) return nullptr;
    std::error_code ec;
    const bool log = fs::exists(path + "-wal", ec) && fs::file_size(path + "-wal", ec) > 0;
    if (log || ec || !fs::exists(path, ec)) return nullptr;
    OpenFailure immutableFailure;
    sqlite3* db = TryOpen(path, busyTimeoutMs, false, readOnly, immutableFailure, true);
    if (!db && immutableFailure.fault == StoreFault::DAMAGED) failure = immutableFailure;
    return db;
}

// A run that could only read the store leaves its -wal and -shm companions with the store
// file's read-only mode; once the file may be written again, so may they (when they are
// this user's), or every later connection would find the log index read-only.
void RestoreCompanionModes(const std::string& path) {
    struct stat file {};
    if (stat(path.c_str(), &file) != 0 || !(file.st_mode & S_IWUSR) || file.st_uid != geteuid()) return;
    for (const char* suffix : {"-wal", "-shm"}) {
        const std::string companion = path + suffix;
        struct stat c {};
        if (stat(companion.c_str(), &c) != 0 || (c.st_mode & S_IWUSR) || c.st_uid != geteuid()) continue;
        if (chmod(companion.c_str(), file.st_mode & 07777) == 0)
            Log::Info("preferences: " + companion + " may be written again, like its store");
    }
}

// Renames the bad store (and its companions) to the first free "<path>.bad.<n>".
std::string SetAside(const std::string& path) {
    std::error_code ec;
    for (int n = 1; n < 10000; ++n) {
        std::string target = path + ".bad." + std::to_string(n);
        if (fs::exists(target, ec) || fs::exists(target + "-wal", ec)) continue;
        fs::rename(path, target, ec);
        if (ec) {
            Log::Error("preferences: cannot move the bad store " + path + " aside: " + ec.message());
            return {};
        }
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

std::unique_ptr<SqlitePreferenceStore> SqlitePreferenceStore::Open(const std::string& path, int busyTimeoutMs,
                                                                   StoreFault* why) {
    StoreFault ignored;
    StoreFault& fault = why ? *why : ignored;
    fault = StoreFault::NONE;
    std::error_code ec;
    const fs::path folder = fs::path(path).parent_path();
    if (!folder.empty()) fs::create_directories(folder, ec);
    if (ec) {
        fault = FaultOf(ec);
        Log::Error("preferences: cannot create the folder " + folder.string() + ": " + ec.message());
        return nullptr;
    }

    std::string setAside;
    OpenFailure failure;
    bool readOnly = false;
    sqlite3* db = nullptr;
    // A folder in the file's place is provably not a store; anything else is first tried.
    if (fs::is_directory(path, ec)) {
        failure = {SQLITE_CANTOPEN, "a folder is in its place", StoreFault::DAMAGED};
    } else {
        RestoreCompanionModes(path);
        db = TryOpen(path, busyTimeoutMs, true, readOnly, failure);
    }
    if (!db && failure.fault == StoreFault::DAMAGED) {
        Log::Error("preferences: " + path + " is not a readable store (" + failure.reason +
                   "); it is kept aside and a fresh store is started");
        setAside = SetAside(path);
        if (setAside.empty()) {
            fault = StoreFault::DAMAGED;
            return nullptr;
        }
        Log::Error("preferences: the unreadable store was moved to " + setAside);
        failure = {};
        db = TryOpen(path, busyTimeoutMs, true, readOnly, failure);
    }
    StoreFault writeFault = readOnly ? StoreFault::READ_ONLY : StoreFault::NONE;
    if (!db) {
        // Healthy or not, a file that cannot be written is left exactly as it is; when it
        // can still be read, the game keeps the player's record and only saving waits.
        writeFault = failure.fault;
        OpenFailure readFailure;
        if (!fs::is_directory(path, ec)) db = TryRead(path, busyTimeoutMs, readOnly, readFailure);
        if (!db) {
            fault = failure.fault;
            Log::Error("preferences: cannot open " + path + ": " + failure.reason + " (" +
                       std::string(StoreFaultText(fault)) + "); the file is left as it is");
            return nullptr;
        }
    }
    if (readOnly)
        Log::Error("preferences: " + path + " cannot be written (" + std::string(StoreFaultText(writeFault)) +
                   "); it is opened for reading and every write tries again");
    std::unique_ptr<SqlitePreferenceStore> store(new SqlitePreferenceStore(path, busyTimeoutMs, Mode::WRITE));
    store->_setAsidePath = std::move(setAside);
    store->_fault = writeFault;
    if (!store->Attach(db, readOnly)) {
        fault = StoreFault::FAILED;
        return nullptr;
    }
    fault = writeFault;
    return store;
}

std::unique_ptr<SqlitePreferenceStore> SqlitePreferenceStore::OpenForReading(const std::string& path, StoreFault* why) {
    StoreFault ignored;
    StoreFault& fault = why ? *why : ignored;
    fault = StoreFault::NONE;
    std::error_code ec;
    const bool present = fs::exists(path, ec);
    if (ec) fault = FaultOf(ec);
    if (!present) return nullptr;
    if (fs::is_directory(path, ec)) {
        fault = StoreFault::DAMAGED;
        return nullptr;
    }
    OpenFailure failure;
    bool readOnly = true;
    sqlite3* db = TryRead(path, 2000, readOnly, failure);
    if (!db) {
        fault = failure.fault;
        Log::Error("preferences: cannot read " + path + ": " + failure.reason);
        return nullptr;
    }
    std::unique_ptr<SqlitePreferenceStore> store(new SqlitePreferenceStore(path, 2000, Mode::READ));
    store->_fault = StoreFault::READ_ONLY;
    if (!store->Attach(db, true)) {
        fault = StoreFault::FAILED;
        return nullptr;
    }
    return store;
}

SqlitePreferenceStore::SqlitePreferenceStore(std::string path, int busyTimeoutMs, Mode mode)
    : _path(std::move(path)), _busyTimeoutMs(busyTimeoutMs), _mode(mode) {}

SqlitePreferenceStore::~SqlitePreferenceStore() { Detach(); }

void SqlitePreferenceStore::Detach() {
    _select.reset();
    _upsert.reset();
    _delete.reset();
    _keys.reset();
    sqlite3_close(_db);
    _db = nullptr;
}

bool SqlitePreferenceStore::Attach(sqlite3* db, bool readOnly) {
    Detach();
    _db = db;
    _readOnly = readOnly;
    auto prepare = [this](const char* sql, Statement& out) {
        sqlite3_stmt* s = nullptr;
        const int rc = sqlite3_prepare_v3(_db, sql, -1, SQLITE_PREPARE_PERSISTENT, &s, nullptr);
        out.reset(s);
        if (rc != SQLITE_OK) Log::Error("preferences: " + _path + ": " + sqlite3_errmsg(_db));
        return rc == SQLITE_OK;
    };
    const bool ok = prepare("SELECT value FROM preferences WHERE key = ?1", _select) &&
                    prepare(
                        "INSERT INTO preferences (key, value) VALUES (?1, ?2) "
                        "ON CONFLICT (key) DO UPDATE SET value = excluded.value",
                        _upsert) &&
                    prepare("DELETE FROM preferences WHERE key = ?1", _delete) &&
                    prepare("SELECT key FROM preferences ORDER BY key", _keys);
    if (!ok) Detach();
    return ok;
}

bool SqlitePreferenceStore::Reopen() {
    if (_mode == Mode::READ) return false;
    // The reading connection goes first: connections of one process share the log index,
    // and a read-only one would keep the new connection read-only too.
    Detach();
    RestoreCompanionModes(_path);
    OpenFailure failure;
    bool readOnly = false;
    if (sqlite3* db = TryOpen(_path, _busyTimeoutMs, true, readOnly, failure)) {
        if (readOnly) {
            sqlite3_close(db);
            failure.fault = StoreFault::READ_ONLY;
        } else if (Attach(db, false)) {  // Attach closes the connection when it fails
            Log::Info("preferences: " + _path + " can be written again");
            return true;
        }
    }
    _fault = failure.fault == StoreFault::NONE ? StoreFault::FAILED : failure.fault;
    OpenFailure readFailure;
    if (sqlite3* db = TryRead(_path, _busyTimeoutMs, readOnly, readFailure)) Attach(db, true);
    return false;
}

bool SqlitePreferenceStore::Writable(std::string_view key) {
    if (_db && !_readOnly) return true;
    if (Reopen()) return true;
    if (_mode == Mode::READ) _fault = StoreFault::READ_ONLY;
    Log::Error("preferences: writing '" + std::string(key) + "' in " + _path +
               " failed: " + std::string(StoreFaultText(_fault)));
    return false;
}

void SqlitePreferenceStore::Failed(const char* action, std::string_view key, int code) {
    _fault = FaultOf(code, sqlite3_system_errno(_db));
    if (_fault == StoreFault::NONE) _fault = StoreFault::FAILED;
    LogFailure(action, key);
}

void SqlitePreferenceStore::LogFailure(const char* action, std::string_view key) const {
    Log::Error(std::string("preferences: ") + action + " '" + std::string(key) + "' in " + _path +
               " failed: " + (_db ? sqlite3_errmsg(_db) : "the store is not open"));
}

bool SqlitePreferenceStore::SetSizeLimit(int64_t bytes) {
    if (!_db) return false;
    OpenFailure failure;
    std::string pageSize, pageCount;
    if (!ExecSingleText(_db, "PRAGMA page_size", &pageSize, failure) ||
        !ExecSingleText(_db, "PRAGMA page_count", &pageCount, failure))
        return false;
    const int64_t size = std::max<int64_t>(1, std::stoll(pageSize));
    const int64_t pages = std::max<int64_t>(std::stoll(pageCount), bytes / size);
    std::string set;
    return ExecSingleText(_db, ("PRAGMA max_page_count = " + std::to_string(pages)).c_str(), &set, failure) &&
           set == std::to_string(pages);
}

bool SqlitePreferenceStore::Find(sqlite3_stmt* statement, std::string_view key) const {
    if (!statement) return false;
    sqlite3_reset(statement);
    if (key.size() > INT_MAX) return false;
    sqlite3_bind_text(statement, 1, NonNull(key), static_cast<int>(key.size()), SQLITE_STATIC);
    const int rc = sqlite3_step(statement);
    if (rc != SQLITE_ROW && rc != SQLITE_DONE) LogFailure("reading", key);
    return rc == SQLITE_ROW;
}

std::optional<std::string> SqlitePreferenceStore::GetString(std::string_view key) const {
    sqlite3_stmt* s = _select.get();
    std::optional<std::string> result;
    if (Find(s, key)) {
        const int type = sqlite3_column_type(s, 0);
        if (type == SQLITE_BLOB) {
            // Bytes written by another program: the same bytes a string would hold.
            const auto* bytes = static_cast<const char*>(sqlite3_column_blob(s, 0));
            result.emplace(bytes ? bytes : "", static_cast<size_t>(sqlite3_column_bytes(s, 0)));
        } else if (type == SQLITE_TEXT || type == SQLITE_FLOAT) {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
            result.emplace(text ? text : "", static_cast<size_t>(sqlite3_column_bytes(s, 0)));
        }
    }
    if (s) {
        sqlite3_reset(s);
        sqlite3_clear_bindings(s);
    }
    return result;
}

std::optional<int64_t> SqlitePreferenceStore::GetInt(std::string_view key) const {
    sqlite3_stmt* s = _select.get();
    std::optional<int64_t> result;
    if (Find(s, key) && sqlite3_column_type(s, 0) == SQLITE_INTEGER) result = sqlite3_column_int64(s, 0);
    if (s) {
        sqlite3_reset(s);
        sqlite3_clear_bindings(s);
    }
    return result;
}

bool SqlitePreferenceStore::HasKey(std::string_view key) const {
    sqlite3_stmt* s = _select.get();
    const bool found = Find(s, key);
    if (s) {
        sqlite3_reset(s);
        sqlite3_clear_bindings(s);
    }
    return found;
}

std::vector<std::string> SqlitePreferenceStore::Keys() const {
    std::vector<std::string> keys;
    sqlite3_stmt* s = _keys.get();
    if (!s) return keys;
    sqlite3_reset(s);
    int rc;
    while ((rc = sqlite3_step(s)) == SQLITE_ROW) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
        keys.emplace_back(text ? text : "", static_cast<size_t>(sqlite3_column_bytes(s, 0)));
    }
    if (rc != SQLITE_DONE) LogFailure("listing", "keys");
    sqlite3_reset(s);
    return keys;
}

bool SqlitePreferenceStore::Upsert(std::string_view key, const std::string_view* text, int64_t number) {
    if (key.size() > INT_MAX || (text && text->size() > INT_MAX)) {
        Log::Error("preferences: the key or value for '" + std::string(key.substr(0, 64)) + "' is too long");
        return false;
    }
    if (!Writable(key)) return false;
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
    if (ok)
        _fault = StoreFault::NONE;
    else
        Failed("writing", key, rc);
    sqlite3_reset(s);
    sqlite3_clear_bindings(s);
    return ok;
}

// The value column has no declared type, so SQLite keeps the kind it is given: the string "42"
// stays text and GetInt does not see it.
bool SqlitePreferenceStore::SetString(std::string_view key, std::string_view value) { return Upsert(key, &value, 0); }

bool SqlitePreferenceStore::SetInt(std::string_view key, int64_t value) { return Upsert(key, nullptr, value); }

bool SqlitePreferenceStore::DeleteKey(std::string_view key) {
    if (key.size() > INT_MAX) return false;
    if (!Writable(key)) return false;
    sqlite3_stmt* s = _delete.get();
    sqlite3_reset(s);
    sqlite3_bind_text(s, 1, NonNull(key), static_cast<int>(key.size()), SQLITE_STATIC);
    const int rc = sqlite3_step(s);
    if (rc == SQLITE_DONE)
        _fault = StoreFault::NONE;
    else
        Failed("deleting", key, rc);
    sqlite3_reset(s);
    sqlite3_clear_bindings(s);
    return rc == SQLITE_DONE;
}

}  // namespace engine
