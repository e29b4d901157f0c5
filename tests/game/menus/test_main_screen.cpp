// The Main screen's own rules: energy regained while away (whole intervals only, the
// remainder carried, never past the maximum, nothing for a clock set back), the top bar's
// countdown, the once-a-call stage unlock, the quests-tab dot, and the tabs switched by
// the tab bar and by swiping.
#include <chrono>

#include "engine/audio/NullAudioBackend.h"
#include "engine/input/Input.h"
#include "engine/storage/SqlitePreferenceStore.h"
#include "engine/ui/Text.h"
#include "game/app/GameController.h"
#include "game/dialogs/DialogBuyEnergy.h"
#include "game/dialogs/DialogManager.h"
#include "game/e2e/LaunchTestSupport.h"
#include "game/menus/GameState.h"
#include "game/menus/MainController.h"
#include "game/record/Preference.h"
#include "game/record/RecordTime.h"
#include "game/record/RecordXml.h"
#include "game/rules/DataManager.h"
#include "game/rules/EnergyClock.h"
#include "game/services/AnalyticsController.h"
#include "game/widgets/SwipeMenu.h"
#include "game/widgets/Tab.h"

namespace {

using Clock = engine::Clock;
const Clock::UniversalTime NOW{std::chrono::sys_days{std::chrono::year{2031} / 3 / 4} + std::chrono::hours{9}};

int64_t PackedAt(std::chrono::seconds fromNow) {
    return game::RecordTime::Pack(game::RecordTime::UniversalTicks(NOW + fromNow));
}

class EnergyClockTest : public ::testing::Test {
protected:
    void SetUp() override { Clock::PinNow(NOW); }
    void TearDown() override { Clock::Unpin(); }
};

}  // namespace

TEST_F(EnergyClockTest, GrantsWholeIntervalsAndCarriesTheRest) {
    using std::chrono::minutes;
    using std::chrono::seconds;
    struct Case {
        const char* what;
        int energy;
        int64_t timeEnergy;
        int energyAfter;
        int64_t timeAfter;
        const char* countdown;
    };
    const int max = 20;
    const Case cases[] = {
        {"just spent", 19, PackedAt(seconds{0}), 19, PackedAt(seconds{0}), "20:00"},
        {"a few seconds in", 19, PackedAt(seconds{-75}), 19, PackedAt(seconds{-75}), "18:45"},
        {"partly regenerated while closed", 3, PackedAt(minutes{-50}), 5, PackedAt(minutes{-10}), "10:00"},
        {"refilled to the maximum while away", 15, PackedAt(minutes{-24 * 60 - 7}), 20, PackedAt(minutes{-7}), "13:00"},
        {"years away", 0, PackedAt(minutes{-3 * 365 * 24 * 60}), 20, 0, nullptr},
        {"clock set back", 7, PackedAt(minutes{10}), 7, PackedAt(minutes{10}), "30:00"},
        {"never set: full, from now", 4, 0, 20, PackedAt(seconds{0}), "20:00"},
        {"a stored time that cannot be decoded: from now", 6, -12345, 6, PackedAt(seconds{0}), "20:00"},
        {"a negative count is not made worse", -3, PackedAt(minutes{-20}), 0, PackedAt(seconds{0}), "20:00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        game::Profile profile;
        profile.Energy = c.energy;
        profile.TimeEnergy = c.timeEnergy;
        const std::string countdown = game::EnergyClock::Check(profile, max);
        EXPECT_EQ(profile.Energy, c.energyAfter);
        EXPECT_GE(profile.Energy, 0);
        EXPECT_LE(profile.Energy, max);
        if (c.timeAfter != 0) {
            EXPECT_EQ(profile.TimeEnergy, c.timeAfter);
        }
        if (c.countdown) {
            EXPECT_EQ(countdown, c.countdown);
        }
    }
}

namespace {

// The Main screen of a returning player whose record the case writes.
class MainScreen : public ::testing::Test {
protected:
    MainScreen() : dir(launch_test::FreshDataDir("mainscreen")) { engine::NullAudioBackend::Install(); }
    void SetUp() override { Clock::PinNow(NOW); }
    void TearDown() override {
        launch.reset();
        Clock::Unpin();
    }
    void Boot(const game::DataGame& record) {
        auto store = engine::SqlitePreferenceStore::Open(engine::Preferences::FilePath(dir.string()));
        ASSERT_TRUE(store && store->SetString(game::Preference::DATA, game::RecordXml::Write(record)));
        store.reset();
        launch = std::make_unique<launch_test::Launch>(dir);
        ASSERT_TRUE(launch->UntilOpen("Main"));
    }
    static game::DataGame Returning() {
        game::DataGame record;
        record.IsFirstTimeOpen = false;
        return record;
    }
    game::MainController* main() const { return game::GameController::ScreenManager->MainController.get(); }
    game::DataGame& live() const { return game::DataManager::Instance().Record(); }

    std::filesystem::path dir;
    std::unique_ptr<launch_test::Launch> launch;
};

}  // namespace

TEST_F(MainScreen, EnergyComesBackOnTheScreenAndNeverShrinksARewardAboveTheMaximum) {
    game::DataGame record = Returning();
    record.PlayerProfile.Energy = 3;
    record.PlayerProfile.TimeEnergy = PackedAt(std::chrono::minutes{-50});
    Boot(record);
    launch->Frames(5);
    EXPECT_EQ(live().PlayerProfile.Energy, 5) << "two intervals passed while the game was closed";
    EXPECT_EQ(main()->TextEnergy->text, "5/20");
    EXPECT_EQ(main()->TextEnergyCountDown->text, "10:00");

    // A gift above the maximum stays; the countdown says the count is full.
    live().PlayerProfile.Energy = 27;
    launch->Seconds(2.0f);
    EXPECT_EQ(live().PlayerProfile.Energy, 27);
    EXPECT_EQ(main()->TextEnergy->text, "27/20");
    EXPECT_EQ(main()->TextEnergyCountDown->text, "FULL");
}

TEST_F(MainScreen, OneStageOpensPerCheckWhenTheOneBeforeIsWonAndTheStarsSuffice) {
    game::DataGame record = Returning();
    for (int i = 0; i <= 4; ++i) record.ListStages[static_cast<size_t>(i)].IsOpen = true;
    record.ListStages[4].MissionsStatus[0].IsComplete = true;
    Boot(record);
    EXPECT_TRUE(live().ListStages[5].IsOpen) << "opened when the screen was created";
    EXPECT_FALSE(live().ListStages[6].IsOpen) << "one stage per check";
    main()->CheckStageAvailable();
    EXPECT_FALSE(live().ListStages[6].IsOpen) << "stage 5 is not won yet";

    // Stage 10 needs 30 stars: a win of stage 9 is not enough without them.
    for (int i = 0; i <= 9; ++i) live().ListStages[static_cast<size_t>(i)].IsOpen = true;
    live().ListStages[9].MissionsStatus[0].IsComplete = true;
    main()->CheckStageAvailable();
    EXPECT_FALSE(live().ListStages[10].IsOpen);
    for (int i = 0; i <= 9; ++i)
        for (int m = 0; m < 3; ++m) live().ListStages[static_cast<size_t>(i)].MissionsStatus[m].IsComplete = true;
    main()->CheckStageAvailable();
    EXPECT_TRUE(live().ListStages[10].IsOpen) << "30 stars reached";
}

TEST_F(MainScreen, TheQuestsDotLightsForAClaimableQuestComboOrAchievement) {
    Boot(Returning());
    game::MainController* m = main();
    for (game::QuestInfo& q : live().QuestInfos) q.Status = 0;
    for (game::AchieveInfo& a : live().AchieveInfos) a.Status = 0;
    live().ReceiveDailyCombo.assign(live().ReceiveDailyCombo.size(), false);
    m->CheckAchievementAndQuest();
    EXPECT_FALSE(m->DotAchievement->activeSelf());

    ASSERT_GE(live().QuestInfos.size(), 5u);
    for (size_t i = 0; i < 6 && i < live().QuestInfos.size(); ++i) live().QuestInfos[i].Status = 2;
    m->CheckAchievementAndQuest();
    EXPECT_TRUE(m->IsDailyQuestWarning) << "claimed quests reached a combo not yet received";
    EXPECT_TRUE(m->DotAchievement->activeSelf());

    live().ReceiveDailyCombo.assign(live().ReceiveDailyCombo.size(), true);
    for (game::QuestInfo& q : live().QuestInfos) q.Status = 0;
    live().AchieveInfos[0].Status = 1;
    m->CheckAchievementAndQuest();
    EXPECT_FALSE(m->IsDailyQuestWarning);
    EXPECT_TRUE(m->IsAchievementWarning);
    EXPECT_TRUE(m->DotAchievement->activeSelf());
}

TEST_F(MainScreen, TabsSwitchByTheBarAndBySwipingWithinTheirEnds) {
    Boot(Returning());
    game::Tab* tabs = main()->TabOption.get();
    game::SwipeMenu* swipe = main()->SwipeMenu_.get();
    ASSERT_TRUE(tabs && swipe);
    EXPECT_EQ(tabs->Value, game::MainController::TAB_HOME) << "the Main screen starts on home";

    // A swipe across the pages: screen pixels, origin bottom-left, a frame per step.
    auto swipeBy = [&](float dx) {
        const engine::Vector2 from{360.0f - dx / 2, 640.0f}, to{360.0f + dx / 2, 640.0f};
        launch->Input([from] { engine::Input::PointerDown(0, from); });
        launch->Frame();
        for (int i = 1; i <= 6; ++i) {
            const engine::Vector2 p = from + (to - from) * (static_cast<float>(i) / 6.0f);
            launch->Input([p] { engine::Input::PointerMove(0, p); });
            launch->Frame();
        }
        launch->Input([to] { engine::Input::PointerUp(0, to); });
        launch->Frame();
        launch->Seconds(1.0f);
    };
    swipeBy(-40.0f);
    EXPECT_EQ(tabs->Value, game::MainController::TAB_HOME) << "a short swipe snaps back";
    swipeBy(-300.0f);
    EXPECT_EQ(tabs->Value, game::MainController::TAB_QUESTS) << "the finger moving left: the next tab";
    swipeBy(-300.0f);
    swipeBy(-300.0f);
    EXPECT_EQ(tabs->Value, game::MainController::TAB_SHOP) << "not past the last tab";
    EXPECT_NEAR(main()->SwipeMenu_->m_ContentPanel->anchoredPosition.x, -720.0f * 2, 1.0f) << "the shop page shows";
    for (int i = 0; i < 5; ++i) swipeBy(300.0f);
    EXPECT_EQ(tabs->Value, game::MainController::TAB_CARDS) << "not before the first tab";

    // The bar: a tab button focuses its tab; -1 resets the buttons and changes nothing else.
    ASSERT_TRUE(launch->Click("Main/TabMenu/TabBar/TabHome"));
    launch->Seconds(1.0f);
    EXPECT_EQ(tabs->Value, game::MainController::TAB_HOME);
    EXPECT_NEAR(swipe->m_ContentPanel->anchoredPosition.x, 0.0f, 1.0f);
    tabs->SetFocus(-1);
    EXPECT_EQ(tabs->Value, game::MainController::TAB_HOME);
    EXPECT_EQ(swipe->MinTabIndex, game::MainController::TAB_HOME);
}

TEST_F(MainScreen, BackStepsFromTheStartPanelToTheMapToHomeThenToTheHomeTab) {
    Boot(Returning());
    auto back = [&] {
        launch->Input([] { engine::Input::KeyDown(engine::Key::Escape); });
        launch->Frame();
        launch->Seconds(0.5f);
    };
    ASSERT_TRUE(launch->WaitFor(launch_test::Launch::HOME_PLAY));
    ASSERT_TRUE(launch->Click(launch_test::Launch::HOME_PLAY));
    ASSERT_TRUE(launch->WaitFor("Main/SelectStage/ButtonContinue"));
    ASSERT_TRUE(launch->Click("Main/SelectStage/ButtonContinue"));
    ASSERT_TRUE(launch->WaitFor("Main/StartGame/ButtonPlay"));

    back();
    EXPECT_TRUE(launch->CanClick("Main/SelectStage/ButtonContinue")) << "the start panel gave way to the map";
    EXPECT_FALSE(launch->CanClick("Main/StartGame/ButtonPlay"));
    back();
    EXPECT_TRUE(launch->CanClick(launch_test::Launch::HOME_PLAY)) << "the map gave way to home";
    main()->FocusTab(game::MainController::TAB_SHOP);
    launch->Seconds(0.5f);
    back();
    EXPECT_EQ(main()->TabOption->Value, game::MainController::TAB_HOME) << "another tab gives way to home";
    back();
    EXPECT_EQ(launch->screen(), "Main") << "on home, Back does nothing";
}

TEST_F(MainScreen, PlayWithNoEnergyOpensTheRefillDialogAndSpendsNothing) {
    game::DataGame record = Returning();
    record.PlayerProfile.Energy = 0;
    record.PlayerProfile.TimeEnergy = PackedAt(std::chrono::seconds{0});
    record.PlayerProfile.NumBoosters[0] = 1;
    Boot(record);
    game::AnalyticsController::Instance().Clear();
    ASSERT_TRUE(launch->WaitFor(launch_test::Launch::HOME_PLAY));
    ASSERT_TRUE(launch->Click(launch_test::Launch::HOME_PLAY));
    ASSERT_TRUE(launch->WaitFor("Main/SelectStage/ButtonContinue"));
    ASSERT_TRUE(launch->Click("Main/SelectStage/ButtonContinue"));
    ASSERT_TRUE(launch->WaitFor("Main/StartGame/Panel/Booster1"));
    launch->Seconds(0.5f);
    ASSERT_TRUE(launch->Click("Main/StartGame/Panel/Booster1"));
    ASSERT_TRUE(launch->Click("Main/StartGame/ButtonPlay"));
    launch->Seconds(0.5f);
    game::Popup* refill = game::GameController::DialogManager->DialogBuyEnergy();
    ASSERT_NE(refill, nullptr);
    EXPECT_TRUE(refill->IsOpen()) << "the refill dialog is shown";
    EXPECT_EQ(launch->screen(), "Main");
    EXPECT_FALSE(game::ScreenManager::IsLoadScreen);
    EXPECT_EQ(live().PlayerProfile.Energy, 0);
    EXPECT_EQ(live().PlayerProfile.NumBoosters[0], 1) << "the chosen booster is kept";
    EXPECT_EQ(game::AnalyticsController::Instance().Count(game::GameState::EVENT_USE_UP_ENERGY), 1);
}
