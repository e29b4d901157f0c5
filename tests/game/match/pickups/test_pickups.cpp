// Pickups: what each kind does when collected, collection by the ship, the drone and
// the magnet, the pop-out from a wreck, the lifetime, and the state rule (coins count
// after the match has ended, nothing else does).
#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/physics/CircleCollider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "game/combat/FlownParts.h"
#include "game/combat/player/Drone.h"
#include "game/combat/player/ShipTestSupport.h"
#include "game/match/pickups/MagnetEffect.h"

namespace {

using ship_test::ShipFixture;
using Status = game::PlayController::Game_Status;

struct PickupCase {
    const char* kind;
    int id;
    std::function<void(ShipFixture&)> arrange;
    std::function<void(ShipFixture&)> check;
};

class PickupEffect : public ShipFixture, public ::testing::WithParamInterface<PickupCase> {
protected:
    // The collection itself, as a contact's flight ends.
    void Collect(game::ItemObject* item) {
        item->OnCollect();
        Seconds(0.5f);  // the collected fade and growth end, the item goes
    }
};

TEST_P(PickupEffect, CollectingAppliesTheKindsEffect) {
    const PickupCase& c = GetParam();
    if (c.arrange) c.arrange(*this);
    game::ItemObject* item = Item(c.kind);
    ASSERT_NE(item, nullptr);
    item->Id = c.id;
    item->Value = 3.0f;
    engine::Ref<game::ItemObject> ref = item;
    Collect(item);
    c.check(*this);
    EXPECT_FALSE(static_cast<bool>(ref)) << c.kind << ": the item is removed";
    EXPECT_TRUE(play->ListItem.empty()) << c.kind << ": and taken out of the list";
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, PickupEffect,
    ::testing::Values(
        PickupCase{"coin", 0, nullptr, [](ShipFixture& f) { EXPECT_FLOAT_EQ(f.match().CoinColect, 3.0f); }},
        PickupCase{"powerup", 0, [](ShipFixture& f) { f.ship()->SetCurrentBooster(2); },
                   [](ShipFixture& f) {
                       EXPECT_EQ(f.ship()->GetCurrentBooster(), 3);
                       EXPECT_EQ(f.match().PowerUpColect, 1);
                       EXPECT_FALSE(f.record().TutorialInfo.FirstPowerUp);
                   }},
        PickupCase{"ship", 1, nullptr,
                   [](ShipFixture& f) {
                       EXPECT_EQ(f.player->CurrentShip, 1);
                       EXPECT_FLOAT_EQ(f.ship()->MaxHearth, 400.0f);
                       EXPECT_FALSE(f.record().TutorialInfo.FirstPart);
                   }},
        PickupCase{"tiny", 4, nullptr, [](ShipFixture& f) { EXPECT_EQ(f.player->CurrentTinyShip, 4); }},
        PickupCase{"core", 2, nullptr,
                   [](ShipFixture& f) {
                       EXPECT_EQ(f.player->CurrentPowerCore, 0) << "a core pickup has no effect";
                       EXPECT_FLOAT_EQ(f.ship()->GetCurrentHpPercentage(), 100.0f);
                   }},
        PickupCase{"aura", 0, nullptr,
                   [](ShipFixture& f) {
                       EXPECT_TRUE(f.ship()->IsAura);
                       EXPECT_EQ(f.match().SuperCollect, 1);
                       EXPECT_EQ(f.match().NumUseSuperBooster, 1);
                   }},
        PickupCase{"regen", 0, [](ShipFixture& f) { f.ship()->CurrentHearth = f.ship()->MaxHearth * 0.5f; },
                   [](ShipFixture& f) {
                       EXPECT_NEAR(f.ship()->GetCurrentHpPercentage(), 70.0f, 1e-3f);
                       EXPECT_EQ(f.match().RegenCollect, 1);
                   }},
        PickupCase{"drone", 0, nullptr,
                   [](ShipFixture& f) {
                       ASSERT_NE(f.player->Drone.get(), nullptr);
                       EXPECT_EQ(f.player->Drone->ChaPa.get(), f.ship());
                   }}),
    [](const auto& info) { return std::string(info.param.kind); });

// A part pickup carries another unlocked part; what it swaps in flies at no less than
// the level and rank of the part it replaces, and the saved record is left as it was.
struct PartPickupCase {
    const char* name;
    const char* kind;  // "ship" or "tiny"
    int flyingLevel, flyingRank;
    int pickedLevel, pickedRank;  // the picked part's saved level and rank
    int level, rank;              // what flies afterwards
};

class PartPickupGrade : public ShipFixture, public ::testing::WithParamInterface<PartPickupCase> {};

TEST_P(PartPickupGrade, NeverSwapsInALowerPart) {
    const PartPickupCase& c = GetParam();
    const bool main = std::string(c.kind) == "ship";
    game::Profile& profile = record().PlayerProfile;
    game::Part* flying = main ? profile.GetShipInfo(0) : profile.GetTinyInfo(0);
    game::Part* picked = main ? profile.GetShipInfo(1) : profile.GetTinyInfo(1);
    flying->Level = c.flyingLevel;
    flying->Rank = c.flyingRank;
    picked->Level = c.pickedLevel;
    picked->Rank = c.pickedRank;
    picked->IsUnlock = true;
    Assemble(0, 0, 0);  // a fresh match start flies the saved parts
    const game::Part savedBefore = *picked;

    game::ItemObject* item = Item(c.kind);
    ASSERT_NE(item, nullptr);
    item->Id = 1;
    item->OnCollect();
    Seconds(0.5f);

    ASSERT_EQ(main ? player->CurrentShip : player->CurrentTinyShip, 1);
    std::vector<game::MainPart*> parts;
    if (main) {
        parts = {ship()->MainParts[0].get(), ship()->MainParts[3].get()};
    } else {
        parts = {player->TinyL.get(), player->TinyR.get()};
    }
    for (game::MainPart* part : parts) {
        ASSERT_NE(part, nullptr);
        EXPECT_EQ(part->PartLevel, c.level);
        EXPECT_EQ(part->PartRank, c.rank);
    }
    const game::FlownParts flown = game::FlownParts::Current();
    EXPECT_EQ(main ? flown.ShipRank() : flown.TinyShipRank(), c.rank) << "the damage rules see the rank flown";
    EXPECT_EQ(*picked, savedBefore) << "the saved part keeps its own level and rank";
}

INSTANTIATE_TEST_SUITE_P(Cases, PartPickupGrade,
                         ::testing::Values(PartPickupCase{"ShipBelowTheFlyingOne", "ship", 30, 1, 2, 0, 30, 1},
                                           PartPickupCase{"ShipAboveTheFlyingOne", "ship", 5, 0, 20, 2, 20, 2},
                                           PartPickupCase{"ShipOfHigherRankLowerLevel", "ship", 40, 0, 10, 2, 40, 2},
                                           PartPickupCase{"SubShipBelowTheFlyingOne", "tiny", 45, 1, 0, 0, 45, 1},
                                           PartPickupCase{"SubShipAboveTheFlyingOne", "tiny", 3, 0, 12, 1, 12, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ShipFixture, AfterTheMatchOnlyCoinsStillCount) {
    play->GameStatus = Status::GAMEOVER;
    ship()->SetCurrentBooster(2);
    game::ItemObject* coin = Item("coin");
    coin->Value = 5.0f;
    game::ItemObject* power = Item("powerup");
    coin->OnCollect();
    power->OnCollect();
    Seconds(0.5f);
    EXPECT_FLOAT_EQ(match().CoinColect, 5.0f);
    EXPECT_EQ(ship()->GetCurrentBooster(), 2);
    EXPECT_EQ(match().PowerUpColect, 0);
    EXPECT_TRUE(play->ListItem.empty()) << "both are removed all the same";
}

struct ContactCase {
    const char* kind;
    const char* otherTag;
    bool collected;  // flies into the other object and is collected
    bool absorbed;   // starts flying to the magnet
};

class PickupContact : public ShipFixture, public ::testing::WithParamInterface<ContactCase> {};

TEST_P(PickupContact, WhoCollectsWhat) {
    const ContactCase& c = GetParam();
    game::ItemObject* item = Item(c.kind, {2.0f, 2.0f, 0.0f});
    engine::GameObject* other = engine::GameObject::Create("Other");
    other->tag = c.otherTag;
    auto* collider = other->AddComponent<engine::CircleCollider2D>();
    item->OnTriggerEnter2D(collider);
    EXPECT_EQ(item->_absorb, c.absorbed) << c.kind << " / " << c.otherTag;
    EXPECT_EQ(!item->_collider2D->enabled(), c.collected) << c.kind << " / " << c.otherTag;
}

INSTANTIATE_TEST_SUITE_P(
    Table, PickupContact,
    ::testing::Values(ContactCase{"coin", "Player", true, false}, ContactCase{"coin", "Drone", true, false},
                      ContactCase{"coin", "Magnet", false, true}, ContactCase{"powerup", "Drone", true, false},
                      ContactCase{"powerup", "Magnet", false, true}, ContactCase{"ship", "Player", true, false},
                      ContactCase{"ship", "Drone", false, false}, ContactCase{"ship", "Magnet", false, false},
                      ContactCase{"tiny", "Magnet", false, false}, ContactCase{"drone", "Drone", false, false},
                      ContactCase{"regen", "Enemy", false, false}),
    [](const auto& info) { return "Case" + std::to_string(info.index); });

TEST_F(ShipFixture, ContactFliesTheItemIntoTheShipAndCollectsItOnArrival) {
    game::ItemObject* coin = Item("coin", {1.0f, -3.0f, 0.0f});
    coin->Value = 2.0f;
    engine::Ref<game::ItemObject> ref = coin;
    coin->OnTriggerEnter2D(ship()->OwnCollider.get() ? ship()->OwnCollider.get()
                                                     : ship()->GetComponent<engine::Collider2D>());
    Seconds(0.1f);
    EXPECT_FLOAT_EQ(match().CoinColect, 0.0f) << "still in flight";
    Seconds(0.1f);
    EXPECT_FLOAT_EQ(match().CoinColect, 2.0f);
    EXPECT_FALSE(static_cast<bool>(ref));
}

TEST_F(ShipFixture, MagnetPullsAtSixUnitsASecondWithoutOvershooting) {
    game::ItemObject* coin = Item("coin", {0.0f, 2.0f, 0.0f});
    engine::GameObject* magnet = engine::GameObject::Create("MagnetPoint");
    magnet->transform()->SetPosition({0.0f, -1.0f, 0.0f});
    coin->SetAbsorb(magnet->transform());
    Seconds(0.25f);
    EXPECT_NEAR(coin->transform()->position().y, 2.0f - 6.0f * 0.25f, 0.02f);
    Seconds(1.0f);
    EXPECT_NEAR(coin->transform()->position().y, -1.0f, 1e-4f);
}

TEST_F(ShipFixture, PopOutLandsNearTheWreckWithinTheShipsBordersInX) {
    const game::Borders& b = ship()->PlayerMoving->Borders;
    for (int i = 0; i < 40; ++i) {
        const float x = (i % 2 == 0) ? b.MaxX : b.MinX;
        game::ItemObject* item = Item("powerup", {x, 1.0f, 0.0f});
        item->OnStartMove({x, 1.0f, 0.0f});
        EXPECT_FLOAT_EQ(item->transform()->localScale().x, 0.0f) << "it starts from nothing";
        Seconds(0.3f);
        const engine::Vector3 p = item->transform()->position();
        EXPECT_GE(p.x, b.MinX);
        EXPECT_LE(p.x, b.MaxX);
        EXPECT_LE(p.y, 1.0f + 1e-4f);
        EXPECT_GE(p.y, 0.5f - 1e-4f);
        EXPECT_LE(std::fabs(p.x - x), 0.5f + 1e-4f);
        EXPECT_FLOAT_EQ(item->transform()->localScale().x, 1.0f) << "back to its authored scale";
    }
}

TEST_F(ShipFixture, AnItemLivesTenSecondsWhateverItsTemplateSays) {
    game::ItemObject* item = Item("regen");  // the template authors 99 s
    engine::Ref<game::ItemObject> ref = item;
    EXPECT_FLOAT_EQ(item->TimeAlive, 10.0f);
    Seconds(9.9f);
    EXPECT_TRUE(static_cast<bool>(ref));
    Seconds(0.2f);
    EXPECT_FALSE(static_cast<bool>(ref));
    EXPECT_TRUE(play->ListItem.empty());
}

TEST_F(ShipFixture, OnlyCoinsAndPowerUpsAreAutoCollected) {
    for (const char* kind : {"coin", "powerup", "ship", "tiny", "core", "aura", "regen", "drone"}) {
        game::ItemObject* item = Item(kind);
        const bool automatic = item->ItemType == game::ItemType::GOLD || item->ItemType == game::ItemType::POWER_UP;
        EXPECT_EQ(item->IsAutoCollect(), automatic) << kind;
    }
}

TEST_F(ShipFixture, CoinPictureIsTheFirstSpriteBelowTheObject) {
    game::ItemObject* coin = Item("coin");
    EXPECT_EQ(coin->SpriteView.get(), coin->GetComponentInChildren<engine::SpriteRenderer>(true));
    EXPECT_TRUE(coin->IsInsideCamera());
    coin->transform()->SetPosition({0.0f, 9.0f, 0.0f});
    EXPECT_FALSE(coin->IsInsideCamera());
}

}  // namespace

namespace {

struct RingCase {
    float t;
    int ring;  // 0 outer, 2 inner
    float alpha, scale;
};

class MagnetRings : public ::testing::TestWithParam<RingCase> {};

TEST_P(MagnetRings, EachRingFadesInShrinksAndFadesOutOnTheCyclesClock) {
    const RingCase& c = GetParam();
    game::MagnetEffect rings;  // defaults: shrink 0.5 s, fades 0.2 s
    EXPECT_NEAR(rings.RingAlpha(c.ring, c.t), c.alpha, 1e-4f) << "t " << c.t << " ring " << c.ring;
    EXPECT_NEAR(rings.RingScale(c.ring, c.t), c.scale, 1e-4f) << "t " << c.t << " ring " << c.ring;
}

INSTANTIATE_TEST_SUITE_P(Table, MagnetRings,
                         ::testing::Values(RingCase{0.0f, 2, 0.0f, 0.5f},  // the inner ring starts at once
                                           RingCase{0.1f, 2, 0.5f, 0.5f},  // half faded in
                                           RingCase{0.1f, 0, 0.0f, 1.0f},  // the outer one waits 0.2 s
                                           RingCase{0.3f, 0, 0.5f, 1.0f},
                                           RingCase{0.3f, 1, 1.0f, 0.75f},   // the middle one starts shrinking
                                           RingCase{0.5f, 1, 1.0f, 0.375f},  // halfway through its 0.4 s
                                           RingCase{0.65f, 0, 1.0f, 0.5f},   // the outer one shrinks over 0.5 s
                                           RingCase{0.9f, 0, 1.0f, 0.0f},
                                           RingCase{1.0f, 0, 0.5f, 0.0f},  // and fades out
                                           RingCase{1.35f, 0, 0.0f, 0.0f}));

TEST(MagnetRingsCycle, RestartsEvery1point4Seconds) {
    game::MagnetEffect rings;
    EXPECT_NEAR(rings.CycleTime(), 1.4f, 1e-5f);
}

}  // namespace
