// The match controller: the reset, the clock, pause and resume, the victory check,
// the defeat, revive and victory sequences, the coin recalculation, target selection,
// and the ship's glide into the match under a finger.
#include <string_view>

#include "MatchTestSupport.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Collider2D.h"
#include "game/match/Boundary.h"
#include "game/match/MatchHud.h"
#include "game/match/MatchQueries.h"
#include "game/match/MatchResults.h"
#include "support/LogCapture.h"

namespace match_test {
namespace {

using Status = game::PlayController::Game_Status;

/// A HUD that records what the match asks of it.
class FakeHud : public game::MatchHud, public engine::Object {
public:
    int opened = 0, defeats = 0, countdowns = 0, skillHidden = 0;
    std::vector<std::string> speeches;
    bool speechVisible = false;
    void Open() override { ++opened; }
    void ShowDefeat() override { ++defeats; }
    void SetBorderColor(engine::Color) override {}
    void ShowBossIncoming() override {}
    void ShowCountDown() override { ++countdowns; }
    void HideSkillButton() override { ++skillHidden; }
    void ShowSpeech(std::string_view text, bool, bool, bool) override {
        speeches.emplace_back(text);
        speechVisible = true;
    }
    void HideSpeech() override { speechVisible = false; }
    bool IsSpeechVisible() const override { return speechVisible; }
};

/// A results flow that records what the match asks of it.
class FakeResults : public game::MatchResults, public engine::Object {
public:
    bool rewardReady = true;
    int pauses = 0, revives = 0, victories = 0, gameOvers = 0, defeats = 0, interstitials = 0;
    void ShowPause() override { ++pauses; }
    void ShowRevive() override { ++revives; }
    void ShowVictory() override { ++victories; }
    void ShowGameOver() override { ++gameOvers; }
    void OpenDefeat() override { ++defeats; }
    bool IsRewardReady() const override { return rewardReady; }
    void ShowInterstitial() override { ++interstitials; }
};

class PlayControllerTest : public MatchFixture {
protected:
    void SetUp() override {
        MatchFixture::SetUp();
        game::MatchQueries::InstallHud(&hud);
        game::MatchQueries::InstallResults(&results);
        record().TutorialInfo.FirstUpgrade = false;
        play->NumSecondChance = 1;
    }
    void TearDown() override {
        game::MatchQueries::InstallHud(nullptr);
        game::MatchQueries::InstallResults(nullptr);
    }
    FakeHud hud;
    FakeResults results;
};

// -- Reset and the clock --------------------------------------------------------------------

TEST_F(PlayControllerTest, ResetClearsTheMatchAndGivesRevivesByVipRank) {
    const int revives[] = {1, 1, 2, 2, 3, 3, 3};
    for (int vip = 0; vip < 7; ++vip) {
        record().PlayerProfile.VipRank = vip;
        engine::Ref<game::Character> enemy(Enemy(10, ON_SCREEN));
        play->LastWave = true;
        play->IsFirstFatalDamaged = false;
        match().EnemyDestroy = 4;
        match().Stage = 7;
        play->Reset();
        EXPECT_EQ(play->NumSecondChance, revives[vip]) << "VIP rank " << vip;
        EXPECT_TRUE(play->ListEnemy.empty());
        EXPECT_FALSE(play->LastWave);
        EXPECT_TRUE(play->IsFirstFatalDamaged);
        EXPECT_EQ(match().EnemyDestroy, 0);
        EXPECT_EQ(match().Stage, 7) << "what the start panels wrote stays";
        Frame();
        EXPECT_FALSE(enemy) << "the listed enemies are destroyed";
    }
}

TEST_F(PlayControllerTest, TimePlayCountsGameTimeWhilePlayingOnly) {
    match().TimePlay = 0;
    Frames(60);
    EXPECT_NEAR(match().TimePlay, 1.0f, 1e-3f);
    play->GameStatus = Status::WAIT;
    Frames(30);
    EXPECT_NEAR(match().TimePlay, 1.0f, 1e-3f);
    play->GameStatus = Status::PLAYING;
    engine::Time::timeScale = 0.1f;
    Frames(60);
    EXPECT_NEAR(match().TimePlay, 1.1f, 1e-3f);
}

// -- Pause and resume ------------------------------------------------------------------------

TEST_F(PlayControllerTest, PauseActsOnlyWhilePlaying) {
    for (Status s : {Status::PAUSE, Status::START, Status::GAMEOVER, Status::WAIT}) {
        play->GameStatus = s;
        engine::Time::timeScale = 0.1f;
        play->Pause();
        EXPECT_EQ(play->GameStatus, s);
        EXPECT_FLOAT_EQ(engine::Time::timeScale, 0.1f);
    }
    EXPECT_EQ(results.pauses, 0);
    play->GameStatus = Status::PLAYING;
    play->Pause();
    EXPECT_EQ(play->GameStatus, Status::PAUSE);
    EXPECT_FLOAT_EQ(engine::Time::timeScale, 0);
    EXPECT_EQ(results.pauses, 1);
}

TEST_F(PlayControllerTest, ResumeReturnsToSlowMotionDirectlyOrThroughTheCountdown) {
    play->Pause();
    play->Resume(true);
    EXPECT_EQ(hud.countdowns, 1);
    EXPECT_EQ(play->GameStatus, Status::PAUSE) << "the countdown resumes at its end";
    play->Resume(false);
    EXPECT_EQ(play->GameStatus, Status::PLAYING);
    EXPECT_FLOAT_EQ(engine::Time::timeScale, game::PlayController::TIME_SCALE_SLOW);

    play->GameStatus = Status::GAMEOVER;
    play->Resume(false);
    EXPECT_EQ(play->GameStatus, Status::GAMEOVER) << "a finished match is not resumed";
}

TEST_F(PlayControllerTest, AHintFreezesTheMatchForFiveSecondsOfRealTime) {
    engine::Time::timeScale = 1.0f;
    play->PlayTutorial("Ouch");
    Frames(20);
    EXPECT_EQ(play->GameStatus, Status::PLAYING);
    Frames(20);  // past 0.5 s
    EXPECT_EQ(play->GameStatus, Status::PAUSE);
    EXPECT_FLOAT_EQ(engine::Time::timeScale, 0);
    ASSERT_EQ(hud.speeches.size(), 1u);
    EXPECT_EQ(hud.speeches[0], "Ouch");
    Frames(300);
    EXPECT_EQ(play->GameStatus, Status::PLAYING);
    EXPECT_FLOAT_EQ(engine::Time::timeScale, game::PlayController::TIME_SCALE_SLOW);
    EXPECT_FALSE(hud.speechVisible);
}

// -- The victory check ------------------------------------------------------------------------

struct VictoryCase {
    const char* name;
    Status status;
    bool lastWave;
    int liveEnemies;
    int goneEnemies;  // entries whose object was destroyed without leaving the list
    bool wins;
};

class VictoryCheck : public PlayControllerTest, public ::testing::WithParamInterface<VictoryCase> {};

TEST_P(VictoryCheck, WinsOnlyAfterTheLastWaveAndTheLastEnemy) {
    const VictoryCase& c = GetParam();
    for (int i = 0; i < c.liveEnemies; ++i) Enemy(10, ON_SCREEN);
    for (int i = 0; i < c.goneEnemies; ++i)
        engine::World::Current()->DestroyImmediate(Enemy(10, ON_SCREEN)->gameObject());
    play->LastWave = c.lastWave;
    play->GameStatus = c.status;

    EXPECT_EQ(play->CheckVictory(), c.wins);
    EXPECT_EQ(play->GameStatus, c.wins ? Status::WAIT : c.status);
}

INSTANTIATE_TEST_SUITE_P(Cases, VictoryCheck,
                         ::testing::Values(VictoryCase{"lastEnemyOfLastWave", Status::PLAYING, true, 0, 0, true},
                                           VictoryCase{"goneEntriesDoNotHoldItUp", Status::PLAYING, true, 0, 2, true},
                                           VictoryCase{"beforeTheLastWave", Status::PLAYING, false, 0, 0, false},
                                           VictoryCase{"enemyLeft", Status::PLAYING, true, 1, 1, false},
                                           VictoryCase{"paused", Status::PAUSE, true, 0, 0, false},
                                           VictoryCase{"defeatRunning", Status::WAIT, true, 0, 0, false},
                                           VictoryCase{"over", Status::GAMEOVER, true, 0, 0, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PlayControllerTest, RemovingTheLastEnemyListedLeavesNothingBehind) {
    game::Character* a = Enemy(10, ON_SCREEN);
    game::Character* b = Enemy(10, ON_SCREEN);
    engine::World::Current()->DestroyImmediate(b->gameObject());
    play->RemoveEnemy(a);
    EXPECT_TRUE(play->ListEnemy.empty()) << "the entry and the stale one both go";
}

TEST_F(PlayControllerTest, VictorySequenceRunsOnce) {
    ship->IsShoot = true;
    engine::Time::timeScale = 0.1f;
    play->Victory();
    play->Victory();
    EXPECT_EQ(play->GameStatus, Status::WAIT);
    EXPECT_FLOAT_EQ(engine::Time::timeScale, 1);
    EXPECT_FALSE(ship->IsShoot);
    EXPECT_EQ(hud.skillHidden, 1);
    Seconds(2.4f);
    EXPECT_EQ(play->GameStatus, Status::WAIT);
    Seconds(0.2f);
    EXPECT_EQ(play->GameStatus, Status::GAMEOVER);
    EXPECT_TRUE(match().IsWin);
    EXPECT_EQ(results.victories, 0);
    Seconds(1.6f);
    EXPECT_EQ(results.victories, 1);
}

// -- Defeat and revive --------------------------------------------------------------------------

struct GameOverCase {
    const char* name;
    bool firstUpgradeDone;
    int revives;
    bool rewardReady;
    bool offered;
};

class GameOverChoice : public PlayControllerTest, public ::testing::WithParamInterface<GameOverCase> {};

TEST_P(GameOverChoice, OffersTheReviveOnlyWhenEverythingAllowsIt) {
    const GameOverCase& c = GetParam();
    record().TutorialInfo.FirstUpgrade = !c.firstUpgradeDone;
    play->NumSecondChance = c.revives;
    results.rewardReady = c.rewardReady;
    play->GameOver();
    EXPECT_EQ(play->GameStatus, Status::WAIT);
    Seconds(1.6f);
    EXPECT_EQ(results.revives, c.offered ? 1 : 0);
    EXPECT_EQ(play->GameStatus, c.offered ? Status::PAUSE : Status::GAMEOVER);
    if (c.offered) {
        EXPECT_FLOAT_EQ(engine::Time::timeScale, 0);
    } else {
        EXPECT_EQ(hud.defeats, 1);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, GameOverChoice,
                         ::testing::Values(GameOverCase{"offered", true, 1, true, true},
                                           GameOverCase{"firstUpgradeTutorialPending", false, 1, true, false},
                                           GameOverCase{"noReviveLeft", true, 0, true, false},
                                           GameOverCase{"noRewardReady", true, 2, false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PlayControllerTest, DefeatEndsWithTheCoinRecalculationAndAnInterstitial) {
    record().TutorialInfo.FirstUpgrade = true;
    match().AllCoin = 10;
    match().CoinColect = 5;
    play->GameOver();
    Seconds(1.05f);
    EXPECT_EQ(play->GameStatus, Status::GAMEOVER);
    EXPECT_EQ(match().MissCoinPercent, 0);
    Seconds(2.05f);
    EXPECT_EQ(match().MissCoinPercent, 50);
    EXPECT_EQ(results.interstitials, 1);
    play->GameOver();
    EXPECT_EQ(results.interstitials, 1) << "a finished match is not lost twice";
}

TEST_F(PlayControllerTest, TheTutorialStageEndsWithItsSpeechNotARevive) {
    record().IsFirstTimeOpen = true;
    play->GameOver();
    EXPECT_EQ(play->GameStatus, Status::GAMEOVER);
    Seconds(6.2f);
    EXPECT_EQ(results.revives, 0);
    ASSERT_EQ(hud.speeches.size(), 1u);
    EXPECT_EQ(hud.speeches[0],
              "You don't look too bad for\n someone who's just got blown up\nJust joking, let's get to work!");
    EXPECT_FALSE(record().IsFirstTimeOpen);
}

TEST_F(PlayControllerTest, SecondChanceRestoresTheShipAndWaitsForTheCountdown) {
    ship->MaxHearth = 80;
    ship->CurrentHearth = 0;
    ship->IsDead = true;
    ship->IsShoot = false;
    ship->SetCurrentBooster(0);
    player->gameObject()->SetActive(false);
    play->GameStatus = Status::PAUSE;
    play->NumSecondChance = 2;

    play->SecondChance();

    EXPECT_EQ(play->NumSecondChance, 1);
    EXPECT_TRUE(player->gameObject()->activeSelf());
    EXPECT_FLOAT_EQ(ship->CurrentHearth, 80);
    EXPECT_FALSE(ship->IsDead);
    EXPECT_TRUE(ship->IsShoot);
    EXPECT_EQ(ship->GetCurrentBooster(), 3);
    EXPECT_EQ(hud.countdowns, 1);
    EXPECT_EQ(play->GameStatus, Status::PAUSE);
    play->Resume(false);  // the countdown's end
    EXPECT_EQ(play->GameStatus, Status::PLAYING);
    EXPECT_FLOAT_EQ(engine::Time::timeScale, 0.1f);
}

// The offer comes after the same real time whether the ship was lost at full speed or in
// the slow motion of a lifted finger.
class ReviveOfferDelay : public PlayControllerTest, public ::testing::WithParamInterface<float> {};

TEST_P(ReviveOfferDelay, TakesTheSameRealTimeAtEitherTimeScale) {
    engine::Time::timeScale = GetParam();
    play->GameOver();
    const int frames = static_cast<int>(game::PlayController::REVIVE_OFFER_DELAY / engine::Time::fixedDeltaTime);
    Frames(frames - 2);
    EXPECT_EQ(results.revives, 0);
    EXPECT_EQ(play->GameStatus, Status::WAIT);
    Frames(3);
    EXPECT_EQ(results.revives, 1);
    EXPECT_EQ(play->GameStatus, Status::PAUSE);
    EXPECT_FLOAT_EQ(engine::Time::timeScale, 0);
}

INSTANTIATE_TEST_SUITE_P(TimeScales, ReviveOfferDelay, ::testing::Values(1.0f, 0.1f),
                         [](const auto& info) { return info.param < 1 ? "FingerLifted" : "FingerDown"; });

// What leaves during the wait before the offer is not checked then (the match is not
// playing); once revived, the match must still end when nothing is left.
struct ReviveVictoryCase {
    const char* name;
    bool lastWave;
    bool enemyLeft;  // one enemy is still listed after the revive
    bool victory;
};

class VictoryAfterRevive : public PlayControllerTest, public ::testing::WithParamInterface<ReviveVictoryCase> {};

TEST_P(VictoryAfterRevive, TheMatchEndsOnceItPlaysAgainWithNothingLeft) {
    const ReviveVictoryCase& c = GetParam();
    play->LastWave = c.lastWave;
    game::Character* leaving = Enemy(10, ON_SCREEN);
    game::Character* staying = c.enemyLeft ? Enemy(10, ON_SCREEN) : nullptr;
    play->GameOver();
    Seconds(0.5f);
    // The last enemy flies off during the wait, as an enemy's removal reports it.
    play->RemoveEnemy(leaving);
    engine::Destroy(leaving->gameObject());
    EXPECT_FALSE(play->CheckVictory()) << "not while the loss is being shown";
    Seconds(1.2f);
    ASSERT_EQ(results.revives, 1);

    play->SecondChance();
    EXPECT_EQ(play->GameStatus, Status::PAUSE) << "the countdown runs first";
    play->Resume(false);  // the countdown's end
    EXPECT_EQ(play->GameStatus, c.victory ? Status::WAIT : Status::PLAYING);
    engine::Time::timeScale = 1;
    Seconds(4.2f);
    EXPECT_EQ(results.victories, c.victory ? 1 : 0);
    EXPECT_EQ(play->GameStatus, c.victory ? Status::GAMEOVER : Status::PLAYING);
    if (staying) {
        EXPECT_EQ(play->ListEnemy.size(), 1u);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, VictoryAfterRevive,
                         ::testing::Values(ReviveVictoryCase{"LastEnemyLeftDuringTheWait", true, false, true},
                                           ReviveVictoryCase{"AnEnemyIsStillThere", true, true, false},
                                           ReviveVictoryCase{"MoreWavesToCome", false, false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// -- ReCaculCoin ----------------------------------------------------------------------------------

struct CoinCase {
    const char* name;
    float allCoin, collected;
    int stage, mode;
    bool endless;
    int maxShipLevel;
    float goldCard;
    int missPercent;
    float coins;
};

class CoinRecalculation : public MatchFixture, public ::testing::WithParamInterface<CoinCase> {};

TEST_P(CoinRecalculation, AddsTheStageThenTheCardBonus) {
    const CoinCase& c = GetParam();
    match().AllCoin = c.allCoin;
    match().CoinColect = c.collected;
    match().IsEndless = c.endless;
    record().CurrentStage = c.stage;
    data().CurrentModeGame = c.mode;
    record().PlayerProfile.ShipParts[1].Level = c.maxShipLevel;
    SetCard(game::CardType::GOLD_POWER, c.goldCard);
    match().MissCoinPercent = -7;

    play->ReCaculCoin();

    EXPECT_EQ(match().MissCoinPercent, c.missPercent);
    EXPECT_NEAR(match().CoinColect, c.coins, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Cases, CoinRecalculation,
                         ::testing::Values(CoinCase{"nothingDropped", 0, 0, 12, 2, false, 0, 50, 0, 0},
                                           CoinCase{"firstStageNormalNoBonus", 100, 80, 0, 0, false, 0, 0, 20, 80},
                                           CoinCase{"lastStageHell345Percent", 100, 80, 49, 2, false, 0, 0, 20, 356},
                                           CoinCase{"missTruncates", 300, 100, 0, 0, false, 0, 0, 66, 100},
                                           CoinCase{"allCollected", 40, 40, 0, 0, false, 0, 0, 0, 40},
                                           CoinCase{"cardAfterStageBonus", 100, 100, 5, 0, false, 0, 20, 0, 150},
                                           CoinCase{"hardMode", 10, 10, 3, 1, false, 0, 0, 0, 16.5f},
                                           CoinCase{"endlessUsesBestShipLevel", 100, 100, 40, 2, true, 12, 0, 0, 160}),
                         [](const auto& info) { return std::string(info.param.name); });

// -- Target selection ------------------------------------------------------------------------------

struct EnemySpec {
    float hp;
    bool visible;
    game::CharacterType type = game::CharacterType::ENEMY_MEDIUM;
};

struct TargetCase {
    const char* name;
    std::vector<EnemySpec> enemies;
    int weak;    // index of FindWeakEnemy(false)'s result, -1 for nothing
    int strong;  // index of FindStrongEnemy()'s result, -1 for nothing
};

class TargetSelection : public MatchFixture, public ::testing::WithParamInterface<TargetCase> {};

TEST_P(TargetSelection, KeepsTheEarlierOnTiesAndSkipsWhatIsOffScreen) {
    const TargetCase& c = GetParam();
    std::vector<game::Character*> made;
    for (size_t i = 0; i < c.enemies.size(); ++i) {
        const EnemySpec& e = c.enemies[i];
        const engine::Vector3 at{-2.0f + 0.5f * static_cast<float>(i), e.visible ? 2.0f : 8.0f, 0};
        made.push_back(Enemy(e.hp, at, e.type));
    }
    auto index = [&made](const game::IngameObject* found) {
        for (size_t i = 0; i < made.size(); ++i)
            if (made[i] == found) return static_cast<int>(i);
        return found ? -2 : -1;
    };
    EXPECT_EQ(index(play->FindWeakEnemy(false)), c.weak);
    EXPECT_EQ(index(play->FindStrongEnemy()), c.strong);
}

using CT = game::CharacterType;

INSTANTIATE_TEST_SUITE_P(
    Cases, TargetSelection,
    ::testing::Values(TargetCase{"empty", {}, -1, -1}, TargetCase{"allOffScreen", {{5, false}, {3, false}}, -1, -1},
                      TargetCase{"equalKeepsEarlier", {{5, true}, {5, true}}, 0, 0},
                      TargetCase{"weakerLater", {{9, true}, {4, true}, {6, true}}, 1, 1},
                      TargetCase{"firstOffScreen", {{1, false}, {7, true}}, 1, 1},
                      TargetCase{"weakerOffScreenIgnored", {{7, true}, {1, false}}, 0, 0},
                      // The strong search prefers any other kind to a small enemy, even off screen.
                      TargetCase{"smallThenBiggerOffScreen", {{10, true, CT::ENEMY_SMALL}, {50, false}}, 0, -1},
                      TargetCase{
                          "smallThenOffThenVisible", {{10, true, CT::ENEMY_SMALL}, {50, false}, {60, true}}, 0, 2},
                      TargetCase{"smallThenBiggerVisible", {{10, true, CT::ENEMY_SMALL}, {50, true}}, 0, 1},
                      TargetCase{"weakerSmallStillWins", {{50, true}, {10, true, CT::ENEMY_SMALL}}, 1, 1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PlayControllerTest, TheWeakestVisibleLivingPartIsPreferredToItsEnemy) {
    game::Character* boss = MakeCharacter(100, ON_SCREEN, game::CharacterType::ENEMY_BOSS);
    game::MainPart* dead = AddPart(boss, 0);
    game::MainPart* strong = AddPart(boss, 40, {1, 0, 0});
    game::MainPart* off = AddPart(boss, 5, {0, 7, 0});
    game::MainPart* weak = AddPart(boss, 20, {-1, 0, 0});
    game::MainPart* tie = AddPart(boss, 20, {-1.5f, 0, 0});
    boss->Reset();
    play->ListEnemy.push_back(boss);
    (void)dead;
    (void)off;
    (void)tie;
    (void)strong;
    EXPECT_EQ(play->FindWeakEnemy(false), weak) << "the earlier of two equal parts";

    weak->OwnCollider->SetEnabled(false);
    EXPECT_EQ(play->FindWeakEnemy(false), nullptr) << "a target that cannot be hit is no target";
}

TEST_F(PlayControllerTest, AnEnemyWhosePartsAreAllEmptyIsItselfTheTarget) {
    game::Character* e = MakeCharacter(30);
    AddPart(e, 0);
    AddPart(e, 0);
    e->Reset();
    play->ListEnemy.push_back(e);
    EXPECT_EQ(play->FindWeakEnemy(false), e);
    e->CurrentHearth = 0;
    EXPECT_EQ(play->FindWeakEnemy(false), nullptr);
}

TEST_F(PlayControllerTest, RandomSearchPicksAnyListedEnemyAndStillRefines) {
    game::Character* a = Enemy(10, ON_SCREEN);
    Enemy(10, OFF_SCREEN);
    int toA = 0, toNothing = 0;
    for (int i = 0; i < 200; ++i) {
        game::IngameObject* t = play->FindWeakEnemy(true);
        toA += t == a ? 1 : 0;
        toNothing += t == nullptr ? 1 : 0;
    }
    EXPECT_EQ(toA + toNothing, 200);
    EXPECT_GT(toA, 60);
    EXPECT_GT(toNothing, 60) << "a random pick off screen gives nothing";
}

// -- The glide into the match ------------------------------------------------------------------

// The ship glides to its place for half a second as the match opens. A finger put on the
// play area meanwhile steers once the glide is over; one held since before the match
// does not, until it touches again.
struct GlideCase {
    const char* name;
    bool downBeforeTheMatch;
    bool steers;
};

class GlideIn : public PlayControllerTest, public ::testing::WithParamInterface<GlideCase> {
protected:
    void SetUp() override {
        PlayControllerTest::SetUp();
        engine::GameObject* area = engine::GameObject::Create("TouchArea");
        area->AddComponent<engine::BoxCollider2D>();
        area->AddComponent<game::Boundary>();
        Frame();
    }
    static engine::Vector2 ScreenOf(engine::Vector3 world) {
        const engine::Vector3 p = engine::Camera::main()->WorldToScreenPoint(world);
        return {p.x, p.y};
    }
    test_support::LogCapture log;  // the bare rig has no part templates to swap in: warned, kept
};

TEST_P(GlideIn, AFingerPutOnThePlayAreaDuringTheGlideSteersAfterIt) {
    const GlideCase& c = GetParam();
    const engine::Vector2 down = ScreenOf({0, -5, 0});
    if (c.downBeforeTheMatch) {
        play->GameStatus = Status::WAIT;  // not yet playing: the touch area ignores the press
        Input([down] { engine::Input::PointerDown(0, down); });
        Frame();
        play->GameStatus = Status::PLAYING;
    }
    play->InitData();
    Frames(5);
    if (!c.downBeforeTheMatch) {
        Input([down] { engine::Input::PointerDown(0, down); });
        Frame();
        ASSERT_TRUE(play->IsTouching);
    }
    Seconds(1.0f);  // the glide is over
    const engine::Vector3 before = ship->transform()->position();
    const engine::Vector2 moved = ScreenOf({2, -5, 0});
    Input([moved] { engine::Input::PointerMove(0, moved); });
    Frames(20);
    const float travelled = ship->transform()->position().x - before.x;
    if (c.steers) {
        EXPECT_NEAR(travelled, 2.0f, 0.1f);
    } else {
        EXPECT_NEAR(travelled, 0.0f, 1e-4f);
    }
}

INSTANTIATE_TEST_SUITE_P(Fingers, GlideIn,
                         ::testing::Values(GlideCase{"PutDownDuringTheGlide", false, true},
                                           GlideCase{"HeldSinceBeforeTheMatch", true, false}),
                         [](const ::testing::TestParamInfo<GlideCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace match_test
