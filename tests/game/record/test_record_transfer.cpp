// Carrying the record: an import the store refuses part of the way leaves the store as
// it was; an accepted one leaves the replaced record aside and one notice; the account of
// a stored text says what can be read from it.
#include <gtest/gtest.h>

#include <map>

#include "RecordTestSupport.h"
#include "engine/storage/MemoryPreferenceStore.h"
#include "game/record/Preference.h"
#include "game/record/RecordTransfer.h"

namespace {

using game::DataGame;
using game::Preference;
using game::RecordTransfer;
using game::RecordXml;

/// A memory store whose write number `failing` (counted from 1) fails, as a device
/// filling up in the middle of an import would.
class FailsOnce final : public engine::PreferenceStore {
public:
    explicit FailsOnce(int failing) : _failing(failing) {}
    engine::MemoryPreferenceStore inner;

    std::optional<std::string> GetString(std::string_view key) const override { return inner.GetString(key); }
    std::optional<int64_t> GetInt(std::string_view key) const override { return inner.GetInt(key); }
    bool HasKey(std::string_view key) const override { return inner.HasKey(key); }
    std::vector<std::string> Keys() const override { return inner.Keys(); }
    bool SetString(std::string_view key, std::string_view value) override {
        return Next() && inner.SetString(key, value);
    }
    bool SetInt(std::string_view key, int64_t value) override { return Next() && inner.SetInt(key, value); }
    bool DeleteKey(std::string_view key) override { return Next() && inner.DeleteKey(key); }
    engine::StoreFault Fault() const override { return _fault; }

private:
    bool Next() {
        _fault = ++_writes == _failing ? engine::StoreFault::FULL : engine::StoreFault::NONE;
        return _fault == engine::StoreFault::NONE;
    }
    int _failing;
    int _writes = 0;
    engine::StoreFault _fault = engine::StoreFault::NONE;
};

std::map<std::string, std::string> Contents(const engine::PreferenceStore& store) {
    std::map<std::string, std::string> all;
    for (const std::string& key : store.Keys()) all[key] = store.GetString(key).value_or("");
    return all;
}

DataGame WithCoins(int32_t coins) {
    DataGame d;
    d.PlayerProfile.Coin = coins;
    return d;
}

TEST(RecordTransfer, AnImportTheStoreRefusesPartOfTheWayChangesNothing) {
    for (int failing : {1, 2}) {  // keeping the current record aside, then storing the import
        SCOPED_TRACE(failing);
        FailsOnce store(failing + 2);  // after the two writes that set the store up
        ASSERT_TRUE(store.SetString(Preference::DATA, RecordXml::Write(WithCoins(1))));
        ASSERT_TRUE(store.SetString("Country", "1"));
        const auto before = Contents(store);

        const auto result = RecordTransfer::Import(store, RecordXml::Write(WithCoins(2)));
        EXPECT_FALSE(result.Ok);
        EXPECT_NE(result.Error.find("no space left"), std::string::npos) << result.Error;
        EXPECT_NE(result.Error.find("nothing was changed"), std::string::npos) << result.Error;
        EXPECT_EQ(Contents(store), before);
    }
}

TEST(RecordTransfer, AnAcceptedImportLeavesTheReplacedRecordAsideAndOneNotice) {
    engine::MemoryPreferenceStore store;
    const std::string current = RecordXml::Write(WithCoins(1));
    ASSERT_TRUE(store.SetString(Preference::DATA, current));
    ASSERT_TRUE(store.SetString("Drelmoor.unreadable.1", "an older kept copy"));
    ASSERT_TRUE(Preference::AddStoredNotice(store, Preference::NOTICE_UNREADABLE));  // about the replaced record

    const std::string imported = RecordXml::Write(WithCoins(2));
    const auto result = RecordTransfer::Import(store, imported);
    ASSERT_TRUE(result.Ok) << result.Error;
    EXPECT_EQ(result.KeptKey, "Drelmoor.unreadable.2");
    EXPECT_EQ(store.GetString("Drelmoor.unreadable.1"), "an older kept copy");
    EXPECT_EQ(store.GetString("Drelmoor.unreadable.2"), current);
    EXPECT_EQ(store.GetString(Preference::DATA), imported);

    Preference next(store);
    EXPECT_EQ(next.DataGame.PlayerProfile.Coin, 2);
    EXPECT_EQ(next.TakeNotice(), std::string(Preference::NOTICE_IMPORTED));
    EXPECT_FALSE(next.HasNotice()) << "the notice about the replaced record is gone with it";
}

TEST(RecordTransfer, TheAccountOfAStoredTextSaysWhatCanBeReadFromIt) {
    DataGame d = WithCoins(12'345);
    d.PlayerProfile.Gem = 6;
    d.IsFirstTimeOpen = false;
    d.ListStages[1].IsOpen = true;
    d.ListStages[1].MissionsStatus[2].IsComplete = true;
    d.CurrentStage = 1;
    EXPECT_EQ(RecordTransfer::Describe(RecordXml::Write(d)),
              "coins 12345, gems 6, energy 20, stage 2 selected, 2 open, 1 stars");
    EXPECT_EQ(RecordTransfer::Describe(record_test::Replace(RecordXml::Write(d), "<Gem>6</Gem>", "<Gem>x</Gem>")),
              "coins 12345, gems 0, energy 20, stage 2 selected, 2 open, 1 stars; 1 value unreadable");
    EXPECT_EQ(RecordTransfer::Describe("12345.0").rfind("not a saved game (", 0), 0u);
}

}  // namespace
