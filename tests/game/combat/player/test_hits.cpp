// Hits on the player's ship: the power core's block, the cores' answers to a hit (burst,
// lightning shield, the aqua save of the first fatal hit), power loss, the timed shield,
// and what the ship ignores (off screen, immortal, outside PLAYING).
#include "ShipTestSupport.h"
#include "game/combat/player/Shield.h"
#include "game/record/Profile.h"

namespace {

using ship_test::ShipFixture;
using Status = game::PlayController::Game_Status;

enum class Outcome { IGNORED, LANDS, BURST, LIGHTNING };

struct CoreHit {
    const char* name;
    int core;
    int level;
    float damage;
    bool firstLaunch;
    bool roll;  // whether the percent roll comes out below 20
    Outcome outcome;
    float landed;  // hit points lost when the hit lands
};

class CoreHitRules : public ShipFixture, public ::testing::WithParamInterface<CoreHit> {};

TEST_P(CoreHitRules, TheCoreDecidesWhatAHitDoes) {
    const CoreHit& c = GetParam();
    record().PlayerProfile.GetPowerCoreInfo(c.core)->Level = c.level;
    record().IsFirstTimeOpen = c.firstLaunch;
    player->ChangePowercore(c.core);
    ship()->SetCurrentBooster(4);
    const float before = ship()->CurrentHearth;
    NextRollProcs(c.roll);

    ship()->OnHit(c.damage, false);

    const bool lands = c.outcome == Outcome::LANDS;
    EXPECT_FLOAT_EQ(before - ship()->CurrentHearth, lands ? c.landed : 0.0f) << c.name;
    EXPECT_EQ(ship()->GetCurrentBooster(), lands ? 3 : 4) << c.name;
    EXPECT_EQ(match().DamagedCount, lands ? 1 : 0) << c.name;
    EXPECT_EQ(match().IsUndamaged, !lands) << c.name;
    EXPECT_EQ(core()->IsShieldRunning(), c.outcome == Outcome::LIGHTNING) << c.name;
    EXPECT_EQ(ship()->IsImmortal, c.outcome == Outcome::LIGHTNING) << c.name;
}

// Fixture cores: V2 = 10 + (level + 1), so the aqua core blocks 11 at level 0 and 12 at level 1.
INSTANTIATE_TEST_SUITE_P(
    Table, CoreHitRules,
    ::testing::Values(
        CoreHit{"aqua blocks a hit below its block", 3, 1, 10, false, false, Outcome::IGNORED, 0},
        CoreHit{"aqua block equal to the hit", 3, 1, 12, false, false, Outcome::IGNORED, 0},
        CoreHit{"aqua takes its block off a larger hit", 3, 1, 30, false, false, Outcome::LANDS, 18},
        CoreHit{"regeneration core blocks nothing", 0, 12, 30, false, true, Outcome::LANDS, 30},
        CoreHit{"burst core at 10 answers on a low roll", 1, 10, 30, false, true, Outcome::BURST, 0},
        CoreHit{"burst core at 10 lets a high roll land", 1, 10, 30, false, false, Outcome::LANDS, 30},
        CoreHit{"burst core below 10 never answers", 1, 9, 30, false, true, Outcome::LANDS, 30},
        CoreHit{"burst core never answers on the first launch", 1, 10, 30, true, true, Outcome::LANDS, 30},
        CoreHit{"lightning core at 10 raises its shield on a low roll", 2, 10, 30, false, true, Outcome::LIGHTNING, 0},
        CoreHit{"lightning core at 10 lets a high roll land", 2, 10, 30, false, false, Outcome::LANDS, 30}),
    [](const auto& info) { return "Case" + std::to_string(info.index); });

TEST_F(ShipFixture, AquaCoreSavesOnlyTheFirstFatalHitOfAMatch) {
    record().PlayerProfile.GetPowerCoreInfo(3)->Level = 10;
    player->ChangePowercore(3);
    const float block = core()->BlockDamage();
    ship()->CurrentHearth = 20.0f;

    ship()->OnHit(20.0f + block, false);
    EXPECT_FLOAT_EQ(ship()->CurrentHearth, 20.0f);
    EXPECT_FALSE(play->IsFirstFatalDamaged);
    EXPECT_TRUE(player->Shield->IsRunning());
    EXPECT_TRUE(ship()->IsImmortal);

    Seconds(player->Shield->TimeShield + 0.1f);
    EXPECT_FALSE(ship()->IsImmortal);
    ship()->OnHit(20.0f + block, false);
    EXPECT_TRUE(ship()->IsDead);
    EXPECT_FALSE(player->gameObject()->activeSelf()) << "death hides the rig, for a revive";
}

TEST_F(ShipFixture, AquaCoreLetsAFatalHitThroughBelowLevel10) {
    record().PlayerProfile.GetPowerCoreInfo(3)->Level = 9;
    player->ChangePowercore(3);
    ship()->CurrentHearth = 5.0f;
    ship()->OnHit(100.0f, false);
    EXPECT_TRUE(ship()->IsDead);
    EXPECT_TRUE(play->IsFirstFatalDamaged);
}

TEST_F(ShipFixture, HitsAreIgnoredOffScreenWhileImmortalAndOutsidePlaying) {
    const float full = ship()->CurrentHearth;
    ship()->SetCurrentBooster(2);

    play->GameStatus = Status::WAIT;
    ship()->OnHit(30.0f, false);
    play->GameStatus = Status::PLAYING;

    ship()->IsImmortal = true;
    ship()->OnHit(30.0f, false);
    ship()->IsImmortal = false;

    ship()->transform()->SetPosition({0.0f, 20.0f, 0.0f});
    ship()->OnHit(30.0f, false);
    ship()->transform()->SetPosition({0.0f, -4.0f, 0.0f});

    ship()->OnHit(0.0f, false);

    EXPECT_FLOAT_EQ(ship()->CurrentHearth, full);
    EXPECT_EQ(ship()->GetCurrentBooster(), 2);
    EXPECT_EQ(match().DamagedCount, 0);
    EXPECT_TRUE(match().IsUndamaged);
}

TEST_F(ShipFixture, EveryLandedHitCostsOnePowerLevelDownToZero) {
    ship()->SetCurrentBooster(2);
    for (int i = 0; i < 4; ++i) ship()->OnHit(1.0f, false);
    EXPECT_EQ(ship()->GetCurrentBooster(), 0);
    EXPECT_EQ(match().DamagedCount, 4);
}

TEST_F(ShipFixture, PowerUpsRaiseTheLevelUpToSix) {
    for (int i = 0; i < 8; ++i) ship()->TransformToNextBooster();
    EXPECT_EQ(ship()->GetCurrentBooster(), 6);
}

TEST_F(ShipFixture, FirstHitEverShowsItsHintOnce) {
    ASSERT_TRUE(record().TutorialInfo.FirstDamaged);
    ship()->OnHit(1.0f, false);
    EXPECT_FALSE(record().TutorialInfo.FirstDamaged);
    EXPECT_EQ(play->GameStatus, Status::PLAYING) << "the hint pauses only after its delay";
}

TEST_F(ShipFixture, TimedShieldMakesTheShipImmortalForItsTime) {
    player->Shield->ActiveShield();
    EXPECT_TRUE(ship()->IsImmortal);
    Seconds(2.9f);
    EXPECT_TRUE(ship()->IsImmortal);
    const float hp = ship()->CurrentHearth;
    ship()->OnHit(10.0f, false);
    EXPECT_FLOAT_EQ(ship()->CurrentHearth, hp);
    Seconds(0.2f);
    EXPECT_FALSE(ship()->IsImmortal);
    EXPECT_FALSE(player->Shield->gameObject()->activeSelf());
    ship()->OnHit(10.0f, false);
    EXPECT_FLOAT_EQ(ship()->CurrentHearth, hp - 10.0f);
}

TEST_F(ShipFixture, TimedShieldStandsStillWhileTheMatchIsFrozen) {
    player->Shield->ActiveShield();
    engine::Time::timeScale = 0.0f;
    Seconds(5.0f);
    EXPECT_TRUE(ship()->IsImmortal);
    engine::Time::timeScale = 1.0f;
    Seconds(3.1f);
    EXPECT_FALSE(ship()->IsImmortal);
}

TEST_F(ShipFixture, ImmortalityLastsWhileEitherShieldRuns) {
    player->ChangePowercore(2);
    core()->RaiseShield();  // V2 = 11 s at level 0
    player->Shield->ActiveShield();
    Seconds(3.5f);
    EXPECT_FALSE(player->Shield->IsRunning());
    EXPECT_TRUE(ship()->IsImmortal) << "the core's shield still runs";
    Seconds(8.0f);
    EXPECT_FALSE(core()->IsShieldRunning());
    EXPECT_FALSE(ship()->IsImmortal);
}

}  // namespace
