// The analytics recorder and the ads stand-in: what they keep and grant, and that
// they refuse cleanly.
#include <gtest/gtest.h>

#include <string>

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

TEST_F(Services, ARewardIsGrantedAtOnceOrNotAtAllAndEveryRequestIsReported) {
    game::AdsController& ads = game::AdsController::Instance();
    int granted = 0;
    EXPECT_TRUE(ads.IsReady());
    ads.ShowReward([&granted] { ++granted; });
    EXPECT_EQ(granted, 1);

    ads.SetRewardAvailable(false);
    EXPECT_FALSE(ads.IsReady());
    ads.ShowReward([&granted] { ++granted; });
    EXPECT_EQ(granted, 1) << "no video, no reward";
    ads.ShowReward({});  // no callback: nothing to run, nothing breaks

    ads.ShowInterstitial();
    EXPECT_EQ(ads.RewardRequests(), 3);
    EXPECT_EQ(ads.InterstitialRequests(), 1);
    EXPECT_EQ(analytics().Count(AnalyticsController::WATCH_ADS), 4);
    EXPECT_EQ(analytics().Last(AnalyticsController::WATCH_ADS)->SubName, "interstitial");
}

}  // namespace
