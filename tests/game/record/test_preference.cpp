// Preference: the record's life in the store — created and written at first start,
// loaded and repaired, saved identically, never lost when it cannot be read or saved,
// and every notice about it kept until the player has seen it.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>

#include "RecordTestSupport.h"
#include "engine/storage/MemoryPreferenceStore.h"
#include "engine/storage/Preferences.h"
#include "engine/storage/RetryingPreferenceStore.h"
#include "engine/storage/SqlitePreferenceStore.h"
#include "game/record/Preference.h"
#include "support/TempFolder.h"

namespace {

using engine::MemoryPreferenceStore;
using engine::StoreFault;
using game::DataGame;
using game::Preference;
using game::RecordXml;

const std::string KEY(Preference::DATA);

class PreferenceTest : public record_test::LogCapture {
protected:
    /// Stores `record`'s document as if an earlier run had saved it.
    void Store(const DataGame& record) { Store(RecordXml::Write(record)); }
    void Store(const std::string& text) { ASSERT_TRUE(store.SetString(KEY, text)); }
    std::string Stored() const { return store.GetString(KEY).value_or("<nothing>"); }

    MemoryPreferenceStore store;
};

TEST_F(PreferenceTest, FirstStartWritesTheDefaultsAtOnce) {
    Preference p(store);
    EXPECT_TRUE(p.isLoaded());
    EXPECT_EQ(p.DataGame, DataGame{});
    EXPECT_EQ(Stored(), RecordXml::Write(DataGame{}));
    EXPECT_EQ(store.writeCount(), 1);
    EXPECT_FALSE(p.HasNotice());
    EXPECT_TRUE(errors.empty());
}

TEST_F(PreferenceTest, LoadsTheStoredRecordWithoutWriting) {
    DataGame saved;
    saved.PlayerProfile.Coin = 98'765;
    saved.PlayerProfile.TimeEnergy = -8'584'975'396'854'775'808;
    saved.ListStages[3].IsOpen = true;
    saved.QuestInfos.push_back({game::QuestType::PLAY_NORMAL, 10, 4, 10000});
    Store(saved);
    const int writes = store.writeCount();
    Preference p(store);
    EXPECT_EQ(p.DataGame, saved);
    EXPECT_EQ(store.writeCount(), writes) << "loading a good record writes nothing";
}

TEST_F(PreferenceTest, SavingTwiceWithoutChangesWritesTheSameDocument) {
    Preference first(store);
    first.DataGame.PlayerProfile.Gem = 42;
    first.DataGame.OfferInfos = std::vector<game::OfferInfo>{{game::OfferType::SHIP_PIECES, 10, 2, 50}};
    ASSERT_TRUE(first.SaveData());
    const std::string once = Stored();
    ASSERT_TRUE(first.SaveData());
    EXPECT_EQ(Stored(), once);

    Preference second(store);  // the next run
    EXPECT_EQ(second.DataGame.PlayerProfile.Gem, 42);
    ASSERT_TRUE(second.SaveData());
    EXPECT_EQ(Stored(), once);
}

TEST_F(PreferenceTest, ARecordOfFortyStagesLoadsAsFifty) {
    DataGame old;
    old.ListStages.resize(40);
    old.MaxStage = 40;
    for (auto& stage : old.ListStages) {
        stage.IsOpen = true;
        stage.CurrentMode = 1;
        for (auto& m : stage.MissionsStatus) m.IsComplete = true;
    }
    Store(old);
    Preference p(store);
    const auto& stages = p.DataGame.ListStages;
    ASSERT_EQ(stages.size(), 50u);
    EXPECT_EQ(p.DataGame.MaxStage, 50);
    for (size_t i = 0; i < 40; ++i) EXPECT_EQ(stages[i], old.ListStages[i]) << "stage " << i << " as loaded";
    for (size_t i = 40; i < 50; ++i) {
        EXPECT_EQ(stages[i].Id, static_cast<int32_t>(i));
        EXPECT_FALSE(stages[i].IsOpen) << "stage " << i;
        EXPECT_TRUE(std::none_of(stages[i].MissionsStatus.begin(), stages[i].MissionsStatus.end(),
                                 [](const auto& m) { return m.IsComplete; }));
    }
}

TEST_F(PreferenceTest, LongerArraysAndOtherOrdersAreKeptAsStored) {
    DataGame saved;
    saved.ListStages = DataGame::FreshStages(55);
    saved.PlayerProfile.NumBoosters = {1, 2, 3, 4, 5, 6, 7, 8};
    std::shuffle(saved.AchieveInfos.begin(), saved.AchieveInfos.end(), std::mt19937(7));
    saved.AchieveInfos[2].CurrentValue = 1234;
    Store(saved);
    Preference p(store);
    EXPECT_EQ(p.DataGame.ListStages.size(), 55u);
    EXPECT_EQ(p.DataGame.PlayerProfile.NumBoosters.size(), 8u);
    EXPECT_EQ(p.DataGame.AchieveInfos, saved.AchieveInfos) << "achievements keep their stored order";
    ASSERT_TRUE(p.SaveData());
    EXPECT_EQ(Stored(), RecordXml::Write(saved));
}

// An edited or damaged record with arrays shorter than the game indexes them is padded
// with fresh entries; what was stored is kept in place.
TEST_F(PreferenceTest, ShortArraysArePaddedSoTheGameNeverReadsPastTheirEnd) {
    DataGame saved;
    auto& p = saved.PlayerProfile;
    p.NumBoosters = {7, 8};
    p.ShipParts.resize(1);
    p.ShipParts[0].Level = 33;
    p.CardsInfo.resize(3);
    p.CardsInfo[1].IsUnlock = {true};
    p.ListDroneInfos.clear();
    p.VipRewardReceiver = {true};
    saved.ReceiveDailyCombo.clear();
    saved.ListStages[5].MissionsStatus.resize(4);
    saved.ListStages[5].MissionsStatus[3].IsComplete = true;
    saved.AchieveInfos.erase(saved.AchieveInfos.begin() + 2);  // COLLECT_STARS
    saved.AchieveInfos.erase(saved.AchieveInfos.begin());      // KILL_ENEMY
    saved.AchieveInfos[0].CurrentValue = 5;                    // DESTROY_BOSS, now first
    Store(saved);

    Preference pref(store);
    const DataGame& d = pref.DataGame;
    const DataGame fresh;
    EXPECT_EQ(d.PlayerProfile.NumBoosters, (std::vector<int32_t>{7, 8, 0, 0, 0, 0}));
    ASSERT_EQ(d.PlayerProfile.ShipParts.size(), 6u);
    EXPECT_EQ(d.PlayerProfile.ShipParts[0].Level, 33);
    for (size_t i = 1; i < 6; ++i) EXPECT_EQ(d.PlayerProfile.ShipParts[i], fresh.PlayerProfile.ShipParts[i]);
    ASSERT_EQ(d.PlayerProfile.CardsInfo.size(), 7u);
    EXPECT_EQ(d.PlayerProfile.CardsInfo[1].IsUnlock, (std::vector<bool>{true, false, false}));
    EXPECT_EQ(d.PlayerProfile.CardsInfo[6].Id, 6);
    EXPECT_EQ(d.PlayerProfile.ListDroneInfos, fresh.PlayerProfile.ListDroneInfos);
    EXPECT_EQ(d.PlayerProfile.VipRewardReceiver, (std::vector<bool>{true, false, false, false, false, false, false}));
    EXPECT_EQ(d.ReceiveDailyCombo, std::vector<bool>(3, false));
    ASSERT_EQ(d.ListStages[5].MissionsStatus.size(), 9u);
    EXPECT_TRUE(d.ListStages[5].MissionsStatus[3].IsComplete);
    EXPECT_EQ(d.ListStages[5].MissionsStatus[8], game::MissionStatus(8));
    ASSERT_EQ(d.AchieveInfos.size(), 8u);
    EXPECT_EQ(d.AchieveInfos[0].AchieveType, game::AchieveType::DESTROY_BOSS);
    EXPECT_EQ(d.AchieveInfos[0].CurrentValue, 5);
    EXPECT_EQ(d.AchieveInfos[6].AchieveType, game::AchieveType::KILL_ENEMY) << "missing kinds are added at the end";
    EXPECT_EQ(d.AchieveInfos[7].AchieveType, game::AchieveType::COLLECT_STARS);
}

TEST_F(PreferenceTest, ASaveTheStoreRefusesReportsFailureAndKeepsTheLastSave) {
    Preference p(store);
    const std::string before = Stored();
    p.DataGame.PlayerProfile.Coin = 1;
    store.SetFailWrites(true);
    EXPECT_FALSE(p.SaveData());
    EXPECT_EQ(Stored(), before);
    EXPECT_TRUE(ErrorMentions("Drelmoor"));
    store.SetFailWrites(false);
    EXPECT_TRUE(p.SaveData());
    EXPECT_EQ(Preference(store).DataGame.PlayerProfile.Coin, 1);
}

// ---------------------------------------------------------------------------------
// A stored text that cannot be read.

struct Unreadable {
    const char* name;
    std::string text;
};
void PrintTo(const Unreadable& u, std::ostream* os) { *os << u.name; }

class UnreadableRecord : public PreferenceTest, public ::testing::WithParamInterface<Unreadable> {};

TEST_P(UnreadableRecord, IsKeptAsideAndTheGameStartsFromDefaults) {
    const std::string& text = GetParam().text;
    Store(text);
    Preference p(store);
    EXPECT_TRUE(p.isLoaded());
    EXPECT_EQ(p.DataGame, DataGame{});
    EXPECT_EQ(p.keptKey(), "Drelmoor.unreadable.1");
    EXPECT_EQ(store.GetString("Drelmoor.unreadable.1"), text) << "kept exactly";
    EXPECT_EQ(Stored(), RecordXml::Write(DataGame{})) << "the defaults are stored so the next start reads cleanly";
    EXPECT_TRUE(ErrorMentions("Drelmoor"));

    EXPECT_TRUE(p.HasNotice());
    EXPECT_EQ(p.TakeNotice(), std::string(Preference::NOTICE_UNREADABLE));
    EXPECT_FALSE(p.HasNotice());
    EXPECT_EQ(p.TakeNotice(), std::nullopt) << "the player is told once";

    Preference next(store);  // the next start
    EXPECT_FALSE(next.HasNotice());
    EXPECT_EQ(store.Keys(), (std::vector<std::string>{"Drelmoor", "Drelmoor.unreadable.1"}));
}

INSTANTIATE_TEST_SUITE_P(
    Texts, UnreadableRecord,
    ::testing::Values(Unreadable{"Empty", ""}, Unreadable{"Garbage", "\x01\x02 not a record at all"},
                      Unreadable{"Truncated", RecordXml::Write(DataGame{}).substr(0, 5000)},
                      Unreadable{"OtherRoot", "<?xml version=\"1.0\"?><Profile><Coin>9</Coin></Profile>"},
                      Unreadable{"NotXml", "{\"Coin\": 500}"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PreferenceTest, ASecondUnreadableRecordIsKeptBesideTheFirst) {
    Store("first broken text");
    { Preference first(store); }
    Store("second broken text");
    Preference p(store);
    EXPECT_EQ(p.keptKey(), "Drelmoor.unreadable.2");
    EXPECT_EQ(store.GetString("Drelmoor.unreadable.1"), "first broken text");
    EXPECT_EQ(store.GetString("Drelmoor.unreadable.2"), "second broken text");
}

TEST_F(PreferenceTest, AnIntegerUnderTheKeyIsKeptAsText) {
    ASSERT_TRUE(store.SetInt(KEY, 5));
    Preference p(store);
    EXPECT_EQ(store.GetString("Drelmoor.unreadable.1"), "5");
    EXPECT_EQ(p.DataGame, DataGame{});
}

TEST_F(PreferenceTest, APartlyUnreadableRecordKeepsEverythingReadable) {
    DataGame saved;
    saved.PlayerProfile.Gem = 321;
    saved.ListStages[9].IsOpen = true;
    const std::string text = record_test::Replace(RecordXml::Write(saved), "<Coin>500</Coin>", "<Coin>lots</Coin>");
    Store(text);
    Preference p(store);
    EXPECT_EQ(p.DataGame.PlayerProfile.Gem, 321);
    EXPECT_TRUE(p.DataGame.ListStages[9].IsOpen);
    EXPECT_EQ(p.DataGame.PlayerProfile.Coin, 500);
    ASSERT_EQ(p.loadProblems().size(), 1u);
    EXPECT_EQ(p.loadProblems()[0].Field, "DataGame.PlayerProfile.Coin");
    EXPECT_TRUE(ErrorMentions("DataGame.PlayerProfile.Coin"));
    EXPECT_EQ(store.GetString("Drelmoor.unreadable.1"), text);
    EXPECT_EQ(p.TakeNotice(), std::string(Preference::NOTICE_PARTLY_UNREADABLE));
    EXPECT_EQ(Stored(), RecordXml::Write(p.DataGame));
}

TEST_F(PreferenceTest, TheRecordIsNotSavedOverAnUnreadableTextUntilThatTextIsKept) {
    Store("broken but precious");
    store.SetFailWrites(true);
    Preference p(store);
    EXPECT_TRUE(p.isLoaded());
    EXPECT_TRUE(p.keptKey().empty());
    EXPECT_FALSE(p.SaveData());
    EXPECT_EQ(Stored(), "broken but precious");

    store.SetFailWrites(false);
    p.DataGame.PlayerProfile.Coin = 7;
    EXPECT_TRUE(p.SaveData());
    EXPECT_EQ(p.keptKey(), "Drelmoor.unreadable.1");
    EXPECT_EQ(store.GetString("Drelmoor.unreadable.1"), "broken but precious");
    EXPECT_EQ(Preference(store).DataGame.PlayerProfile.Coin, 7);
}

// ---------------------------------------------------------------------------------
// Notices wait across runs until the player has seen them: a game closed inside the
// tutorial (which comes before any Main screen) still tells the player at the next one.

/// A real store file in a folder of the test's own, opened anew for each run.
class StoreFileTest : public record_test::LogCapture {
public:
    void SetUp() override {
        LogCapture::SetUp();
        dir = test_support::MakeTempDir("record");
    }
    void TearDown() override {
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
        LogCapture::TearDown();
    }
    std::string Path() const { return engine::Preferences::FilePath(dir.string()); }
    std::unique_ptr<engine::SqlitePreferenceStore> Open() {
        auto store = engine::SqlitePreferenceStore::Open(Path());
        EXPECT_NE(store, nullptr);
        return store;
    }
    /// Runs `sql` on the store file through a connection of its own, as another program.
    void Sql(const std::string& sql) {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(Path().c_str(), &db), SQLITE_OK);
        char* error = nullptr;
        EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error), SQLITE_OK) << (error ? error : "");
        sqlite3_free(error);
        sqlite3_close(db);
    }

    std::filesystem::path dir;
};

struct NoticeCause {
    const char* name;
    /// Leaves the store file in the state that causes the notice at the next start.
    std::function<void(StoreFileTest&)> cause;
    std::string_view notice;
};
void PrintTo(const NoticeCause& c, std::ostream* os) { *os << c.name; }

class NoticeAcrossRuns : public StoreFileTest, public ::testing::WithParamInterface<NoticeCause> {};

TEST_P(NoticeAcrossRuns, WaitsUntilItIsShownAndIsThenGone) {
    GetParam().cause(*this);
    {
        auto store = Open();
        Preference run(*store);  // played and closed before any Main screen took the notice
        ASSERT_TRUE(run.HasNotice());
    }
    {
        auto store = Open();
        Preference next(*store);
        ASSERT_TRUE(next.HasNotice()) << "the notice waited for the next run";
        const auto text = next.TakeNotice();
        ASSERT_TRUE(text);
        EXPECT_NE(text->find(GetParam().notice), std::string::npos) << *text;
        EXPECT_FALSE(next.HasNotice());
    }
    auto store = Open();
    Preference later(*store);
    EXPECT_FALSE(later.HasNotice()) << "once shown, never again";
    EXPECT_FALSE(store->HasKey(Preference::NOTICE_KEY));
}

INSTANTIATE_TEST_SUITE_P(
    Causes, NoticeAcrossRuns,
    ::testing::Values(NoticeCause{"UnreadableRecord",
                                  [](StoreFileTest& t) {
                                      ASSERT_TRUE(t.Open()->SetString(Preference::DATA, "<DataGame><Pla"));
                                  },
                                  Preference::NOTICE_UNREADABLE},
                      NoticeCause{"StoreFileThatIsNotAStore",
                                  [](StoreFileTest& t) {
                                      std::filesystem::create_directories(t.dir);
                                      std::ofstream(t.Path(), std::ios::binary) << std::string(8192, 'Z');
                                  },
                                  Preference::NOTICE_UNREADABLE},
                      NoticeCause{"RecordWithUnusableValues",
                                  [](StoreFileTest& t) {
                                      DataGame d;
                                      d.PlayerProfile.DefaultShip = 999;
                                      ASSERT_TRUE(t.Open()->SetString(Preference::DATA, RecordXml::Write(d)));
                                  },
                                  Preference::NOTICE_REPAIRED}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PreferenceTest, SeveralNoticesComeOneAtATimeAndTheRestWait) {
    DataGame saved;
    saved.PlayerProfile.DefaultShip = 999;
    Store(record_test::Replace(RecordXml::Write(saved), "<Coin>500</Coin>", "<Coin>lots</Coin>"));
    {
        Preference p(store);
        store.SetFailWrites(StoreFault::FULL);
        EXPECT_FALSE(p.SaveData());
        EXPECT_EQ(p.TakeNotice(), std::string(Preference::NOTICE_PARTLY_UNREADABLE));
        EXPECT_EQ(p.TakeNotice(), std::string(Preference::NOTICE_REPAIRED));
        EXPECT_EQ(p.TakeNotice(), std::string(Preference::CannotSaveNotice(StoreFault::FULL))) << "saving comes last";
        EXPECT_FALSE(p.HasNotice());
        store.SetFailWrites(StoreFault::NONE);
    }
    Store(record_test::Replace(RecordXml::Write(saved), "<Coin>500</Coin>", "<Coin>lots</Coin>"));
    {
        Preference p(store);
        EXPECT_EQ(p.TakeNotice(), std::string(Preference::NOTICE_PARTLY_UNREADABLE));
    }  // closed before the second was seen
    Preference next(store);
    EXPECT_EQ(next.TakeNotice(), std::string(Preference::NOTICE_REPAIRED));
    EXPECT_FALSE(next.HasNotice());
}

TEST_F(StoreFileTest, AStoreFileThatIsNotAStoreStartsANewGameAndSaysSo) {
    std::filesystem::create_directories(dir);
    std::ofstream(Path(), std::ios::binary) << std::string(8192, 'Z');
    auto store = Open();
    ASSERT_FALSE(store->setAsidePath().empty());
    Preference p(*store);
    EXPECT_EQ(p.DataGame, DataGame{});
    EXPECT_EQ(p.TakeNotice(), std::string(Preference::NOTICE_UNREADABLE));
    EXPECT_EQ(std::ifstream(store->setAsidePath(), std::ios::binary).get(), 'Z') << "the old file is kept";
}

// A record stored as another SQLite type by another program is read, or kept aside when
// it is no record — never taken for a first start and overwritten with the defaults.
struct ForeignValue {
    const char* name;
    std::string sql;
    /// The coins the game plays with.
    int32_t coins;
    /// The text kept aside; empty when the record read cleanly.
    std::string kept;
};
void PrintTo(const ForeignValue& f, std::ostream* os) { *os << f.name; }

class ForeignRecordValue : public StoreFileTest, public ::testing::WithParamInterface<ForeignValue> {};

TEST_P(ForeignRecordValue, IsReadOrKeptAsideNeverReplacedByDefaults) {
    DataGame played;
    played.PlayerProfile.Coin = 12'345;
    played.ListStages[4].IsOpen = true;
    { Open(); }  // the file and its table
    std::string sql = GetParam().sql;
    const std::string document = RecordXml::Write(played);
    if (const auto at = sql.find("DOCUMENT"); at != std::string::npos) {
        std::string quoted;
        for (const char c : document) quoted += c == '\'' ? std::string("''") : std::string(1, c);
        sql.replace(at, 8, quoted);
    }
    Sql(sql);

    auto store = Open();
    Preference p(*store);
    EXPECT_EQ(p.DataGame.PlayerProfile.Coin, GetParam().coins);
    if (GetParam().kept.empty()) {
        EXPECT_EQ(p.DataGame, played);
        EXPECT_FALSE(p.HasNotice());
        EXPECT_TRUE(p.keptKey().empty());
    } else {
        EXPECT_EQ(p.keptKey(), "Drelmoor.unreadable.1");
        EXPECT_EQ(store->GetString("Drelmoor.unreadable.1"), GetParam().kept);
        EXPECT_EQ(p.TakeNotice(), std::string(Preference::NOTICE_UNREADABLE));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Types, ForeignRecordValue,
    ::testing::Values(ForeignValue{"RecordAsBlob",
                                   "INSERT INTO preferences VALUES ('Drelmoor', CAST('DOCUMENT' AS BLOB))", 12'345, ""},
                      ForeignValue{"NumberAsReal", "INSERT INTO preferences VALUES ('Drelmoor', 12345.0)", 500,
                                   "12345.0"},
                      ForeignValue{"GarbageBlob", "INSERT INTO preferences VALUES ('Drelmoor', x'00ff10')", 500,
                                   std::string("\0\xff\x10", 3)}),
    [](const auto& info) { return std::string(info.param.name); });

// A save the store cannot keep changes nothing, tells the player why once, and is tried
// again at every save point; when one works the player hears that too.
class SaveFault : public PreferenceTest, public ::testing::WithParamInterface<StoreFault> {};

TEST_P(SaveFault, IsToldOnceAndEverySaveTriesAgain) {
    DataGame saved;
    saved.PlayerProfile.Coin = 4'321;
    Store(saved);
    Preference p(store);
    const std::string before = Stored();
    p.DataGame.PlayerProfile.Coin = 9'999;

    store.SetFailWrites(GetParam());
    EXPECT_FALSE(p.SaveData());
    EXPECT_EQ(p.saveFault(), GetParam());
    EXPECT_EQ(Stored(), before) << "the last saved record is kept";
    EXPECT_EQ(p.TakeNotice(), std::string(Preference::CannotSaveNotice(GetParam())));
    EXPECT_FALSE(p.SaveData());
    EXPECT_FALSE(p.HasNotice()) << "told once per cause, not at every save point";
    EXPECT_EQ(p.DataGame.PlayerProfile.Coin, 9'999) << "the game plays on with its progress";

    store.SetFailWrites(StoreFault::NONE);
    EXPECT_TRUE(p.SaveData());
    EXPECT_EQ(p.saveFault(), StoreFault::NONE);
    EXPECT_EQ(p.TakeNotice(), std::string(Preference::NOTICE_SAVING_AGAIN));
    EXPECT_EQ(Preference(store).DataGame.PlayerProfile.Coin, 9'999);
}

INSTANTIATE_TEST_SUITE_P(Faults, SaveFault,
                         ::testing::Values(StoreFault::FULL, StoreFault::READ_ONLY, StoreFault::DENIED,
                                           StoreFault::BUSY, StoreFault::FAILED),
                         [](const auto& info) {
                             switch (info.param) {
                                 case StoreFault::FULL:
                                     return "Full";
                                 case StoreFault::READ_ONLY:
                                     return "ReadOnly";
                                 case StoreFault::DENIED:
                                     return "Denied";
                                 case StoreFault::BUSY:
                                     return "Busy";
                                 default:
                                     return "Failed";
                             }
                         });

TEST_F(PreferenceTest, AFaultThatEndsBeforeThePlayerSawItIsNeverMentioned) {
    Preference p(store);
    store.SetFailWrites(StoreFault::FULL);
    EXPECT_FALSE(p.SaveData());
    store.SetFailWrites(StoreFault::NONE);
    EXPECT_TRUE(p.SaveData());
    EXPECT_FALSE(p.HasNotice());
}

TEST_F(PreferenceTest, ASaveKeptOnlyForThisRunIsNotASave) {
    // A store file that cannot be opened at all: the run's values live in memory.
    const auto dir = test_support::MakeTempDir("record");
    std::ofstream(dir / "blocked") << "a file where the data folder should be";
    engine::RetryingPreferenceStore memory(engine::Preferences::FilePath((dir / "blocked").string()),
                                           StoreFault::DENIED);
    Preference p(memory);
    EXPECT_FALSE(p.SaveData()) << "nothing is kept after this run";
    EXPECT_EQ(p.saveFault(), StoreFault::FAILED) << "the folder cannot be made where a file is";
    EXPECT_EQ(p.TakeNotice(), std::string(Preference::CannotSaveNotice(StoreFault::FAILED)));
    std::filesystem::remove_all(dir);
}

// ---------------------------------------------------------------------------------
// The process-wide instance.

TEST_F(PreferenceTest, TheInstanceLivesOnTheProcessWideStore) {
    auto owned = std::make_unique<MemoryPreferenceStore>();
    DataGame saved;
    saved.PlayerProfile.Coin = 4242;
    ASSERT_TRUE(owned->SetString(KEY, RecordXml::Write(saved)));
    MemoryPreferenceStore* raw = owned.get();
    engine::Preferences::SetStore(std::move(owned));
    Preference::DestroyInstance();

    Preference& p = Preference::Instance();
    EXPECT_EQ(&p, &Preference::Instance());
    EXPECT_EQ(p.DataGame.PlayerProfile.Coin, 4242);
    p.DataGame.PlayerProfile.Coin = 1;
    ASSERT_TRUE(p.SaveData());
    EXPECT_NE(raw->GetString(KEY)->find("<Coin>1</Coin>"), std::string::npos);

    Preference::DestroyInstance();
    engine::Preferences::SetStore(std::make_unique<MemoryPreferenceStore>());
}

}  // namespace

namespace {

// A store that asks the record to save while the record is still loading, as a service
// reacting to the first read might; the save must be dropped, not write defaults over
// the record being read.
class ReentrantStore final : public engine::PreferenceStore {
public:
    MemoryPreferenceStore inner;
    Preference* loading = nullptr;
    bool saveResult = true;

    std::optional<std::string> GetString(std::string_view key) const override {
        if (loading) const_cast<ReentrantStore*>(this)->saveResult = loading->SaveData();
        return inner.GetString(key);
    }
    std::optional<int64_t> GetInt(std::string_view key) const override { return inner.GetInt(key); }
    bool HasKey(std::string_view key) const override { return inner.HasKey(key); }
    std::vector<std::string> Keys() const override { return inner.Keys(); }
    bool SetString(std::string_view key, std::string_view value) override { return inner.SetString(key, value); }
    bool SetInt(std::string_view key, int64_t value) override { return inner.SetInt(key, value); }
    bool DeleteKey(std::string_view key) override { return inner.DeleteKey(key); }
};

TEST(PreferenceLoading, ASaveRequestedBeforeLoadingFinishedIsDropped) {
    ReentrantStore store;
    Preference p(store);
    DataGame saved;
    saved.PlayerProfile.Coin = 31337;
    const std::string text = RecordXml::Write(saved);
    ASSERT_TRUE(store.inner.SetString(KEY, text));  // another record arrived in the store
    const int writes = store.inner.writeCount();

    store.loading = &p;
    p.LoadData();  // asks for a save in the middle of reading
    store.loading = nullptr;

    EXPECT_FALSE(store.saveResult) << "refused while loading";
    EXPECT_EQ(store.inner.writeCount(), writes);
    EXPECT_EQ(store.inner.GetString(KEY), text) << "the record being read was not overwritten";
    EXPECT_EQ(p.DataGame.PlayerProfile.Coin, 31337);
    EXPECT_TRUE(p.SaveData()) << "accepted once loaded";
}

}  // namespace
