// The start-up screens after the region check: the splash and the stand-in remote
// settings (fetch marked successful when remote configuration is off, one holder per
// run, the Load screen entered once however the fetch ends), and the Load screen's
// preparation (tables, current parts, the day roll-over, half a second, then Play on
// the first launch or Main).
#include <string>
#include <vector>

#include "BootTestSupport.h"
#include "engine/assets/Templates.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "game/app/LoadController.h"
#include "game/app/RemoteConfigManager.h"
#include "game/app/ScreenManager.h"
#include "game/app/Splash.h"
#include "game/dialogs/DialogLoad.h"
#include "game/dialogs/DialogManager.h"
#include "game/rules/DataManager.h"

namespace {

int g_loadBuilds = 0;

class SplashScreen : public boot_test::EngineFixture {
protected:
    void SetUp() override {
        g_loadBuilds = 0;
        auto& screens = engine().screens();
        screens.Register("VN", {});
        screens.Register("Splash", [] {
            if (!game::RemoteConfigManager::Instance())
                engine::InstantiateTemplate("templates/app/remote_config_manager");
            engine::InstantiateTemplate("templates/screens/splash");
        });
        screens.Register("Load", [] { ++g_loadBuilds; });
    }
    /// The splash's holder of the remote settings, with its flag set before it is created.
    game::RemoteConfigManager* Holder(bool isRemoteConfig) {
        engine::GameObject* go = engine::GameObject::Create("RemoteConfigManager");
        go->SetActive(false);
        go->AddComponent<game::RemoteConfigManager>()->isRemoteConfig = isRemoteConfig;
        go->SetActive(true);
        return go->GetComponent<game::RemoteConfigManager>();
    }
};

TEST_F(SplashScreen, WithRemoteConfigurationOffTheLoadScreenFollowsAtOnce) {
    Holder(false);
    engine().screens().LoadAsync(1);
    Frame();  // the splash is built
    game::RemoteConfigManager* config = game::RemoteConfigManager::Instance();
    ASSERT_NE(config, nullptr);
    EXPECT_FALSE(config->isRemoteConfig);
    EXPECT_TRUE(config->IsFetchedSuccess);
    Frames(2);  // its first run asks for Load, which comes up at the end of the next frame
    EXPECT_EQ(engine().screens().activeName(), "Load");
    EXPECT_EQ(g_loadBuilds, 1);
    // The settings holder outlives the splash.
    EXPECT_EQ(game::RemoteConfigManager::Instance(), config);
    Frames(120);
    EXPECT_EQ(g_loadBuilds, 1);
}

TEST_F(SplashScreen, TheShippedSettingsAskTheServerAndOfflineTheLoadScreenStillFollowsAtOnce) {
    boot_test::LogCapture log;
    engine().screens().LoadAsync(1);
    Frame();
    game::RemoteConfigManager* config = game::RemoteConfigManager::Instance();
    ASSERT_NE(config, nullptr);
    EXPECT_TRUE(config->isRemoteConfig);
    EXPECT_FALSE(config->IsFetchedSuccess) << "no server: the fetch cannot succeed";
    Frames(3);
    EXPECT_EQ(engine().screens().activeName(), "Load");
    EXPECT_EQ(g_loadBuilds, 1);
    // The two keys the game reads have their authored defaults.
    EXPECT_EQ(config->GetInt(game::RemoteConfigParamater::AD_TYPE), 0);
    EXPECT_FALSE(config->GetBool(game::RemoteConfigParamater::IS_SHOWBANNER));
    EXPECT_FALSE(log.Contains("cannot find parameter"));
    Seconds(game::Splash::FETCH_TIMEOUT + 1.0f);
    EXPECT_EQ(g_loadBuilds, 1);
}

TEST_F(SplashScreen, ASecondHolderRemovesItself) {
    game::RemoteConfigManager* first = Holder(false);
    game::RemoteConfigManager* second = Holder(true);
    engine::Ref<game::RemoteConfigManager> secondRef(second);
    Frame();
    EXPECT_EQ(game::RemoteConfigManager::Instance(), first);
    EXPECT_FALSE(secondRef);
    EXPECT_TRUE(first->IsFetchedSuccess);
}

TEST_F(SplashScreen, WithRemoteConfigurationOnAndNoServiceTheDefaultsAreUsedAndLoadIsEnteredOnce) {
    boot_test::LogCapture log;
    game::RemoteConfigManager* config = Holder(true);
    EXPECT_FALSE(config->IsFetchedSuccess);
    engine::GameObject::Create("Splash")->AddComponent<game::Splash>();
    Frames(3);
    EXPECT_EQ(engine().screens().activeName(), "Load");
    EXPECT_FALSE(config->IsFetchedSuccess);
    EXPECT_TRUE(log.Contains("the defaults are used"));
    Seconds(game::Splash::FETCH_TIMEOUT + 1.0f);
    EXPECT_EQ(g_loadBuilds, 1);
}

TEST_F(SplashScreen, AFetchThatNeverEndsLeavesTheSplashAfterTheTimeOut) {
    game::RemoteConfigManager* config = Holder(false);
    config->IsFetchedSuccess = false;  // a fetch still under way
    engine::GameObject* splash = engine::GameObject::Create("Splash");
    splash->AddComponent<game::Splash>();
    engine::DontDestroyOnLoad(splash);
    Seconds(game::Splash::FETCH_TIMEOUT - 0.5f);
    EXPECT_EQ(g_loadBuilds, 0);
    Seconds(1.0f);
    EXPECT_EQ(g_loadBuilds, 1);
    // A fetch ending late does not enter the Load screen a second time.
    config->OnRemoteConfigFetched();
    Frames(3);
    EXPECT_EQ(g_loadBuilds, 1);
}

// -- The Load screen ------------------------------------------------------------------

std::vector<std::string> g_built;

class LoadScreen : public boot_test::RootFixture {
protected:
    void SetUp() override {
        g_built.clear();
        auto& screens = engine().screens();
        screens.Register("VN", {});
        screens.Register("Splash", {});
        screens.Register("Load", [] { g_built.push_back("Load"); });
        screens.Register("Main", [] { g_built.push_back("Main"); });
        screens.Register("Play", [] { g_built.push_back("Play"); });
        RootFixture::SetUp();
    }
    void RunLoadScreen() { engine::GameObject::Create("Load")->AddComponent<game::LoadController>(); }
    bool OverlayUp() { return game::GameController::DialogManager->DialogLoad()->gameObject()->activeSelf(); }
};

TEST_F(LoadScreen, PreparesTheGameThenOpensPlayOnTheFirstLaunch) {
    record().PlayerProfile.DefaultShip = 3;
    record().PlayerProfile.DefaultTinyShip = 4;
    record().PlayerProfile.DefaultPowerCore = 2;
    game::DataManager& data = game::DataManager::Instance();
    ASSERT_TRUE(data.PriceUpgradeShipData.Params.empty());
    ASSERT_EQ(record().DailyRewardLastTime, 0);

    RunLoadScreen();
    Frame();  // its first run
    EXPECT_TRUE(OverlayUp());
    EXPECT_FALSE(data.PriceUpgradeShipData.Params.empty());
    EXPECT_FALSE(data.CardsData.Params.empty());
    EXPECT_EQ(data.CurrentShip, 3);
    EXPECT_EQ(data.CurrentTinyShip, 4);
    EXPECT_EQ(data.CurrentPowerCore, 2);
    EXPECT_NE(record().DailyRewardLastTime, 0);  // the day has rolled over
    EXPECT_FALSE(record().QuestInfos.empty());

    Seconds(game::LoadController::WAIT_BEFORE_SWITCH - 0.1f);
    EXPECT_FALSE(game::ScreenManager::IsLoadScreen);
    Seconds(0.2f);
    EXPECT_TRUE(game::ScreenManager::IsLoadScreen);
    ASSERT_TRUE(FramesUntil([] { return !game::ScreenManager::IsLoadScreen; }, 240));
    EXPECT_EQ(g_built, (std::vector<std::string>{"Play"}));
    EXPECT_FALSE(OverlayUp());
}

TEST_F(LoadScreen, OpensMainOnEveryLaterLaunch) {
    record().IsFirstTimeOpen = false;
    RunLoadScreen();
    ASSERT_TRUE(FramesUntil([] { return game::ScreenManager::IsLoadScreen; }, 120));
    ASSERT_TRUE(FramesUntil([] { return !game::ScreenManager::IsLoadScreen; }, 240));
    EXPECT_EQ(g_built, (std::vector<std::string>{"Main"}));
    EXPECT_EQ(game::GameController::ScreenManager->GameScene, game::GAME_SCENE::MAIN);
}

}  // namespace
