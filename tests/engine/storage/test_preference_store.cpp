// The preference store: both implementations keep strings and integers under keys
// exactly, and the SQLite one keeps them across reopening, durably, with bad files
// set aside rather than lost, healthy files that cannot be written left as they are, and
// one data folder held by one program at a time.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <cstdint>
#include <functional>
#include <limits>
#include <memory>

#include "StorageTestSupport.h"
#include "engine/device/Application.h"
#include "engine/storage/DataFolderLock.h"
#include "engine/storage/MemoryPreferenceStore.h"
#include "engine/storage/Preferences.h"
#include "engine/storage/RetryingPreferenceStore.h"
#include "engine/storage/SqlitePreferenceStore.h"
#include "support/PermissionsBind.h"

namespace {

namespace fs = std::filesystem;
using engine::MemoryPreferenceStore;
using engine::PreferenceStore;
using engine::SqlitePreferenceStore;
using engine::StoreFault;
using storage_test::ReadFile;
using storage_test::TempFolderTest;
using storage_test::WriteFile;

// ---------------------------------------------------------------------------------
// The contract, for every implementation.

struct MemoryKind {
    // The folder is ignored because this kind has no file; the parameter is there so that the
    // fixture can build either kind with the same call.
    static std::unique_ptr<PreferenceStore> Make(const fs::path&) { return std::make_unique<MemoryPreferenceStore>(); }
};
struct SqliteKind {
    static std::unique_ptr<PreferenceStore> Make(const fs::path& dir) {
        return SqlitePreferenceStore::Open((dir / "prefs.db").string());
    }
};

// Runs each contract test once per kind in `Kinds`, with a new folder and a new store every time,
// so no test sees another's keys.
template <class Kind>
class StoreContract : public TempFolderTest {
protected:
    void SetUp() override {
        // The base goes first: it fills `dir`, which Make needs, and starts collecting errors
        // before the store can log any.
        TempFolderTest::SetUp();
        store = Kind::Make(dir);
        // A fatal failure in SetUp makes gtest skip the test body, so the tests may use `store`
        // without checking it for null.
        ASSERT_NE(store, nullptr);
    }
    void TearDown() override {
        // The store must go before the base removes the folder; left to the destructor, it would
        // still hold its file open while the folder is deleted.
        store.reset();
        TempFolderTest::TearDown();
    }
    std::unique_ptr<PreferenceStore> store;
};

using Kinds = ::testing::Types<MemoryKind, SqliteKind>;
TYPED_TEST_SUITE(StoreContract, Kinds);

TYPED_TEST(StoreContract, StringsComeBackByteForByte) {
    // 307200 bytes is more than the largest SQLite page (65536), so the value has to span several
    // pages.
    const std::string big(300 * 1024, 'x');
    // The nul case gives its lengths, 7 for the key and 5 for the value, because a std::string
    // built from the bare literal would stop at the first nul and hold just "nul" and "a".
    const std::pair<std::string, std::string> cases[] = {
        {"Drelmoor", "<?xml version=\"1.0\"?><DataGame />"},
        {"empty", ""},
        {"quote's \"key\"", "value with 'quotes' and \"doubles\""},
        {"x'); DROP TABLE preferences; --", "'); DELETE FROM preferences; --"},
        {"unicode ключ", "значение ✓ 🚀"},
        {std::string("nul\0key", 7), std::string("a\0b\0c", 5)},
        {"big", big},
    };
    // All pairs are written before any is read, so a key that was cut short or misquoted and
    // landed on another one shows up below.
    for (const auto& [key, value] : cases) ASSERT_TRUE(this->store->SetString(key, value)) << key;
    for (const auto& [key, value] : cases) {
        auto read = this->store->GetString(key);
        // Checked apart from the value, since a stored empty string must differ from a missing
        // key: the "empty" case has to give "" and not nullopt.
        ASSERT_TRUE(read.has_value()) << key;
        EXPECT_EQ(*read, value) << key;
    }
    EXPECT_EQ(this->store->Keys().size(), std::size(cases)) << "no key was lost or split by the odd texts";
}

TYPED_TEST(StoreContract, IntegersKeepTheirFullRange) {
    // The extremes catch a detour through double, which is exact only up to 2^53: the maximum
    // would round up to 2^63, and the last value, odd and far beyond 2^53, would lose its final
    // digit.
    for (int64_t v : {int64_t{0}, int64_t{1}, int64_t{-1}, std::numeric_limits<int64_t>::min(),
                      std::numeric_limits<int64_t>::max(), int64_t{-8584975396854775808LL + 1}}) {
        ASSERT_TRUE(this->store->SetInt("Country", v));
        EXPECT_EQ(this->store->GetInt("Country"), v);
    }
}

TYPED_TEST(StoreContract, AKeyHoldsOneValueOfOneKind) {
    EXPECT_FALSE(this->store->HasKey("k"));
    EXPECT_EQ(this->store->GetString("k"), std::nullopt);
    ASSERT_TRUE(this->store->SetString("k", "text"));
    EXPECT_EQ(this->store->GetInt("k"), std::nullopt) << "a string is not read as an integer";
    // Writing the other kind replaces the entry instead of adding a second one beside it, so the
    // string read that follows finds nothing.
    ASSERT_TRUE(this->store->SetInt("k", 7));
    EXPECT_EQ(this->store->GetString("k"), std::nullopt) << "the integer replaced the string";
    EXPECT_EQ(this->store->GetInt("k"), 7);
    ASSERT_TRUE(this->store->SetString("k", "again"));
    EXPECT_EQ(this->store->GetString("k"), "again");
    // "a" is written after "k" but expected before it, so the keys come back sorted and not in
    // order of writing.
    ASSERT_TRUE(this->store->SetString("a", "1"));
    EXPECT_EQ(this->store->Keys(), (std::vector<std::string>{"a", "k"}));
    ASSERT_TRUE(this->store->DeleteKey("k"));
    // Deleting a key that does not exist counts as success.
    ASSERT_TRUE(this->store->DeleteKey("never there"));
    EXPECT_FALSE(this->store->HasKey("k"));
    EXPECT_EQ(this->store->Keys(), (std::vector<std::string>{"a"}));
}

// ---------------------------------------------------------------------------------
// The SQLite store.

class SqliteStore : public TempFolderTest {
protected:
    // The "data" folder does not exist in a new temporary folder. Open has to create it, and a
    // test that plants a file first must create it itself, because WriteFile does not.
    std::string Path() const { return (dir / "data" / "preferences.db").string(); }
    std::unique_ptr<SqlitePreferenceStore> Open(int busyMs = 2000) {
        return SqlitePreferenceStore::Open(Path(), busyMs);
    }
};

TEST_F(SqliteStore, ValuesSurviveReopeningAndTheFolderIsCreated) {
    {
        // The inner block destroys this store at its end, so the second Open reads what reached
        // the disk and shares nothing with the first.
        auto store = Open();
        ASSERT_NE(store, nullptr);
        ASSERT_TRUE(store->SetString("Drelmoor", "record"));
        ASSERT_TRUE(store->SetInt("Country", 1));
        ASSERT_TRUE(store->SetString("Drelmoor", "record v2"));
    }
    auto store = Open();
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(store->GetString("Drelmoor"), "record v2");
    EXPECT_EQ(store->GetInt("Country"), 1);
    EXPECT_TRUE(store->setAsidePath().empty());
    EXPECT_TRUE(errors.empty());
}

TEST_F(SqliteStore, EachWriteIsCommittedAndTheFileIsInWalMode) {
    auto store = Open();
    ASSERT_NE(store, nullptr);
    ASSERT_TRUE(store->SetString("Drelmoor", "committed"));

    // A second connection sees the value at once: nothing waits in an open transaction.
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open_v2(Path().c_str(), &other, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    // Gives the first column of the first row, or "" if the query fails or finds no row, so a
    // failed query shows up as a mismatch. The text is copied before sqlite3_finalize, which
    // invalidates SQLite's pointer.
    auto text = [&](const char* sql) {
        sqlite3_stmt* s = nullptr;
        std::string out;
        if (sqlite3_prepare_v2(other, sql, -1, &s, nullptr) == SQLITE_OK && sqlite3_step(s) == SQLITE_ROW)
            out = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
        sqlite3_finalize(s);
        return out;
    };
    EXPECT_EQ(text("SELECT value FROM preferences WHERE key = 'Drelmoor'"), "committed");
    // WAL mode is recorded in the database file, which is why a connection that did not set it can
    // report it.
    EXPECT_EQ(text("PRAGMA journal_mode"), "wal");
    sqlite3_close(other);
}

TEST_F(SqliteStore, AWriteThatCannotCommitFailsAndKeepsThePreviousValue) {
    auto store = Open(/*busyMs=*/50);
    ASSERT_NE(store, nullptr);
    ASSERT_TRUE(store->SetString("Drelmoor", "old"));

    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(Path().c_str(), &other), SQLITE_OK);
    // IMMEDIATE takes the lock at once, while a plain BEGIN would wait for its first write and let
    // the store's write through.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);  // holds the write lock
    EXPECT_FALSE(store->SetString("Drelmoor", "new"));
    EXPECT_TRUE(ErrorMentions("Drelmoor")) << "the failure is logged with the key";
    // In WAL mode a reader is not blocked by another connection's write lock, so this works while
    // `other` still holds it.
    EXPECT_EQ(store->GetString("Drelmoor"), "old");
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);

    EXPECT_TRUE(store->SetString("Drelmoor", "new")) << "the store works again once the lock is gone";
    EXPECT_EQ(store->GetString("Drelmoor"), "new");
}

TEST_F(SqliteStore, AnEmptyFileIsAFreshStoreNotABadOne) {
    fs::create_directories(fs::path(Path()).parent_path());
    // SQLite treats a file of zero bytes as a new, empty database.
    WriteFile(Path(), "");
    auto store = Open();
    ASSERT_NE(store, nullptr);
    EXPECT_TRUE(store->setAsidePath().empty());
    EXPECT_TRUE(store->SetString("k", "v"));
    EXPECT_TRUE(errors.empty());
}

// What a bad store file can look like; each is kept aside byte for byte.
struct BadFile {
    const char* name;
    // Takes the bytes of a healthy store and returns the bytes to put in its place. A plain
    // function pointer is enough because the lambdas below capture nothing.
    std::string (*make)(const std::string& goodStore);
};
// gtest finds this by argument lookup and prints the name in failures instead of the struct's raw
// bytes.
void PrintTo(const BadFile& b, std::ostream* os) { *os << b.name; }

class BadStoreFile : public SqliteStore, public ::testing::WithParamInterface<BadFile> {};

TEST_P(BadStoreFile, IsKeptAsideAndAFreshStoreStarts) {
    // A real store with a record, so damaged variants have a realistic shape.
    {
        // 200 values of 900 bytes make about 180 KB, enough pages for the truncated and damaged
        // variants to lose real data. Closing the store at the end of the block moves the WAL
        // content into the main file, which is then read.
        auto store = Open();
        ASSERT_NE(store, nullptr);
        for (int i = 0; i < 200; ++i) ASSERT_TRUE(store->SetString("key" + std::to_string(i), std::string(900, 'r')));
    }
    const std::string good = ReadFile(Path());
    // A leftover WAL belongs to the healthy file and could be replayed over the bad one. Removing
    // a file that is not there is no error.
    fs::remove(Path() + "-wal");
    fs::remove(Path() + "-shm");
    const std::string bad = GetParam().make(good);
    WriteFile(Path(), bad);

    auto store = Open();
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(store->setAsidePath(), Path() + ".bad.1");
    EXPECT_EQ(ReadFile(Path() + ".bad.1"), bad) << "the bad file is renamed, never rewritten";
    EXPECT_TRUE(ErrorMentions(Path())) << "the error names the file";
    EXPECT_TRUE(store->Keys().empty());
    EXPECT_TRUE(store->SetString("Drelmoor", "fresh"));
    EXPECT_EQ(store->GetString("Drelmoor"), "fresh");
}

// Truncated keeps a valid header but loses two thirds of the file. BadHeader swaps the first 15
// bytes for text of equal length, so just the digit at index 14 changes. The names become part of
// the test names, so they must stay alphanumeric.
INSTANTIATE_TEST_SUITE_P(
    Kinds, BadStoreFile,
    ::testing::Values(BadFile{"NotADatabase",
                              [](const std::string&) {
                                  return std::string("this is not a database at all, sorry") +
                                         std::string(5000, '\x7f');
                              }},
                      BadFile{"Truncated", [](const std::string& good) { return good.substr(0, good.size() / 3); }},
                      BadFile{"DamagedPages",
                              [](const std::string& good) {
                                  std::string s = good;
                                  // The first 4096 bytes, header included, stay intact, so the
                                  // damage shows only further in. XOR with a nonzero value changes
                                  // every byte it touches: 'r' (0x72) becomes 0x28.
                                  for (size_t i = 4096; i < s.size(); i += 7) s[i] = static_cast<char>(s[i] ^ 0x5a);
                                  return s;
                              }},
                      BadFile{"BadHeader",
                              [](const std::string& good) { return "SQLite format 2" + good.substr(15); }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SqliteStore, ASecondBadFileDoesNotReplaceTheFirstKeptOne) {
    fs::create_directories(fs::path(Path()).parent_path());
    WriteFile(Path(), std::string(8192, 'A'));
    // The temporary store closes at the end of this statement, after moving the 'A' file to
    // ".bad.1" and before the next line overwrites the new file.
    ASSERT_NE(Open(), nullptr);
    WriteFile(Path(), std::string(8192, 'B'));
    fs::remove(Path() + "-wal");
    fs::remove(Path() + "-shm");
    auto store = Open();
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(store->setAsidePath(), Path() + ".bad.2");
    EXPECT_EQ(ReadFile(Path() + ".bad.1"), std::string(8192, 'A'));
    EXPECT_EQ(ReadFile(Path() + ".bad.2"), std::string(8192, 'B'));
}

TEST_F(SqliteStore, AFolderWhereTheFileShouldBeIsMovedAsideToo) {
    // Creates a folder named preferences.db, on the very path where the store wants its file.
    fs::create_directories(Path());
    WriteFile(fs::path(Path()) / "inside.txt", "kept");
    auto store = Open();
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(ReadFile(fs::path(Path() + ".bad.1") / "inside.txt"), "kept");
    EXPECT_TRUE(store->SetInt("Country", 1));
}

TEST_F(SqliteStore, NoStoreWhenTheFolderCannotBeMade) {
    // A plain file named "data" makes it impossible to create the folder. Unlike a bad store file,
    // this obstacle is left where it is and Open returns null.
    WriteFile(dir / "data", "a file where the data folder should be");
    EXPECT_EQ(Open(), nullptr);
    EXPECT_TRUE(ErrorMentions("data"));
    EXPECT_EQ(ReadFile(dir / "data"), "a file where the data folder should be");
}

TEST_F(SqliteStore, ValuesOfOtherTypesWrittenByOtherProgramsAreReadAsText) {
    {
        auto store = Open();
        ASSERT_NE(store, nullptr);
    }
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(Path().c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other,
                           "INSERT INTO preferences VALUES ('blob', CAST('<DataGame />' AS BLOB)), ('real', 12345.5), "
                           "('nul blob', x'610062')",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(other);

    auto store = Open();
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(store->GetString("blob"), "<DataGame />");
    EXPECT_EQ(store->GetString("nul blob"), std::string("a\0b", 3));
    EXPECT_EQ(store->GetString("real"), "12345.5");
    EXPECT_EQ(store->GetInt("real"), std::nullopt) << "a real number is not a whole one";
    EXPECT_TRUE(store->HasKey("blob"));
}

// A healthy store that cannot be written, made so in each way a device can: it is never
// set aside, its values stay as they were, every write fails with the fault that stopped
// it, and once the cause is gone the same store writes again.
struct Unwritable {
    const char* name;
    /// Made with permission bits, which root must be made to obey.
    bool permissions;
    /// The values can still be read meanwhile (else no store can be opened).
    bool readable;
    StoreFault fault;
    /// Made so on the file system (mode changes of the file or its folder); null for
    /// a full device, which caps the open store instead.
    void (*block)(const fs::path& file);
    void (*unblock)(const fs::path& file);
};
void PrintTo(const Unwritable& u, std::ostream* os) { *os << u.name; }

class UnwritableStore : public SqliteStore, public ::testing::WithParamInterface<Unwritable> {};

TEST_P(UnwritableStore, IsLeftAsItIsAndWritesTryAgainUntilTheyWork) {
    const Unwritable& c = GetParam();
    std::unique_ptr<test_support::PermissionsBind> permissions;
    if (c.permissions) {
        permissions = std::make_unique<test_support::PermissionsBind>();
        if (!permissions->binds()) GTEST_SKIP() << test_support::PermissionsBind::WHY_NOT;
    }
    {
        auto store = Open();
        ASSERT_NE(store, nullptr);
        ASSERT_TRUE(store->SetString("Drelmoor", "the player's record"));
        ASSERT_TRUE(store->SetInt("Country", 1));
    }
    const fs::path file = Path();
    // Whatever the test asserts, the mode comes back, so the folder can be removed.
    struct Unblock {
        Unblock(const Unwritable& c, fs::path file) : c(c), file(std::move(file)) {}
        ~Unblock() {
            if (c.unblock) c.unblock(file);
        }
        const Unwritable& c;
        fs::path file;
    };
    std::unique_ptr<Unblock> unblock;
    if (c.block) {
        c.block(file);
        unblock = std::make_unique<Unblock>(c, file);
    }

    StoreFault why = StoreFault::NONE;
    auto store = SqlitePreferenceStore::Open(Path(), 50, &why);
    if (c.readable) {
        ASSERT_NE(store, nullptr) << ::testing::PrintToString(errors);
        if (!c.block) {
            ASSERT_TRUE(store->SetSizeLimit(0)) << "capped at its size now";
        }
        EXPECT_EQ(store->GetString("Drelmoor"), "the player's record");
        EXPECT_FALSE(store->SetString("Drelmoor", std::string(256 * 1024, 'n')));
        EXPECT_EQ(store->Fault(), c.fault);
        EXPECT_FALSE(store->SetString("Country", std::string(256 * 1024, 'c'))) << "a second write fails the same way";
        EXPECT_EQ(store->Fault(), c.fault);
        EXPECT_EQ(store->GetString("Drelmoor"), "the player's record");
        EXPECT_EQ(store->GetInt("Country"), 1);
    } else {
        EXPECT_EQ(store, nullptr);
        EXPECT_EQ(why, c.fault);
    }
    EXPECT_TRUE(ErrorMentions(Path())) << "the log names the file";

    unblock.reset();
    if (!c.block && store) {
        ASSERT_TRUE(store->SetSizeLimit(int64_t{1} << 30));  // space freed
    }
    if (store) {
        EXPECT_TRUE(store->SetString("Drelmoor", "saved again")) << "the same store writes once it can";
        EXPECT_EQ(store->Fault(), StoreFault::NONE);
        store.reset();
    }
    for (const auto& entry : fs::directory_iterator(fs::path(Path()).parent_path()))
        EXPECT_EQ(entry.path().string().find(".bad."), std::string::npos) << entry.path() << " was set aside";
    store = Open();
    ASSERT_NE(store, nullptr);
    EXPECT_TRUE(store->setAsidePath().empty());
    EXPECT_EQ(store->GetString("Drelmoor"), c.readable ? "saved again" : "the player's record");
    EXPECT_EQ(store->GetInt("Country"), 1);
}

void Mode(const fs::path& path, mode_t mode) { ASSERT_EQ(chmod(path.c_str(), mode), 0) << path; }

INSTANTIATE_TEST_SUITE_P(
    Ways, UnwritableStore,
    ::testing::Values(Unwritable{"ReadOnlyFile", true, true, StoreFault::READ_ONLY,
                                 [](const fs::path& f) { Mode(f, 0444); }, [](const fs::path& f) { Mode(f, 0644); }},
                      Unwritable{"ReadOnlyFolder", true, true, StoreFault::READ_ONLY,
                                 [](const fs::path& f) { Mode(f.parent_path(), 0555); },
                                 [](const fs::path& f) { Mode(f.parent_path(), 0755); }},
                      Unwritable{"FileWithNoAccess", true, false, StoreFault::DENIED,
                                 [](const fs::path& f) { Mode(f, 0); }, [](const fs::path& f) { Mode(f, 0644); }},
                      Unwritable{"FolderWithNoAccess", true, false, StoreFault::DENIED,
                                 [](const fs::path& f) { Mode(f.parent_path(), 0); },
                                 [](const fs::path& f) { Mode(f.parent_path(), 0755); }},
                      Unwritable{"FullDevice", false, true, StoreFault::FULL, nullptr, nullptr}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SqliteStore, OpeningForReadingCreatesNothingAndNeverWrites) {
    EXPECT_EQ(SqlitePreferenceStore::OpenForReading(Path()), nullptr);
    EXPECT_FALSE(fs::exists(fs::path(Path()).parent_path())) << "not even the folder";
    {
        auto store = Open();
        ASSERT_NE(store, nullptr);
        ASSERT_TRUE(store->SetString("Drelmoor", "record"));
    }
    auto reader = SqlitePreferenceStore::OpenForReading(Path());
    ASSERT_NE(reader, nullptr);
    EXPECT_EQ(reader->GetString("Drelmoor"), "record");
    EXPECT_FALSE(reader->SetString("Drelmoor", "changed"));
    EXPECT_EQ(reader->Fault(), StoreFault::READ_ONLY);
    reader.reset();

    WriteFile(Path(), "not a database, and it must stay where it is");
    StoreFault why = StoreFault::NONE;
    EXPECT_EQ(SqlitePreferenceStore::OpenForReading(Path(), &why), nullptr);
    EXPECT_EQ(why, StoreFault::DAMAGED);
    EXPECT_EQ(ReadFile(Path()), "not a database, and it must stay where it is");
}

// ---------------------------------------------------------------------------------
// One program at a time on a data folder.

TEST_F(TempFolderTest, ADataFolderIsHeldByOneProgramAtATime) {
    engine::DataFolderLock first;
    ASSERT_EQ(first.Acquire(dir.string()), engine::DataFolderLock::Outcome::HELD);

    // Another process: the lock is the operating system's, not this process's.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        engine::DataFolderLock second;
        const auto outcome = second.Acquire(dir.string());
        _exit(outcome == engine::DataFolderLock::Outcome::TAKEN && second.holder() == getppid() ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "another process finds the folder taken, by us";

    engine::DataFolderLock again;
    EXPECT_EQ(again.Acquire(dir.string()), engine::DataFolderLock::Outcome::TAKEN);
    EXPECT_EQ(again.holder(), getpid());
    first.~DataFolderLock();
    new (&first) engine::DataFolderLock();
    EXPECT_EQ(again.Acquire(dir.string()), engine::DataFolderLock::Outcome::HELD) << "free once the holder is gone";

    engine::DataFolderLock nowhere;
    EXPECT_EQ(nowhere.Acquire((dir / "no such folder").string()), engine::DataFolderLock::Outcome::FAILED);
    EXPECT_NE(nowhere.error().find("no such folder"), std::string::npos);
}

// ---------------------------------------------------------------------------------
// The process-wide store.

class ProcessStore : public TempFolderTest {
protected:
    void TearDown() override {
        // Dropping the store first closes its file before the path changes back and the folder is
        // removed.
        engine::Preferences::SetStore(nullptr);
        engine::Application::SetPersistentDataPath(_previousPath);
        TempFolderTest::TearDown();
    }
    // Initialised when the fixture is constructed, before a test body can change the path.
    std::string _previousPath = engine::Application::persistentDataPath();
};

TEST_F(ProcessStore, OpensTheFileInTheDataFolderOnFirstUse) {
    engine::Application::SetPersistentDataPath(dir.string());
    // Drops any store left from earlier, so the next call has to open one under the path just set.
    engine::Preferences::SetStore(nullptr);
    ASSERT_TRUE(engine::Preferences::SetInt("Country", 1));
    EXPECT_TRUE(fs::exists(dir / engine::Preferences::FILE_NAME));
    engine::Preferences::SetStore(nullptr);  // closes; the next use reopens the same file
    EXPECT_EQ(engine::Preferences::GetInt("Country"), 1);
    EXPECT_EQ(engine::Preferences::GetString("missing", "fallback"), "fallback");
}

TEST_F(ProcessStore, FallsBackToMemoryWhenNoFileCanBeOpened) {
    // A file stands where the data folder should be, so no database can be opened beneath it.
    WriteFile(dir / "blocked", "not a folder");
    engine::Application::SetPersistentDataPath((dir / "blocked").string());
    engine::Preferences::SetStore(nullptr);
    EXPECT_TRUE(engine::Preferences::SetString("k", "v")) << "the game still runs";
    EXPECT_EQ(engine::Preferences::GetString("k"), "v");
    EXPECT_TRUE(ErrorMentions("nothing will be kept"));
}

TEST_F(ProcessStore, TheFileIsTakenOverOnceItCanBeMadeWithWhatTheRunWrote) {
    const fs::path blocked = dir / "blocked";
    WriteFile(blocked, "not a folder");
    engine::Application::SetPersistentDataPath(blocked.string());
    engine::Preferences::SetStore(nullptr);
    ASSERT_TRUE(engine::Preferences::SetString("Drelmoor", "this run's record"));
    ASSERT_TRUE(engine::Preferences::SetInt("Country", 1));
    EXPECT_NE(engine::Preferences::store().Fault(), StoreFault::NONE) << "held for this run only, and it says so";

    fs::remove(blocked);  // the folder can be made now
    ASSERT_TRUE(engine::Preferences::SetString("Drelmoor", "saved at last"));
    EXPECT_EQ(engine::Preferences::store().Fault(), StoreFault::NONE);
    engine::Preferences::SetStore(nullptr);
    auto file = SqlitePreferenceStore::Open(engine::Preferences::FilePath(blocked.string()));
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(file->GetString("Drelmoor"), "saved at last");
    EXPECT_EQ(file->GetInt("Country"), 1) << "what the run wrote before is there too";
}

TEST_F(ProcessStore, AStoreThisRunCouldNotReadIsNeverWrittenByIt) {
    test_support::PermissionsBind permissions;
    if (!permissions.binds()) GTEST_SKIP() << test_support::PermissionsBind::WHY_NOT;
    const fs::path data = dir / "data";
    {
        auto store = SqlitePreferenceStore::Open(engine::Preferences::FilePath(data.string()));
        ASSERT_NE(store, nullptr);
        ASSERT_TRUE(store->SetString("Drelmoor", "the player's record"));
    }
    ASSERT_EQ(chmod(data.c_str(), 0), 0);
    engine::Application::SetPersistentDataPath(data.string());
    engine::Preferences::SetStore(nullptr);
    EXPECT_EQ(engine::Preferences::GetString("Drelmoor"), "") << "nothing could be read";
    ASSERT_TRUE(engine::Preferences::SetString("Drelmoor", "a new game"));
    EXPECT_EQ(engine::Preferences::store().Fault(), StoreFault::DENIED);

    ASSERT_EQ(chmod(data.c_str(), 0755), 0);  // access given back during the run
    engine::Preferences::SetString("Drelmoor", "a new game, later");
    EXPECT_NE(engine::Preferences::store().Fault(), StoreFault::NONE) << "the run's values are still not kept";
    EXPECT_TRUE(ErrorMentions("never read"));
    engine::Preferences::SetStore(nullptr);
    auto file = SqlitePreferenceStore::Open(engine::Preferences::FilePath(data.string()));
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(file->GetString("Drelmoor"), "the player's record");
}

}  // namespace
