// The results and revive flow in the real game: a returning player's launch, a match
// started from the Main screen, and the match's own end (its GameOver, Victory and
// Pause) answered by the dialogs and pages through the installed flow — the revive
// rules, paying the revive, declining it in a campaign and in endless mode, and the
// pause dialog's choices.
#include <string>

#include "ResultsTestSupport.h"
#include "engine/core/Time.h"
#include "engine/ui/Text.h"
#include "game/dialogs/DialogGameOver.h"
#include "game/dialogs/DialogNoti.h"
#include "game/dialogs/DialogPause.h"
#include "game/dialogs/DialogSecondChance.h"
#include "game/dialogs/DialogSupplyDrop.h"
#include "game/dialogs/DialogVictory.h"
#include "game/menus/GameDefeat.h"
#include "game/menus/GameVictory.h"

namespace {

using Status = game::PlayController::Game_Status;

class ResultsFlow : public results_test::ResultsLaunch {
protected:
    ResultsFlow() : ResultsLaunch("results-flow") {}

    bool Shown(const game::Popup* dialog) const { return dialog && dialog->gameObject()->activeSelf(); }
    game::DialogSecondChance* Revive() const { return dialogs()->DialogSecondChance(); }
    /// The ship is lost; the revive offer comes 1.5 s of game time later.
    void LoseShip() {
        engine::Time::timeScale = 1.0f;
        play()->GameOver();
        Seconds(1.6f);
    }
};

TEST_F(ResultsFlow, ReviveIsOfferedByTheVipRankAfterTheFirstUpgradeAndWhileAVideoIsReady) {
    Boot();
    StartMatch();
    // Revives per match by VIP rank.
    struct Case {
        int rank, revives;
    };
    for (const Case& c : {Case{0, 1}, Case{1, 1}, Case{2, 2}, Case{3, 2}, Case{4, 3}, Case{6, 3}}) {
        record().PlayerProfile.VipRank = c.rank;
        play()->Reset();
        EXPECT_EQ(play()->NumSecondChance, c.revives) << "VIP rank " << c.rank;
    }
    record().PlayerProfile.VipRank = 0;
    play()->Reset();
    play()->GameStatus = Status::PLAYING;

    // Offered: the match freezes behind the offer.
    LoseShip();
    ASSERT_TRUE(Shown(Revive()));
    EXPECT_EQ(play()->GameStatus, Status::PAUSE);
    EXPECT_EQ(engine::Time::timeScale, 0.0f);

    // The video is the supply-drop card: nothing before it is collected, the revive after.
    Revive()->PressYes();
    game::DialogSupplyDrop* drop = game::GameController::DialogManager->DialogSupplyDrop();
    ASSERT_NE(drop, nullptr);
    ASSERT_TRUE(Shown(drop));
    drop->PressCollect();
    EXPECT_TRUE(Shown(drop)) << "COLLECT waits for the bar";
    EXPECT_EQ(play()->NumSecondChance, 1);
    Seconds(game::DialogSupplyDrop::SUPPLY_DROP_SECONDS + 0.2f);
    ASSERT_TRUE(drop->Ready());
    drop->PressCollect();
    EXPECT_FALSE(Shown(drop));
    EXPECT_FALSE(Shown(Revive()));
    EXPECT_EQ(play()->NumSecondChance, 0);
    EXPECT_EQ(game::AdsController::Instance().RewardRequests(), 1);
    const game::AnalyticsEvent* used = analytics().Last("use_second_change");
    ASSERT_NE(used, nullptr);
    EXPECT_EQ(used->SubName, "1");
    Seconds(4.0f);  // the HUD's countdown
    EXPECT_EQ(play()->GameStatus, Status::PLAYING);

    // No revive left: a defeat, with no offer.
    LoseShip();
    EXPECT_FALSE(Shown(Revive()));
    EXPECT_NE(play()->GameStatus, Status::PAUSE);
}

TEST_F(ResultsFlow, SkippingTheSupplyDropKeepsTheOfferAndGivesNoRevive) {
    Boot();
    StartMatch();
    play()->GameStatus = Status::PLAYING;
    LoseShip();
    ASSERT_TRUE(Shown(Revive()));
    Revive()->PressYes();
    game::DialogSupplyDrop* drop = dialogs()->DialogSupplyDrop();
    ASSERT_TRUE(Shown(drop));
    Seconds(1.0f);
    drop->PressSkip();
    EXPECT_FALSE(Shown(drop));
    EXPECT_TRUE(Shown(Revive())) << "the offer is still there to answer";
    EXPECT_EQ(play()->NumSecondChance, 1) << "no revive without the reward";
    EXPECT_EQ(play()->GameStatus, Status::PAUSE);
    // Asked again, the card starts over and pays out once.
    Revive()->PressYes();
    Seconds(game::DialogSupplyDrop::SUPPLY_DROP_SECONDS + 0.2f);
    drop->PressCollect();
    drop->PressCollect();
    EXPECT_EQ(play()->NumSecondChance, 0);
    EXPECT_FALSE(Shown(Revive()));
}

TEST_F(ResultsFlow, NoReviveBeforeTheFirstUpgradeOrWithoutAVideo) {
    Boot();
    struct Case {
        const char* name;
        bool firstUpgrade, videoReady;
    };
    for (const Case& c : {Case{"BeforeTheFirstUpgrade", true, true}, Case{"NoVideo", false, false}}) {
        SCOPED_TRACE(c.name);
        record().TutorialInfo.FirstUpgrade = c.firstUpgrade;
        game::AdsController::Instance().SetRewardAvailable(c.videoReady);
        StartMatch();
        LoseShip();
        EXPECT_FALSE(Shown(Revive()));
        EXPECT_EQ(play()->GameStatus, Status::GAMEOVER) << "the defeat sequence instead";
        BackToMain();
        EXPECT_NE(engine::FindObjectOfType<game::GameDefeat>(), nullptr) << "the defeat page";
    }
}

TEST_F(ResultsFlow, PayingTheReviveWithTooFewGemsShowsTheNoticeAndLeavesTheOfferOpen) {
    Boot();
    StartMatch();
    record().PlayerProfile.Gem = 9;
    LoseShip();
    ASSERT_TRUE(Shown(Revive()));

    Revive()->PressGem();
    game::DialogNoti* notice = dialogs()->DialogNoti();
    ASSERT_TRUE(Shown(notice));
    EXPECT_EQ(notice->TextContent->text, "NOT ENOUGHT GEM.");
    EXPECT_EQ(notice->TextTitle->text, "OPPS!");
    EXPECT_TRUE(Shown(Revive())) << "the offer stays";
    EXPECT_EQ(record().PlayerProfile.Gem, 9);
    EXPECT_EQ(play()->NumSecondChance, 1);
    EXPECT_EQ(play()->GameStatus, Status::PAUSE);
    notice->Hide();

    record().PlayerProfile.Gem = 12;
    Revive()->PressGem();
    EXPECT_FALSE(Shown(Revive()));
    EXPECT_EQ(record().PlayerProfile.Gem, 2);
    EXPECT_EQ(play()->NumSecondChance, 0);
    Revive()->PressGem();  // an answered offer does nothing more
    EXPECT_EQ(record().PlayerProfile.Gem, 2);
}

TEST_F(ResultsFlow, DecliningInACampaignGoesStraightToTheDefeatPageWithTheCoinsAsPickedUp) {
    Boot();
    StartMatch(0, 1);  // HARD: the defeat sequence would have added half again
    const int coins = record().PlayerProfile.Coin;
    match().CoinColect = 400;
    LoseShip();
    ASSERT_TRUE(Shown(Revive()));
    Revive()->PressNo();
    EXPECT_EQ(engine::Time::timeScale, 1.0f);
    BackToMain();

    game::GameDefeat* page = engine::FindObjectOfType<game::GameDefeat>();
    ASSERT_NE(page, nullptr) << "the defeat page is open";
    EXPECT_EQ(record().PlayerProfile.Coin, coins + 400);
    EXPECT_EQ(game::AdsController::Instance().InterstitialRequests(), 0) << "no interstitial on this path";
    const game::AnalyticsEvent* lose = analytics().Last("lose_game_hard");
    ASSERT_NE(lose, nullptr);
    EXPECT_FLOAT_EQ(lose->Param("gold"), 400.0f);
}

TEST_F(ResultsFlow, DecliningInEndlessShowsTheDefeatBannerThenTheGameOverDialog) {
    Boot();
    StartMatch(0, 0, true);
    const int coins = record().PlayerProfile.Coin;
    match().CoinColect = 300;
    match().EnemyDestroy = 55;
    LoseShip();
    ASSERT_TRUE(Shown(Revive()));
    Revive()->PressNo();
    EXPECT_EQ(play()->NumSecondChance, 0);
    Seconds(1.2f);
    EXPECT_EQ(play()->GameStatus, Status::GAMEOVER) << "the banner is up";
    EXPECT_FALSE(Shown(dialogs()->DialogGameOver()));
    Seconds(2.2f);
    game::DialogGameOver* over = dialogs()->DialogGameOver();
    ASSERT_TRUE(Shown(over));
    EXPECT_EQ(record().PlayerProfile.Coin, coins + 300) << "no stage bonus at ship level 0";
    EXPECT_EQ(game::AdsController::Instance().InterstitialRequests(), 1);
    over->Show();  // shown again for the same match: credited once
    EXPECT_EQ(record().PlayerProfile.Coin, coins + 300);
    Seconds(1.5f);
    EXPECT_EQ(over->TextDestroy->text, "55");
    EXPECT_EQ(over->TextCoin->text, "300");

    over->PressNext();
    BackToMain();
    EXPECT_EQ(match().EnemyDestroy, 0) << "the match statistics were cleared";
    EXPECT_EQ(record().PlayerProfile.Coin, coins + 300);
}

TEST_F(ResultsFlow, ThePauseDialogResumesInSlowMotionOrLeavesWithoutResults) {
    Boot();
    StartMatch();
    play()->Pause();
    game::DialogPause* pause = dialogs()->DialogPause();
    ASSERT_TRUE(Shown(pause));
    EXPECT_EQ(pause->TextLevel->text, "LEVEL 1");
    EXPECT_EQ(pause->TextGolds[0]->text, std::to_string(game::DataManager::GetMissionReward(0, 0)));
    pause->SetModeControl(0);
    EXPECT_EQ(record().ModeControl, 0);
    EXPECT_TRUE(pause->ImageFocusControl1->activeSelf());
    EXPECT_FALSE(pause->ImageFocusControl2->activeSelf());

    pause->PressResume();
    EXPECT_FALSE(Shown(pause));
    EXPECT_EQ(play()->GameStatus, Status::PLAYING);
    EXPECT_FLOAT_EQ(engine::Time::timeScale, game::PlayController::TIME_SCALE_SLOW);

    const int coins = record().PlayerProfile.Coin;
    match().CoinColect = 999;
    play()->Pause();
    pause->PressHome();
    BackToMain();
    EXPECT_EQ(record().PlayerProfile.Coin, coins) << "an abandoned match credits nothing";
    game::GameDefeat* defeat = engine::FindObjectOfType<game::GameDefeat>();
    game::GameVictory* victory = engine::FindObjectOfType<game::GameVictory>();
    EXPECT_TRUE(defeat == nullptr && victory == nullptr) << "no result page opens";
}

TEST_F(ResultsFlow, AWinShowsTheVictoryDialogThenThePageThatAwardsTheStars) {
    Boot();
    StartMatch(2, 0);
    match().TotalEnemy = 0;
    match().CoinColect = 100;
    play()->Victory();
    Seconds(4.5f);
    game::DialogVictory* victory = dialogs()->DialogVictory();
    ASSERT_TRUE(Shown(victory));
    Seconds(1.5f);
    EXPECT_EQ(victory->TextPercentDestroy->text, "0%");
    const int coins = record().PlayerProfile.Coin;
    victory->PressNext();
    BackToMain();
    ASSERT_NE(engine::FindObjectOfType<game::GameVictory>(), nullptr);
    EXPECT_EQ(data().CountStars(), 3);
    EXPECT_GT(record().PlayerProfile.Coin, coins + 3 * game::DataManager::GetMissionReward(2, 0));
}

}  // namespace
