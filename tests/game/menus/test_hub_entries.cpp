// The Main screen's ways into the hub's dialogs, in the real program driven by name: the
// top bar's settings and energy buttons, the home panel's VIP and daily bonus buttons —
// and the daily bonus opened and closed without a pick stays used up across a restart,
// with its home button hidden, until the next day's reset.
#include <chrono>

#include "engine/audio/NullAudioBackend.h"
#include "engine/device/Clock.h"
#include "engine/storage/SqlitePreferenceStore.h"
#include "game/app/GameController.h"
#include "game/e2e/LaunchTestSupport.h"
#include "game/record/Preference.h"
#include "game/record/RecordXml.h"
#include "game/rules/DataManager.h"

namespace {

using Clock = engine::Clock;
const Clock::UniversalTime NOW{std::chrono::sys_days{std::chrono::year{2031} / 5 / 6} + std::chrono::hours{10}};

constexpr const char* HOME = "Main/TabMenu/Pages/Content/PageHome/Home/";

class HubEntries : public ::testing::Test {
protected:
    HubEntries() : dir(launch_test::FreshDataDir("hubentries")) { engine::NullAudioBackend::Install(); }
    void SetUp() override { Clock::PinNow(now); }
    void TearDown() override {
        launch.reset();
        Clock::Unpin();
    }
    void Boot(const game::DataGame* record) {
        if (record) {
            auto store = engine::SqlitePreferenceStore::Open(engine::Preferences::FilePath(dir.string()));
            ASSERT_TRUE(store && store->SetString(game::Preference::DATA, game::RecordXml::Write(*record)));
        }
        launch.reset();
        Clock::PinNow(now);  // a launch that ends unpins the clock
        launch = std::make_unique<launch_test::Launch>(dir);
        ASSERT_TRUE(launch->UntilOpen("Main"));
    }
    static std::string Path(const char* home, const char* button) { return std::string(home) + button; }

    std::filesystem::path dir;
    std::unique_ptr<launch_test::Launch> launch;
    Clock::UniversalTime now = NOW;
};

}  // namespace

TEST_F(HubEntries, TheTopBarAndTheHomePanelOpenTheirDialogs) {
    game::DataGame record;
    record.IsFirstTimeOpen = false;
    Boot(&record);
    struct Case {
        std::string button;
        const char* opens;  // the dialog's close button, which must come up
    };
    const Case cases[] = {
        {"Main/TopBar/ButtonSetting", "DialogManager/DialogSetting/Panel/Close"},
        {"Main/TopBar/Energy/ButtonAddEnergy", "DialogManager/DialogBuyEnergy/Panel/Close"},
        {Path(HOME, "ButtonVip"), "DialogManager/DialogVip/Panel/Close"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        ASSERT_TRUE(launch->WaitFor(c.button));
        ASSERT_TRUE(launch->Click(c.button));
        ASSERT_TRUE(launch->WaitFor(c.opens, 120));
        launch->Seconds(0.3f);  // the panel has popped to its size, as a player sees it
        ASSERT_TRUE(launch->Click(c.opens));
        launch->Frames(5);
        EXPECT_FALSE(launch->CanClick(c.opens)) << "closed again";
    }
}

TEST_F(HubEntries, ADailyBonusClosedUnpickedStaysUsedUpAfterARestart) {
    game::DataGame record;
    record.IsFirstTimeOpen = false;
    Boot(&record);  // the first start of the day: the roll-over leaves a daily bonus waiting
    const std::string daily = Path(HOME, "ButtonDailyBonus");
    ASSERT_TRUE(launch->WaitFor(daily));
    const game::Profile before = game::DataManager::Instance().Record().PlayerProfile;
    ASSERT_TRUE(launch->Click(daily));
    ASSERT_TRUE(launch->WaitFor("DialogManager/DialogDailyBonus/Panel/Cards/Card1", 120));
    launch->Seconds(0.3f);
    EXPECT_FALSE(launch->CanClick(daily)) << "the home button hides";
    ASSERT_TRUE(launch->Click("DialogManager/DialogDailyBonus/Panel/Close"));
    launch->Frames(2);

    Boot(nullptr);  // the same day, the game started again
    launch->Frames(30);
    EXPECT_FALSE(launch->CanClick(daily)) << "no second pick today";
    const game::DataGame& after = game::DataManager::Instance().Record();
    EXPECT_FALSE(after.IsDailyBonus);
    EXPECT_EQ(after.PlayerProfile.Coin, before.Coin);
    EXPECT_EQ(after.PlayerProfile.Gem, before.Gem);
    EXPECT_EQ(after.PlayerProfile.NumBoosters, before.NumBoosters);

    now = NOW + std::chrono::hours{24};  // the next day
    Boot(nullptr);
    EXPECT_TRUE(launch->WaitFor(daily)) << "the next reset brings it back";
}
