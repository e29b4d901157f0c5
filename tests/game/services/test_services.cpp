// The analytics recorder and the ads stand-in: what they keep and grant, and that
// they refuse cleanly.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "game/services/AdManager.h"
#include "game/services/AdsController.h"
#include "game/services/AnalyticsController.h"

namespace {

using game::AnalyticsController;

class Services : public ::testing::Test {
protected:
    void SetUp() override {
        AnalyticsController::Instance().Clear();
        game::AdsController::Instance().Reset();
    }
    void TearDown() override { SetUp(); }
    const AnalyticsController& analytics() { return AnalyticsController::Instance(); }
};

TEST_F(Services, EachOverloadIsKeptAsCalled) {
    AnalyticsController::LogEvent("finish_stage_tutorial");
    AnalyticsController::LogEvent("use_booster", "stage", 4.0f);
    AnalyticsController::LogEvent("start_game_hard", "stage", std::string_view("4"));
    AnalyticsController::LogEvent("win_game_hard", "4", {{"time", 61}, {"score", 900}});

    ASSERT_EQ(analytics().Events().size(), 4u);
    EXPECT_TRUE(analytics().Events()[0].Params.empty());
    EXPECT_FLOAT_EQ(analytics().Last("use_booster")->Param("stage"), 4.0f);
    EXPECT_EQ(analytics().Last("use_booster")->SubName, "");
    EXPECT_EQ(analytics().Last("start_game_hard")->SubName, "4") << "a text parameter keeps its text";
    const game::AnalyticsEvent* win = analytics().Last("win_game_hard");
    EXPECT_EQ(win->SubName, "4");
    EXPECT_FLOAT_EQ(win->Param("time"), 61.0f);
    EXPECT_FLOAT_EQ(win->Param("score"), 900.0f);
    EXPECT_FALSE(win->HasParam("gold"));
    EXPECT_EQ(analytics().Last("nothing_of_the_kind"), nullptr);
}

TEST_F(Services, TheRecordKeepsTheMostRecentCallsOnly) {
    const int calls = static_cast<int>(AnalyticsController::RECORD_LIMIT) + 40;
    for (int i = 0; i < calls; ++i) AnalyticsController::LogEvent("tick", "n", static_cast<float>(i));
    EXPECT_EQ(analytics().Events().size(), AnalyticsController::RECORD_LIMIT);
    EXPECT_FLOAT_EQ(analytics().Events().front().Param("n"), 40.0f) << "the oldest went first";
    EXPECT_FLOAT_EQ(analytics().Last("tick")->Param("n"), static_cast<float>(calls - 1));
}

// A provider whose videos end as the test says.
class ScriptedProvider : public game::AdProvider {
public:
    bool earn = true;
    bool interstitialLoaded = true;
    int interstitials = 0;
    Done pendingComplete, pendingSkip;
    bool answerAtOnce = true;
    void Init(int, bool) override {}
    void ShowBanner() override {}
    void HideBanner() override {}
    bool ShowInterstitial() override {
        interstitials += interstitialLoaded ? 1 : 0;
        return interstitialLoaded;
    }
    void ShowReward(Done complete, Done skip) override {
        if (!answerAtOnce) {
            pendingComplete = complete;
            pendingSkip = skip;
            return;
        }
        if (earn && complete) complete();
        if (!earn && skip) skip();
    }
};

TEST_F(Services, ARewardIsGrantedOnlyWhenTheVideoIsEarnedAndEveryRequestIsReported) {
    game::AdsController& ads = game::AdsController::Instance();
    auto owned = std::make_unique<ScriptedProvider>();
    ScriptedProvider* provider = owned.get();
    game::AdManager::Instance().SetProvider(std::move(owned));
    int granted = 0;
    EXPECT_TRUE(ads.IsReady());
    ads.ShowReward([&granted] { ++granted; });
    EXPECT_EQ(granted, 1);
    provider->earn = false;
    ads.ShowReward([&granted] { ++granted; });
    EXPECT_EQ(granted, 1) << "skipped, no reward";

    // A video that ends late runs its own callback once; an older one's outcome runs nothing.
    provider->answerAtOnce = false;
    ads.ShowReward([&granted] { granted += 10; });
    auto first = provider->pendingComplete;
    ads.ShowReward([&granted] { granted += 100; });
    first();
    EXPECT_EQ(granted, 1) << "an earlier video's outcome does not pay the later request";
    provider->pendingComplete();
    provider->pendingComplete();
    EXPECT_EQ(granted, 101);

    ads.SetRewardAvailable(false);
    EXPECT_FALSE(ads.IsReady());
    ads.ShowReward([&granted] { ++granted; });
    EXPECT_EQ(granted, 101) << "no video, no reward";
    ads.ShowReward({});  // no callback: nothing to run, nothing breaks

    ads.ShowInterstitial();
    EXPECT_EQ(ads.RewardRequests(), 6);
    EXPECT_EQ(ads.InterstitialRequests(), 1);
    EXPECT_EQ(analytics().Count(AnalyticsController::WATCH_ADS), 7);
    EXPECT_EQ(analytics().Last(AnalyticsController::WATCH_ADS)->SubName, "interstitial");
}

TEST_F(Services, InterstitialsAreSpacedByTheIntervalAndEveryRequestIsLogged) {
    auto owned = std::make_unique<ScriptedProvider>();
    ScriptedProvider* provider = owned.get();
    game::AdManager& manager = game::AdManager::Instance();
    manager.SetProvider(std::move(owned));
    double now = 1000.0;
    manager.SetClock([&now] { return now; });
    game::AdsController& ads = game::AdsController::Instance();
    struct Step {
        double at;
        int shownAfter;
    };
    const float gap = game::AdManager::INTERVAL_INTERSTITIAL;
    for (const Step& s : {Step{1000, 1}, Step{1000 + gap - 1, 1}, Step{1000 + gap, 2}, Step{1000 + gap + 5, 2}}) {
        now = s.at;
        ads.ShowInterstitial();
        EXPECT_EQ(provider->interstitials, s.shownAfter) << "at " << s.at;
    }
    EXPECT_EQ(analytics().Count(AnalyticsController::WATCH_ADS), 4) << "logged on every request";
}

TEST_F(Services, TheDesktopProviderGrantsNothingWithoutItsCard) {
    // No dialogs here: the supply-drop card cannot show, so nothing is earned.
    int granted = 0;
    game::AdsController::Instance().ShowReward([&granted] { ++granted; });
    EXPECT_EQ(granted, 0) << "a reward is never silently free";
    game::SupplyDropProvider desktop;
    EXPECT_FALSE(desktop.ShowInterstitial());
}

}  // namespace
