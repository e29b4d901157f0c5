// The ship content as the game loads it: every part, drone and pickup template loads
// cleanly and is wired as its kind needs (a weapon under every gun, the ids the weapon
// rules look at, the anchors and the magnet), every main ship, sub ship and core
// assembles through the match start and opens fire, and a rendered moment of play shows
// the ship, its escorts, its shots and the pickups (the picture is written out so a
// person can look at it).
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/assets/Templates.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "game/app/GameController.h"
#include "game/app/TemplateController.h"
#include "game/combat/MainPart.h"
#include "game/combat/player/BulletproofShield.h"
#include "game/combat/player/Drone.h"
#include "game/combat/player/MainFighter.h"
#include "game/combat/player/Player.h"
#include "game/combat/player/PowerCore.h"
#include "game/combat/player/Shield.h"
#include "game/combat/projectiles/Bullet.h"
#include "game/combat/weapons/CharacterShooting.h"
#include "game/combat/weapons/OrbShooting.h"
#include "game/match/PlayController.h"
#include "game/match/pickups/ItemObject.h"
#include "game/match/pickups/Magnet.h"
#include "game/record/Preference.h"
#include "game/rules/DataManager.h"
#include "support/GameEngineFixture.h"
#include "support/LogCapture.h"
#include "support/PlayingMatch.h"
#include "support/ScreenProbe.h"

namespace {

/// The game's resources and root, a camera and a match controller that makes the real rig.
class ShipContent : public test_support::GameEngineFixture {
protected:
    void SetUp() override {
        record().IsFirstTimeOpen = false;
        ASSERT_NE(engine::InstantiateTemplate("templates/app/game_controller"), nullptr);
        test_support::MakeMainCamera()->backgroundColor = engine::Color{0.02f, 0.027f, 0.06f, 1.0f};
        play = engine::GameObject::Create("Play")->AddComponent<game::PlayController>();
        Frames(2);
    }
    void Assemble(int ship, int tiny, int core) {
        game::DataManager& data = game::DataManager::Instance();
        data.CurrentShip = ship;
        data.CurrentTinyShip = tiny;
        data.CurrentPowerCore = core;
        play->InitData();  // makes the rig from its template the first time
        play->GameStatus = game::PlayController::Game_Status::PLAYING;
        player = play->Player.get();
        ASSERT_NE(player, nullptr);
    }
    int LiveBullets() { return static_cast<int>(engine::FindObjectsOfType<game::Bullet>().size()); }
    void UseRenderer(int w, int h) { engine().render().SetBackend(probe.Backend(w, h)); }

    game::PlayController* play = nullptr;
    game::Player* player = nullptr;
    test_support::ScreenProbe probe;
};

TEST_F(ShipContent, EveryPartDroneAndPickupTemplateLoadsCleanly) {
    test_support::LogCapture log;
    std::vector<std::string> paths = {"templates/ships/player"};
    for (int i = 0; i < 6; ++i) {
        paths.push_back("templates/ships/ship" + std::to_string(i));
        paths.push_back("templates/ships/subship" + std::to_string(i));
    }
    for (int i = 0; i < 4; ++i) paths.push_back("templates/ships/core" + std::to_string(i));
    for (int i = 0; i < 5; ++i) paths.push_back("templates/drones/drone" + std::to_string(i));
    for (const char* p : {"coin", "power_up", "ship_item", "tiny_item", "drone_item", "aura_item", "regen_item"})
        paths.push_back(std::string("templates/pickups/") + p);
    for (const std::string& path : paths) EXPECT_NE(engine::Resources::Load<engine::GameObject>(path), nullptr) << path;
    for (const std::string& line : log.lines) ADD_FAILURE() << line;
}

TEST_F(ShipContent, TheRegistryNamesEveryPartAndPickupOfTheRightKind) {
    const game::TemplateController* registry = game::GameController::TemplateController.get();
    ASSERT_NE(registry, nullptr);
    EXPECT_EQ(registry->MainShipTemplates.size(), 6u);
    EXPECT_EQ(registry->SubShipTemplates.size(), 6u);
    EXPECT_EQ(registry->CoreTemplates.size(), 4u);
    struct Row {
        const game::TemplateController::Template* tmpl;
        game::ItemType type;
    };
    for (Row row :
         {Row{&registry->CoinTemplate, game::ItemType::GOLD}, Row{&registry->PowerUpTemplate, game::ItemType::POWER_UP},
          Row{&registry->ShipItemTemplate, game::ItemType::SHIP},
          Row{&registry->TinyItemTemplate, game::ItemType::TINY_SHIP},
          Row{&registry->DroneItemTemplate, game::ItemType::DRONE},
          Row{&registry->AuraItemTemplate, game::ItemType::AURA},
          Row{&registry->RegenItemTemplate, game::ItemType::REGEN}}) {
        ASSERT_TRUE(static_cast<bool>(*row.tmpl));
        const auto* item = (*row.tmpl)->GetComponent<game::ItemObject>();
        ASSERT_NE(item, nullptr) << (*row.tmpl)->name;
        EXPECT_EQ(item->ItemType, row.type) << (*row.tmpl)->name;
    }
    EXPECT_EQ(registry->SpriteShipItem.size(), 6u);
    EXPECT_EQ(registry->SpriteTinyShipItem.size(), 6u);
    EXPECT_EQ(registry->SpriteDroneItem.size(), 5u);
}

class EachMainShip : public ShipContent, public ::testing::WithParamInterface<int> {};

TEST_P(EachMainShip, AssemblesWithItsGunsAndOpensFire) {
    const int id = GetParam();
    // With a folder for pictures, each ship's volley is drawn there too.
    const char* shots = std::getenv("QUORVEX_SHOTS_DIR");
    if (shots) UseRenderer(720, 1280);
    game::Preference::Instance().DataGame.PlayerProfile.GetShipInfo(id)->Level = 12;  // the extra gun too
    Assemble(id, id, id % 4);
    game::MainFighter* ship = player->MainFighter.get();
    ASSERT_NE(ship, nullptr);
    ASSERT_EQ(ship->MainParts.size(), 4u);
    for (int entry : {0, 3}) {
        game::MainPart* gun = ship->MainParts[static_cast<size_t>(entry)].get();
        ASSERT_NE(gun, nullptr);
        EXPECT_NE(dynamic_cast<game::WeaponMainPlayer*>(gun), nullptr);
        EXPECT_EQ(gun->PartInfo.PartType, game::PartType::MAIN);
        EXPECT_NE(gun->CharacterShooting.get(), nullptr) << "ship " << id << " entry " << entry;
        EXPECT_GT(gun->GetDamage(), 0.0f);
    }
    for (game::MainPart* sub : {player->TinyL.get(), player->TinyR.get()}) {
        ASSERT_NE(sub, nullptr);
        EXPECT_EQ(sub->PartInfo.PartType, game::PartType::SUB);
        EXPECT_EQ(sub->PartInfo.Id, id) << "the weapon rules look at the sub ship's Id";
        EXPECT_NE(sub->CharacterShooting.get(), nullptr);
    }
    EXPECT_EQ(player->PowerCore->Id, id % 4);
    EXPECT_TRUE(ship->MainParts[3]->gameObject()->activeSelf());
    EXPECT_NEAR(ship->Magnet->Range(), 0.7f, 1e-4f);
    EXPECT_GT(ship->MaxHearth, 100.0f);

    ship->SetCurrentBooster(6);
    Frames(90);
    if (id == 4) {
        auto* beam = ship->MainParts[0]->GetComponentInChildren<engine::LineRenderer>();
        ASSERT_NE(beam, nullptr);
        EXPECT_GE(beam->positionCount(), 2) << "the beam is drawn";
    } else {
        EXPECT_GT(LiveBullets(), 5) << "ship " << id << " fires";
    }
    if (shots) probe.Shoot(("ship" + std::to_string(id) + ".png").c_str());
}

INSTANTIATE_TEST_SUITE_P(Ships, EachMainShip, ::testing::Range(0, 6));

TEST_F(ShipContent, TheFirstShipAppearsBelowTheScreenAndGlidesIntoPlace) {
    Assemble(0, 0, 0);
    const engine::Vector3 rest = player->transform()->position();
    engine::Transform* ship = player->MainFighter->transform();
    EXPECT_NEAR(ship->position().y, rest.y + player->EntryOffset.y, 1e-4f);
    EXPECT_LT(ship->position().y, -6.4f) << "out of sight";
    Frames(36);
    EXPECT_NEAR(ship->position().x, rest.x, 1e-4f);
    EXPECT_NEAR(ship->position().y, rest.y, 1e-4f);
    Frames(5);
    EXPECT_NEAR(player->TinyL->transform()->position().y, player->MainFighter->TinyL->position().y, 0.01f)
        << "the sub ships caught up with their anchors";
}

TEST_F(ShipContent, EveryCoreHasItsSkill) {
    for (int id = 0; id < 4; ++id) {
        Assemble(0, 0, id);
        game::PowerCore* core = player->PowerCore.get();
        ASSERT_NE(core, nullptr);
        EXPECT_EQ(core->Id, id);
        EXPECT_EQ(core->PartInfo.PartType, game::PartType::COREPOWER);
        EXPECT_GE(core->V3(), 10.0f) << "a cool-down at level 0";
        EXPECT_EQ(dynamic_cast<game::OrbShooting*>(core->CharacterShooting.get()) != nullptr, id == 1)
            << "the burst core's ring";
        EXPECT_EQ(static_cast<bool>(core->Shield), id == 2) << "the lightning core's shield";
        EXPECT_GT(id == 3 ? core->BlockDamage() : 1.0f, 0.0f) << "the aqua core blocks";
    }
    Assemble(0, 0, 1);
    const int before = LiveBullets();
    ASSERT_TRUE(player->PowerCore->ActiveSkill());
    EXPECT_EQ(LiveBullets() - before, 12) << "the half-moon ring";
}

TEST_F(ShipContent, EveryDroneComesAsItsSkillSays) {
    Assemble(0, 0, 0);
    struct Row {
        bool hunts, bubble, weapon;
    };
    const Row rows[5] = {
        {false, true, false}, {true, false, true}, {false, false, true}, {true, false, true}, {true, false, true}};
    for (int id = 0; id < 5; ++id) {
        player->AppearDrone(id);
        game::Drone* drone = player->Drone.get();
        ASSERT_NE(drone, nullptr) << id;
        EXPECT_EQ(drone->IsAutoFindEnemy, rows[id].hunts) << id;
        EXPECT_EQ(static_cast<bool>(drone->PlayerShield), rows[id].bubble) << id;
        ASSERT_FALSE(drone->MainParts.empty());
        EXPECT_EQ(static_cast<bool>(drone->MainParts[0]->CharacterShooting), rows[id].weapon) << id;
        EXPECT_GT(drone->_timeAlive, 5.0f) << id;
        if (id >= 2) {
            EXPECT_GT(drone->Speed, 2.0f) << "drones 3 to 5 move fast";
        } else {
            EXPECT_LT(drone->Speed, 2.0f) << "drones 1 and 2 move slowly";
        }
    }
}

TEST_F(ShipContent, AMomentOfPlayLooksRight) {
    UseRenderer(720, 1280);
    game::Preference::Instance().DataGame.PlayerProfile.GetShipInfo(1)->Level = 12;
    Assemble(1, 2, 0);
    Frames(40);  // glided in
    game::MainFighter* ship = player->MainFighter.get();
    ship->SetCurrentBooster(6);
    player->AppearDrone(3);
    game::DataManager::Instance().ListBoosters[0] = true;
    player->MagnetPower->SetActive(true);
    Frames(80);  // the drone settles up left of the ship
    player->Shield->ActiveShield();
    game::TemplateController* registry = game::GameController::TemplateController.get();
    registry->CreateCoins(5.0f, {-1.2f, 1.0f}, 5, play);
    play->ListItem.push_back(registry->CreateAuraItem({1.5f, 0.5f, 0.0f}));
    play->ListItem.push_back(registry->CreateRegenItem({2.4f, 1.8f, 0.0f}));
    play->ListItem.push_back(registry->CreateShipItem({-2.2f, 2.6f, 0.0f}, 3));
    play->ListItem.push_back(registry->CreatePowerUp({0.6f, 2.8f, 0.0f}, true));
    Frames(30);
    probe.Shoot("ship_moment.png");
    if (HasFatalFailure()) return;

    // Not blank, and bright where the ship is (world (0, −4) is pixel (360, 1040)).
    int bright = 0, shipPixels = 0;
    for (int y = 0; y < 1280; y += 2)
        for (int x = 0; x < 720; x += 2) {
            if (probe.At(x, y).sum() > 300) {
                ++bright;
                if (std::abs(x - 360) < 60 && std::abs(y - 1040) < 60) ++shipPixels;
            }
        }
    EXPECT_GT(bright, 1500);
    EXPECT_GT(shipPixels, 150);
}

}  // namespace
