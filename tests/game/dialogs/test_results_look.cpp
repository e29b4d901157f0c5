// The results as a player sees them, drawn by the software renderer at the 720 × 1280
// reference size and written to PNG (results_*.png in QUORVEX_SHOTS_DIR, else the test
// temporary folder): the pause dialog, the revive offer, the defeat page, the victory
// dialog, the victory page with its stars landed, and the endless game-over dialog.
// Each picture is checked where it matters.
#include "ResultsTestSupport.h"
#include "game/dialogs/DialogGameOver.h"
#include "game/dialogs/DialogPause.h"
#include "game/dialogs/DialogSecondChance.h"
#include "game/dialogs/DialogVictory.h"
#include "game/menus/GameDefeat.h"
#include "game/menus/GameVictory.h"
#include "support/ScreenProbe.h"

namespace {

using test_support::Cyan;
using test_support::Rgb;

bool Gold(Rgb c) { return c.r > 200 && c.g > 150 && c.b < 110; }
bool Light(Rgb c) { return c.r > 215 && c.g > 215 && c.b > 215; }
bool Green(Rgb c) { return c.g > 160 && c.g > c.r + 50 && c.g > c.b + 30; }
bool Red(Rgb c) { return c.r > 170 && c.g < 90 && c.b < 110; }

class ResultsLook : public results_test::ResultsLaunch, protected test_support::ScreenProbe {
protected:
    ResultsLook() : ResultsLaunch("results-look") {}
};

TEST_F(ResultsLook, PauseReviveDefeatVictoryAndGameOver) {
    Boot(Backend());
    StartMatch(0, 1);

    // Pause, over the frozen match.
    play()->Pause();
    Seconds(0.5f);
    Shoot("results_pause.png");
    EXPECT_GT(Count(60, 200, 600, 900, Cyan), 3000) << "the panel's rim and the blue ribbon";
    EXPECT_GT(Count(200, 250, 320, 80, Light), 800) << "LEVEL 1";
    EXPECT_GT(Count(200, 330, 320, 50, [](Rgb c) { return c.r > 200 && c.g > 190 && c.b < 60; }), 200)
        << "HARD in yellow";
    EXPECT_GT(Count(430, 430, 190, 190, Gold), 1000) << "the mission rewards";
    dialogs()->DialogPause()->PressResume();
    engine::Time::timeScale = 1.0f;  // a finger on the play area

    // The revive offer after the ship is lost.
    match().CoinColect = 640;
    play()->GameOver();
    Seconds(2.0f);
    Shoot("results_revive.png");
    EXPECT_GT(Count(140, 780, 440, 90, Green), 8000) << "the green video button";
    EXPECT_GT(Count(140, 900, 440, 70, Gold), 6000) << "the gold gem button";
    EXPECT_GT(Count(180, 100, 360, 60, Red), 2000) << "the red ribbon";

    // Declined: the defeat page.
    dialogs()->DialogSecondChance()->PressNo();
    BackToMain();
    Seconds(1.0f);
    Shoot("results_defeat_page.png");
    EXPECT_GT(Count(100, 100, 520, 140, Red), 3000) << "the DEFEAT ribbon";
    EXPECT_GT(Count(80, 530, 200, 70, Gold), 800) << "the coins collected";

    // A win: the victory dialog, counted up.
    engine::FindObjectOfType<game::GameDefeat>()->PressRestart();
    ASSERT_TRUE(launch->WaitFor("Main/StartGame/ButtonPlay")) << "restart opens the stage's start panel";
    ASSERT_TRUE(launch->Click("Main/StartGame/ButtonPlay"));
    ASSERT_TRUE(launch->UntilOpen("Play"));
    match().CoinColect = 900;
    match().Score = 12480;
    match().TotalEnemy = 40;
    match().EnemyDestroy = 40;
    play()->Victory();
    Seconds(5.5f);
    Shoot("results_victory.png");
    EXPECT_GT(Count(130, 150, 460, 140, Gold), 6000) << "the gold ribbon";
    EXPECT_GT(Count(380, 590, 230, 70, Light), 600) << "100%";

    // The victory page, its stars landed.
    dialogs()->DialogVictory()->PressNext();
    BackToMain();
    Seconds(2.5f);
    Shoot("results_victory_page.png");
    EXPECT_GT(Count(85, 430, 60, 230, Gold), 1200) << "three gold stars";
    EXPECT_GT(Count(100, 100, 520, 140, Gold), 6000) << "the STAGE CLEAR ribbon";
    engine::FindObjectOfType<game::GameVictory>()->PressBack();

    // Endless: declining the revive ends in the game-over dialog.
    data().ListBoosters[static_cast<size_t>(game::BoosterType::COIN)] = true;
    record().PlayerProfile.NumBoosters[static_cast<size_t>(game::BoosterType::COIN)] = 1;
    StartMatch(0, 0, true);
    match().CoinColect = 350;
    match().EnemyDestroy = 77;
    play()->GameOver();
    Seconds(2.0f);
    dialogs()->DialogSecondChance()->PressNo();
    Seconds(4.5f);
    Shoot("results_game_over.png");
    EXPECT_GT(Count(130, 150, 460, 140, Red), 3000) << "the GAME OVER ribbon";
    EXPECT_GT(Count(480, 680, 140, 80, Gold), 400) << "the doubled coins and the x2 badge";
}

}  // namespace
