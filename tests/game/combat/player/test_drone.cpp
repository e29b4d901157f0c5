// The drone: its lifetime and bubble from its first part and level, the bubble soaking
// up hits until it breaks, leaving (and being replaced), and where it flies.
#include <cmath>
#include <string>

#include "ShipTestSupport.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/LineRenderer.h"
#include "game/combat/player/BulletproofShield.h"
#include "game/combat/player/Drone.h"
#include "game/record/Profile.h"

namespace {

using ship_test::ShipFixture;

class DroneTest : public ShipFixture {
protected:
    game::Drone* Appear(int level = 0) {
        record().PlayerProfile.ListDroneInfos[0].Level = level;
        player->AppearDrone(0);
        return player->Drone.get();
    }
};

TEST_F(DroneTest, LifetimeAndBubbleGrowWithTheDronesLevel) {
    struct Row {
        int level;
        float bubble, lifetime;
    };
    // Fixture part: Value1 100 + 10 per level, Value2 5 + 1 per level.
    for (Row row : {Row{0, 100.0f, 5.0f}, Row{3, 130.0f, 8.0f}}) {
        game::Drone* drone = Appear(row.level);
        ASSERT_NE(drone, nullptr);
        EXPECT_EQ(drone->Level, row.level);
        EXPECT_FLOAT_EQ(drone->PlayerShield->Shield, row.bubble);
        EXPECT_FLOAT_EQ(drone->_timeAlive, row.lifetime);
        EXPECT_EQ(drone->MainParts[0]->Character.get(), ship()) << "its weapons fire for the ship";
    }
}

TEST_F(DroneTest, ItLeavesWhenItsTimeRunsOutAndIsGoneAfterItsFlight) {
    game::Drone* drone = Appear();
    engine::Ref<game::Drone> ref = drone;
    Seconds(4.9f);
    EXPECT_FALSE(drone->IsDead);
    Seconds(0.2f);
    EXPECT_TRUE(drone->IsDead);
    EXPECT_FALSE(drone->PlayerShield->gameObject()->activeSelf());
    EXPECT_FALSE(drone->OwnCollider->enabled());
    Seconds(1.6f);
    EXPECT_FALSE(static_cast<bool>(ref));
}

TEST_F(DroneTest, TheBubbleSoaksHitsUntilItBreaksThenIgnoresThem) {
    game::Drone* drone = Appear();  // 100 points
    game::BulletproofShield* bubble = drone->PlayerShield.get();
    bubble->OnHit(60.0f, false);
    EXPECT_FLOAT_EQ(bubble->Shield, 40.0f);
    EXPECT_FALSE(drone->IsDead);
    bubble->OnHit(40.0f, false);
    EXPECT_TRUE(drone->IsDead);
    bubble->OnHit(40.0f, false);
    EXPECT_FLOAT_EQ(bubble->Shield, 0.0f);
}

TEST_F(DroneTest, ANewDroneSendsTheOldOneAway) {
    game::Drone* first = Appear();
    game::Drone* second = Appear();
    EXPECT_NE(first, second);
    EXPECT_TRUE(first->IsDead);
    EXPECT_FALSE(second->IsDead);
    EXPECT_EQ(player->Drone.get(), second);
}

TEST_F(DroneTest, ItRestsUpLeftOfTheShipAndFliesToCoinsOnScreen) {
    game::Drone* drone = Appear();
    const engine::Vector3 s = ship()->transform()->position();
    EXPECT_NEAR(drone->Destination().x, s.x - 2.0f, 1e-4f);
    EXPECT_NEAR(drone->Destination().y, s.y + 1.0f, 1e-4f);
    Item("coin", {1.0f, 2.0f, 0.0f});
    Item("ship", {-1.0f, 1.0f, 0.0f});  // never a drone's target
    Seconds(1.05f);                     // the search starts after its first second
    EXPECT_NEAR(drone->Destination().x, 1.0f, 1e-4f);
    EXPECT_NEAR(drone->Destination().y, 2.0f, 1e-4f);
}

TEST_F(DroneTest, ItsLinksRunBetweenShipAndDrone) {
    game::Drone* drone = Appear();
    Frame();
    ASSERT_EQ(drone->LineConnect1->positionCount(), 2);
    EXPECT_NEAR(drone->LineConnect1->GetPosition(0).x, ship()->transform()->position().x, 1e-4f);
    EXPECT_NEAR(drone->LineConnect2->GetPosition(1).x, ship()->transform()->position().x, 1e-4f);
}

}  // namespace

namespace {

TEST_F(DroneTest, APartChangeRebindsTheDroneWithoutRenewingIt) {
    game::Drone* drone = Appear();
    drone->PlayerShield->OnHit(30.0f, false);
    Seconds(2.0f);
    const float left = drone->_timeAlive;
    player->ChangeShip(1);
    EXPECT_EQ(drone->ChaPa.get(), ship());
    EXPECT_EQ(drone->MainParts[0]->Character.get(), ship());
    EXPECT_FLOAT_EQ(drone->_timeAlive, left);
    EXPECT_FLOAT_EQ(drone->PlayerShield->Shield, 70.0f);
}

// An unlocked drone flies in with the ship at the match start once the drone system is
// open (LastCompleteStage, 0-based, above 24, as the home panel's drone button tests it);
// before that, or with no drone unlocked, none.
struct MatchStartCase {
    const char* name;
    int lastCompleteStage;  // 0-based; -1 for none
    bool droneUnlocked;
    bool flies;
};

class DroneAtMatchStart : public DroneTest, public ::testing::WithParamInterface<MatchStartCase> {};

TEST_P(DroneAtMatchStart, FliesWithTheShipOnlyOnceTheSystemIsOpen) {
    const MatchStartCase& c = GetParam();
    if (c.lastCompleteStage >= 0)
        record().ListStages[static_cast<size_t>(c.lastCompleteStage)].MissionsStatus[0].IsComplete = true;
    record().PlayerProfile.ListDroneInfos[0].IsUnlock = c.droneUnlocked;
    play->InitData();
    game::Drone* drone = player->Drone.get();
    ASSERT_EQ(drone != nullptr, c.flies);
    if (!drone) return;
    EXPECT_EQ(drone->ChaPa.get(), ship());
    // It keeps up with the ship: after the glide-in it rests up and to the left of it
    // (the fixture drone lives 5 s).
    Seconds(3.0f);
    ASSERT_TRUE(player->Drone.get()) << "still flying within its lifetime";
    const engine::Vector3 rest = ship()->transform()->position() + game::Drone::REST_OFFSET;
    const engine::Vector3 at = drone->transform()->position();
    EXPECT_LT(std::abs(at.x - rest.x) + std::abs(at.y - rest.y), 1.5f);
}

INSTANTIATE_TEST_SUITE_P(Cases, DroneAtMatchStart,
                         ::testing::Values(MatchStartCase{"JustOpen", 25, true, true},
                                           MatchStartCase{"LaterStageCompleted", 40, true, true},
                                           MatchStartCase{"OneStageShort", 24, true, false},
                                           MatchStartCase{"NothingCompleted", -1, true, false},
                                           MatchStartCase{"NoDroneUnlocked", 30, false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
