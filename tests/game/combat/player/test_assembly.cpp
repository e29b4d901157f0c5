// Assembly of the player's ship from its parts, and part changes that keep the share of
// hit points (not the points) and the power level.
#include <functional>

#include "ShipTestSupport.h"
#include "engine/core/World.h"
#include "engine/math/Mathf.h"
#include "game/combat/player/RandomRotation.h"
#include "game/combat/player/Shield.h"
#include "game/record/Profile.h"

namespace {

using ship_test::ShipFixture;

TEST_F(ShipFixture, AssemblyBindsSubShipsCoreAndAnchors) {
    game::MainFighter* s = ship();
    ASSERT_NE(s, nullptr);
    ASSERT_EQ(s->MainParts.size(), 4u);
    EXPECT_EQ(s->MainParts[1].get(), player->TinyL.get());
    EXPECT_EQ(s->MainParts[2].get(), player->TinyR.get());
    EXPECT_EQ(s->PowerCore.get(), core());
    EXPECT_EQ(core()->Character.get(), s);
    EXPECT_EQ(player->TinyL->Character.get(), s);
    // The pool: the ship's own 100 and both sub ships' 50.
    EXPECT_FLOAT_EQ(s->MaxHearth, 200.0f);
    EXPECT_FLOAT_EQ(s->CurrentHearth, 200.0f);
    // The sub ships ride on the anchors, the right one mirrored.
    Frame();
    EXPECT_NEAR(player->TinyL->transform()->position().x, s->TinyL->position().x, 1e-4f);
    EXPECT_NEAR(player->TinyR->transform()->position().x, s->TinyR->position().x, 1e-4f);
    EXPECT_LT(player->TinyR->transform()->localScale().x, 0.0f);
    EXPECT_GT(player->TinyL->transform()->localScale().x, 0.0f);
}

struct SwapCase {
    const char* name;
    std::function<void(game::Player&)> change;
    float percentBefore;
    int powerBefore;
};

class SwapKeepsShare : public ShipFixture, public ::testing::WithParamInterface<SwapCase> {};

TEST_P(SwapKeepsShare, PercentageAndPowerSurviveTheChange) {
    const SwapCase& c = GetParam();
    ship()->CurrentHearth = ship()->MaxHearth * c.percentBefore / 100.0f;
    ship()->SetCurrentBooster(c.powerBefore);
    const float pointsBefore = ship()->CurrentHearth;
    c.change(*player);
    Frame();
    ASSERT_NE(ship(), nullptr);
    EXPECT_NEAR(ship()->GetCurrentHpPercentage(), c.percentBefore, 1e-3f) << c.name;
    EXPECT_EQ(ship()->GetCurrentBooster(), c.powerBefore) << c.name;
    if (ship()->MaxHearth > 200.0f) {
        EXPECT_GT(ship()->CurrentHearth, pointsBefore) << "the points follow the new maximum";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Changes, SwapKeepsShare,
    ::testing::Values(SwapCase{"main ship to a bigger one at 40 %", [](game::Player& p) { p.ChangeShip(1); }, 40, 3},
                      SwapCase{"sub ships at 50 %", [](game::Player& p) { p.ChangeTinyShip(1); }, 50, 6},
                      SwapCase{"power core at 75 %", [](game::Player& p) { p.ChangePowercore(2); }, 75, 0},
                      SwapCase{"main ship while nearly dead", [](game::Player& p) { p.ChangeShip(1); }, 5, 1}),
    [](const auto& info) { return "Case" + std::to_string(info.index); });

TEST_F(ShipFixture, ShipChangeReplacesTheObjectAndRebindsTheSubShips) {
    // A handle: the old ship is deleted at the end of the frame.
    const engine::Ref<game::MainFighter> before(ship());
    before->transform()->SetPosition({1.5f, -2.0f, 0.0f});
    player->ChangeShip(1);
    EXPECT_NE(ship(), before.get());
    EXPECT_TRUE(before && before->IsDestroying()) << "the old ship goes at the end of the frame";
    EXPECT_NEAR(ship()->transform()->position().x, 1.5f, 1e-4f) << "the new ship takes the old one's place";
    EXPECT_NEAR(ship()->transform()->position().y, -2.0f, 1e-4f);
    EXPECT_EQ(ship()->transform()->parent(), player->transform());
    EXPECT_EQ(player->CurrentShip, 1);
    EXPECT_EQ(ship()->MainParts[1].get(), player->TinyL.get());
    EXPECT_FLOAT_EQ(ship()->MaxHearth, 400.0f);
    Frame();
    EXPECT_FALSE(before) << "the old ship is gone";
}

TEST_F(ShipFixture, AnIdOutsideTheListsChangesNothing) {
    game::MainFighter* before = ship();
    player->ChangeShip(7);
    player->ChangeTinyShip(-1);
    player->ChangePowercore(9);
    EXPECT_EQ(ship(), before);
    EXPECT_EQ(player->CurrentShip, 0);
    EXPECT_FLOAT_EQ(ship()->MaxHearth, 200.0f);
}

TEST_F(ShipFixture, MainGunsTakeTheSavedLevelAndTheExtraGunShowsFromLevel10) {
    struct Row {
        int level;
        bool extraShown;
    };
    for (Row row : {Row{0, false}, Row{9, false}, Row{10, true}, Row{25, true}}) {
        record().PlayerProfile.GetShipInfo(0)->Level = row.level;
        player->ChangeShip(0);
        EXPECT_EQ(ship()->MainParts[0]->PartLevel, row.level);
        EXPECT_EQ(ship()->MainParts[3]->PartLevel, row.level);
        EXPECT_EQ(ship()->MainParts[3]->gameObject()->activeSelf(), row.extraShown) << "level " << row.level;
    }
}

TEST_F(ShipFixture, SubShipsTakeTheirSavedLevelAndFourthSubShipSpraysFromLevel10) {
    game::Part* saved = record().PlayerProfile.GetTinyInfo(3);
    saved->Level = 12;
    saved->Rank = 1;
    player->ChangeTinyShip(3);
    for (game::MainPart* sub : {player->TinyL.get(), player->TinyR.get()}) {
        EXPECT_EQ(sub->PartLevel, 12);
        EXPECT_EQ(sub->PartRank, 1);
        EXPECT_FLOAT_EQ(sub->PartInfo.AttackSpeed, 0.5f);
        EXPECT_FLOAT_EQ(sub->GetComponentInChildren<game::RandomRotation>(true)->Speed, 0.2f);
    }
    // The sixth sub ships turn inwards.
    player->ChangeTinyShip(5);
    EXPECT_NEAR(engine::Mathf::DeltaAngle(0.0f, player->TinyL->transform()->localEulerAngles().z), -15.0f, 1e-3f);
    EXPECT_NEAR(engine::Mathf::DeltaAngle(0.0f, player->TinyR->transform()->localEulerAngles().z), 15.0f, 1e-3f);
}

TEST_F(ShipFixture, ReassemblyHidesTheTimedShield) {
    player->Shield->ActiveShield();
    EXPECT_TRUE(ship()->IsImmortal);
    player->ChangeTinyShip(1);
    EXPECT_FALSE(player->Shield->gameObject()->activeSelf());
    EXPECT_FALSE(ship()->IsImmortal);
}

}  // namespace
