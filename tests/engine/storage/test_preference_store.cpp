// The preference store: both implementations keep strings and integers under keys
// exactly, and the SQLite one keeps them across reopening, durably, with bad files
// set aside rather than lost.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cstdint>
#include <limits>
#include <memory>

#include "StorageTestSupport.h"
#include "engine/device/Application.h"
#include "engine/storage/MemoryPreferenceStore.h"
#include "engine/storage/Preferences.h"
#include "engine/storage/SqlitePreferenceStore.h"

namespace {

namespace fs = std::filesystem;
using engine::MemoryPreferenceStore;
using engine::PreferenceStore;
using engine::SqlitePreferenceStore;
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

}  // namespace
