// The screen switcher: OpenStage behind the loading overlay, in its documented order
// (overlay and time scale at once, the outgoing screen closed at the end of the frame,
// the new screen loaded, a 1 s wait, overlay hidden, callback, then the new screen
// opened), a request that abandons the one in progress, and OpenStage(LOAD), which
// keeps the current stage.
#include <string>
#include <vector>

#include "BootTestSupport.h"
#include "engine/core/ComponentType.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "game/app/ScreenManager.h"
#include "game/dialogs/DialogLoad.h"
#include "game/dialogs/DialogManager.h"
#include "game/match/PlayController.h"
#include "game/menus/MainController.h"

namespace {

// What happened, in order, across the screens of a test.
std::vector<std::string> g_events;

class SpyMain : public game::MainController {
public:
    void OnStageOpen() override { g_events.push_back("open Main"); }
    void OnStageClose() override { g_events.push_back("close Main"); }
};
class SpyPlay : public game::PlayController {
public:
    void OnStageOpen() override { g_events.push_back("open Play"); }
    void OnStageClose() override { g_events.push_back("close Play"); }
};

QV_COMPONENT(SpyMain, game::MainController) {}
QV_COMPONENT(SpyPlay, game::PlayController) {}

class ScreenSwitch : public boot_test::RootFixture {
protected:
    void SetUp() override {
        g_events.clear();
        auto& screens = engine().screens();
        screens.Register("VN", {});
        screens.Register("Splash", {});
        screens.Register("Load", [] { engine::GameObject::Create("LoadScreen"); });
        screens.Register("Main", [] { engine::GameObject::Create("MainScreen")->AddComponent<SpyMain>(); });
        screens.Register("Play", [] { engine::GameObject::Create("PlayScreen")->AddComponent<SpyPlay>(); });
        RootFixture::SetUp();
        switcher = game::GameController::ScreenManager.get();
        ASSERT_NE(switcher, nullptr);
        overlay = game::GameController::DialogManager->DialogLoad();
        ASSERT_NE(overlay, nullptr);
    }
    bool OverlayUp() const { return overlay->gameObject()->activeSelf(); }
    /// Runs a switch to its end (the overlay down and the switch flag cleared).
    void FinishSwitch() {
        ASSERT_TRUE(FramesUntil([] { return !game::ScreenManager::IsLoadScreen; }, 240));
    }

    game::ScreenManager* switcher = nullptr;
    game::DialogLoad* overlay = nullptr;
};

TEST_F(ScreenSwitch, RunsItsStepsInOrderBehindTheOverlay) {
    switcher->OpenStage(game::GAME_SCENE::MAIN);
    FinishSwitch();
    ASSERT_EQ(g_events, (std::vector<std::string>{"open Main"}));
    g_events.clear();
    engine::Time::timeScale = 0.0f;  // a frozen match asks to leave

    bool calledBack = false;
    switcher->OpenStage(game::GAME_SCENE::PLAY, [&] {
        // The callback runs once the new screen is up, before it is told that it opens.
        calledBack = true;
        g_events.push_back("callback");
        EXPECT_FALSE(OverlayUp());
        EXPECT_EQ(engine().screens().activeName(), "Play");
    });
    // At once: overlay, full speed, switch flag; nothing closed yet.
    EXPECT_TRUE(OverlayUp());
    EXPECT_EQ(engine::Time::timeScale, 1.0f);
    EXPECT_TRUE(game::ScreenManager::IsLoadScreen);
    EXPECT_TRUE(g_events.empty());

    Frame();  // the end of this frame closes Main and asks for Play
    EXPECT_EQ(g_events, (std::vector<std::string>{"close Main"}));
    EXPECT_EQ(switcher->GameScene, game::GAME_SCENE::PLAY);
    EXPECT_EQ(switcher->Back, game::GAME_SCENE::MAIN);

    ASSERT_TRUE(FramesUntil([&] { return engine().screens().activeName() == "Play"; }, 10));
    Frame();
    ASSERT_NE(switcher->PlayController.get(), nullptr);
    EXPECT_EQ(switcher->CurrentStage.get(), switcher->PlayController.get());
    // Loaded, but the overlay stays up for the wait of 1 s.
    Seconds(game::ScreenManager::WAIT_AFTER_LOAD - 0.1f);
    EXPECT_TRUE(OverlayUp());
    EXPECT_FALSE(calledBack);
    EXPECT_TRUE(game::ScreenManager::IsLoadScreen);

    FinishSwitch();
    EXPECT_FALSE(OverlayUp());
    EXPECT_EQ(g_events, (std::vector<std::string>{"close Main", "callback", "open Play"}));
}

TEST_F(ScreenSwitch, ANewRequestAbandonsTheOneInProgress) {
    bool firstCallback = false;
    switcher->OpenStage(game::GAME_SCENE::MAIN, [&] { firstCallback = true; });
    Frames(3);  // Main is asked for and comes up
    switcher->OpenStage(game::GAME_SCENE::PLAY);
    FinishSwitch();
    Frames(90);

    EXPECT_FALSE(firstCallback);
    EXPECT_EQ(engine().screens().activeName(), "Play");
    EXPECT_EQ(switcher->GameScene, game::GAME_SCENE::PLAY);
    // Main came up but was never opened; it is closed for Play, and only Play opens.
    EXPECT_EQ(g_events, (std::vector<std::string>{"close Main", "open Play"}));
    EXPECT_FALSE(OverlayUp());
}

TEST_F(ScreenSwitch, ACallbackThatAsksForAnotherScreenLetsThatOneOpen) {
    switcher->OpenStage(game::GAME_SCENE::MAIN, [this] { switcher->OpenStage(game::GAME_SCENE::PLAY); });
    FinishSwitch();
    EXPECT_EQ(engine().screens().activeName(), "Play");
    EXPECT_EQ(g_events, (std::vector<std::string>{"close Main", "open Play"}));
}

TEST_F(ScreenSwitch, OpeningLoadKeepsTheCurrentStage) {
    switcher->OpenStage(game::GAME_SCENE::MAIN);
    FinishSwitch();
    game::StageController* main = switcher->CurrentStage.get();
    ASSERT_NE(main, nullptr);
    // The Main screen is kept across the load, so the handle can still be compared.
    engine::DontDestroyOnLoad(main->gameObject());
    g_events.clear();

    switcher->OpenStage(game::GAME_SCENE::LOAD);
    FinishSwitch();
    EXPECT_EQ(engine().screens().activeName(), "Load");
    EXPECT_EQ(switcher->GameScene, game::GAME_SCENE::LOAD);
    EXPECT_EQ(switcher->Back, game::GAME_SCENE::MAIN);
    EXPECT_EQ(switcher->CurrentStage.get(), main);
    EXPECT_EQ(switcher->MainController.get(), main);
    EXPECT_EQ(g_events, (std::vector<std::string>{"close Main", "open Main"}));
}

TEST_F(ScreenSwitch, AStageThatWentWithItsScreenIsNeverCalled) {
    switcher->OpenStage(game::GAME_SCENE::MAIN);
    FinishSwitch();
    g_events.clear();
    switcher->OpenStage(game::GAME_SCENE::LOAD);
    FinishSwitch();
    // Main's controller went with its screen: not closed twice, not opened again.
    EXPECT_EQ(g_events, (std::vector<std::string>{"close Main"}));
    EXPECT_EQ(switcher->CurrentStage.get(), nullptr);
}

TEST_F(ScreenSwitch, TheSwitcherAndItsOverlaySurviveTheScreensTheyReplace) {
    switcher->OpenStage(game::GAME_SCENE::MAIN);
    FinishSwitch();
    switcher->OpenStage(game::GAME_SCENE::PLAY);
    FinishSwitch();
    EXPECT_EQ(game::GameController::ScreenManager.get(), switcher);
    EXPECT_EQ(game::GameController::Instance(), root);
    EXPECT_EQ(game::GameController::DialogManager->DialogLoad(), overlay);
}

using boot_test::RootFixture;

TEST_F(RootFixture, AScreenThatCannotLoadLeavesTheGameWhereItIsWithTheOverlayDown) {
    engine().screens().Register("VN", {});
    game::ScreenManager* switcher = game::GameController::ScreenManager.get();
    boot_test::LogCapture log;
    switcher->OpenStage(game::GAME_SCENE::PLAY);
    Frames(3);
    EXPECT_TRUE(log.Contains("\"Play\" cannot be loaded"));
    EXPECT_FALSE(game::ScreenManager::IsLoadScreen);
    EXPECT_FALSE(game::GameController::DialogManager->DialogLoad()->gameObject()->activeSelf());
    EXPECT_EQ(switcher->GameScene, game::GAME_SCENE::LOAD);
}

}  // namespace
