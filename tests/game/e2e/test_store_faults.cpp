// The real screens over a store that cannot be written, or a record that could not be
// read: the game runs on, the Main screen tells the player in the game's own notice why
// progress is not saved, the next save point after the cause is gone saves again (and
// says so), and the next launch finds the player's record intact. A notice about a
// record that could not be read reaches the player even when the game is closed inside
// the tutorial, before any Main screen; several notices come one after another; and a
// record holding values no sound game holds is repaired before its first match.
#include <sys/stat.h>

#include <climits>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "LaunchTestSupport.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/storage/Preferences.h"
#include "engine/storage/SqlitePreferenceStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/app/GameController.h"
#include "game/combat/player/MainFighter.h"
#include "game/combat/player/Player.h"
#include "game/dialogs/DialogManager.h"
#include "game/dialogs/DialogNoti.h"
#include "game/menus/Home.h"
#include "game/menus/MainController.h"
#include "game/record/Preference.h"
#include "game/record/RecordXml.h"
#include "game/rules/DataManager.h"
#include "support/FaultyStore.h"
#include "support/PermissionsBind.h"

namespace {

namespace fs = std::filesystem;
using engine::StoreFault;
using launch_test::Launch;

/// Stores `text` as the saved record of data folder `dir`, as an earlier run would have.
void StoreRecordIn(const fs::path& dir, const std::string& text) {
    auto store = engine::SqlitePreferenceStore::Open(engine::Preferences::FilePath(dir.string()));
    ASSERT_TRUE(store && store->SetString(game::Preference::DATA, text));
}

class StoreLaunches : public ::testing::Test {
protected:
    StoreLaunches() : dir(launch_test::FreshDataDir(Name())) { engine::NullAudioBackend::Install(); }
    ~StoreLaunches() override {
        std::error_code ec;
        fs::permissions(dir, fs::perms::owner_all, fs::perm_options::add, ec);
    }
    static std::string Name() { return ::testing::UnitTest::GetInstance()->current_test_info()->name(); }
    std::string StorePath() const { return engine::Preferences::FilePath(dir.string()); }
    std::string StoredText() {
        auto store = engine::SqlitePreferenceStore::Open(StorePath());
        EXPECT_NE(store, nullptr);
        auto text = store ? store->GetString(game::Preference::DATA) : std::nullopt;
        return text.value_or("<none>");
    }
    static game::DialogNoti* Notice() {
        return game::GameController::DialogManager ? game::GameController::DialogManager->DialogNoti() : nullptr;
    }
    static bool NoticeShows(std::string_view text) {
        game::DialogNoti* notice = Notice();
        return notice && notice->gameObject()->activeSelf() && notice->TextContent->text == text;
    }
    static void OpenMain(Launch& launch) {
        game::GameController::ScreenManager->OpenStage(game::GAME_SCENE::MAIN);
        ASSERT_TRUE(launch.UntilOpen("Main"));
    }
    void ExpectNothingSetAside() {
        for (const auto& entry : fs::directory_iterator(dir))
            EXPECT_EQ(entry.path().filename().string().find(".bad."), std::string::npos) << entry.path();
    }

    fs::path dir;
};

/// A returning player, to be recognised after every launch.
game::DataGame Player() {
    game::DataGame d;
    d.IsFirstTimeOpen = false;
    d.TutorialInfo.FirstUpgrade = false;
    d.PlayerProfile.Coin = 12'345;
    d.ListStages[1].IsOpen = true;
    return d;
}

struct Unwritable {
    const char* name;
    bool permissions;
    /// The store can still be read, so the player's record is played.
    bool recordRead;
    StoreFault fault;
    void (*block)(const fs::path& dir);
    void (*unblock)(const fs::path& dir);
};
void PrintTo(const Unwritable& u, std::ostream* os) { *os << u.name; }

class UnwritableStore : public StoreLaunches, public ::testing::WithParamInterface<Unwritable> {};

TEST_P(UnwritableStore, ThePlayerIsToldSavingResumesAndTheRecordIsIntact) {
    const Unwritable& c = GetParam();
    std::unique_ptr<test_support::PermissionsBind> permissions;
    if (c.permissions) {
        permissions = std::make_unique<test_support::PermissionsBind>();
        if (!permissions->binds()) GTEST_SKIP() << test_support::PermissionsBind::WHY_NOT;
    }
    const std::string saved = game::RecordXml::Write(Player());
    StoreRecordIn(dir, saved);
    if (c.block) c.block(dir);

    test_support::FaultyStore* faulty = nullptr;
    {
        Launch launch(dir);
        if (!c.block) {  // a full device: the real store behind a decorator that refuses writes as one would
            auto store = std::make_unique<test_support::FaultyStore>(engine::SqlitePreferenceStore::Open(StorePath()));
            faulty = store.get();
            faulty->SetFault(c.fault);
            engine::Preferences::SetStore(std::move(store));
        }
        if (c.recordRead) {
            ASSERT_TRUE(launch.UntilOpen("Main"));
            EXPECT_EQ(game::DataManager::Instance().Record().PlayerProfile.Coin, 12'345) << "the player's record";
        } else {
            // Nothing could be read: a new game, whose first screen is the tutorial.
            ASSERT_TRUE(launch.UntilOpen("Play"));
            OpenMain(launch);
        }
        EXPECT_TRUE(NoticeShows(game::Preference::CannotSaveNotice(c.fault)))
            << (Notice() ? Notice()->TextContent->text : "no notice dialog");
        Notice()->Hide();

        game::DataManager::Instance().Record().PlayerProfile.Gem = 5;
        if (faulty) faulty->SetFault(StoreFault::NONE);
        if (c.unblock) c.unblock(dir);
        OpenMain(launch);  // the next save point
        if (c.recordRead) {
            EXPECT_TRUE(NoticeShows(game::Preference::NOTICE_SAVING_AGAIN));
        } else {
            // A store this run never read is never written, even once it could be.
            EXPECT_FALSE(Notice()->gameObject()->activeSelf()) << "told once; nothing new to tell";
        }
    }

    ExpectNothingSetAside();
    const auto read = game::RecordXml::Read(StoredText());
    ASSERT_TRUE(read.Record);
    EXPECT_EQ(read.Record->PlayerProfile.Coin, 12'345);
    if (c.recordRead)
        EXPECT_EQ(read.Record->PlayerProfile.Gem, 5) << "saved once it could be";
    else
        EXPECT_EQ(StoredText(), saved) << "left exactly as it was";

    Launch next(dir);
    ASSERT_TRUE(next.UntilOpen("Main")) << "the next launch finds the player";
    EXPECT_EQ(game::DataManager::Instance().Record().PlayerProfile.Coin, 12'345);
}

void Mode(const fs::path& path, mode_t mode) { ASSERT_EQ(chmod(path.c_str(), mode), 0) << path; }

INSTANTIATE_TEST_SUITE_P(
    Ways, UnwritableStore,
    ::testing::Values(Unwritable{"ReadOnlyStoreFile", true, true, StoreFault::READ_ONLY,
                                 [](const fs::path& d) { Mode(engine::Preferences::FilePath(d.string()), 0444); },
                                 [](const fs::path& d) { Mode(engine::Preferences::FilePath(d.string()), 0644); }},
                      Unwritable{"DataFolderWithNoAccess", true, false, StoreFault::DENIED,
                                 [](const fs::path& d) { Mode(d, 0); }, [](const fs::path& d) { Mode(d, 0755); }},
                      Unwritable{"FullDevice", false, true, StoreFault::FULL, nullptr, nullptr}),
    [](const auto& info) { return std::string(info.param.name); });

// Closed inside the tutorial, before any Main screen: the notice waits in the store.
struct Unreadable {
    const char* name;
    void (*make)(const fs::path& dir);
};
void PrintTo(const Unreadable& u, std::ostream* os) { *os << u.name; }

class UnreadableAtLaunch : public StoreLaunches, public ::testing::WithParamInterface<Unreadable> {};

TEST_P(UnreadableAtLaunch, IsNoticedOnTheFirstMainScreenEvenAfterAClosedTutorial) {
    GetParam().make(dir);
    {
        Launch first(dir);
        ASSERT_TRUE(first.UntilOpen("Play")) << "a new game starts with the tutorial";
        first.Frames(60);
    }  // closed inside the tutorial
    Launch second(dir);
    ASSERT_TRUE(second.UntilOpen("Play"));
    EXPECT_FALSE(Notice()->gameObject()->activeSelf());
    OpenMain(second);
    EXPECT_TRUE(NoticeShows(game::Preference::NOTICE_UNREADABLE))
        << (Notice() ? Notice()->TextContent->text : "no notice dialog");
    Notice()->Hide();
    OpenMain(second);
    EXPECT_FALSE(Notice()->gameObject()->activeSelf()) << "shown once";
}

INSTANTIATE_TEST_SUITE_P(
    Causes, UnreadableAtLaunch,
    ::testing::Values(Unreadable{"RecordThatIsNotARecord",
                                 [](const fs::path& d) { StoreRecordIn(d, "<DataGame><PlayerProf"); }},
                      Unreadable{"StoreFileThatIsNotAStore",
                                 [](const fs::path& d) {
                                     std::ofstream(engine::Preferences::FilePath(d.string()), std::ios::binary)
                                         << std::string(8192, 'Z');
                                 }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(StoreLaunches, SeveralNoticesAreShownOneAfterAnotherEachInFull) {
    game::DataGame d = Player();
    d.PlayerProfile.DefaultShip = 999;
    std::string text = game::RecordXml::Write(d);
    text.replace(text.find("<Gem>0</Gem>"), 12, "<Gem>many</Gem>");
    StoreRecordIn(dir, text);
    Launch launch(dir);
    ASSERT_TRUE(launch.UntilOpen("Main"));
    EXPECT_TRUE(NoticeShows(game::Preference::NOTICE_PARTLY_UNREADABLE));
    launch.Frames(30);  // the notice has opened
    launch.Tap(dynamic_cast<engine::RectTransform*>(Notice()->ButtonOk->transform()));
    launch.Frames(30);
    EXPECT_TRUE(NoticeShows(game::Preference::NOTICE_REPAIRED)) << "OK brings the next one";
    EXPECT_EQ(game::DataManager::Instance().Record().PlayerProfile.DefaultShip, 0);
}

// Values no sound game holds — a ship that does not exist, a level and a purse at the
// largest number — are repaired before the first match: it starts with the player's ship,
// whose hit points are those of its highest level, and the purse stays at its top.
TEST_F(StoreLaunches, ARecordWithUnusableValuesPlaysAMatchWithAShip) {
    game::DataGame d = Player();
    d.PlayerProfile.DefaultShip = 999;
    d.PlayerProfile.ShipParts[0].Level = INT_MAX;
    d.PlayerProfile.Coin = INT_MAX;
    StoreRecordIn(dir, game::RecordXml::Write(d));
    Launch launch(dir);
    ASSERT_TRUE(launch.UntilOpen("Main"));
    const game::Profile& profile = game::DataManager::Instance().Record().PlayerProfile;
    EXPECT_EQ(profile.DefaultShip, 0);
    EXPECT_EQ(profile.ShipParts[0].Level, 40);
    EXPECT_EQ(profile.Coin, INT_MAX);
    Notice()->Hide();

    ASSERT_TRUE(launch.PlayFromHome());
    ASSERT_TRUE(launch.UntilOpen("Play"));
    launch.Frames(120);
    game::Player* player = game::Player::Instance.get();
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(player->CurrentShip, 0);
    ASSERT_NE(player->MainFighter.get(), nullptr) << "the match has a ship";
}

}  // namespace
