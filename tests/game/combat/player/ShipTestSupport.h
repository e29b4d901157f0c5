// Shared set-up of the ship and pickup tests: the game's engine (support/GameEngineFixture.h)
// on the test fixtures (small ships, sub ships, cores, a drone, pickups and a rig under
// templates/shiptest/) before the game's own resources, a record that has seen its first
// launch, a camera, a match controller in PLAYING and the rig assembled as a match start
// does it. Helpers reseed the next roll, find screen points and make pickups.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>

#include "engine/assets/Templates.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/render/Camera.h"
#include "game/combat/MainPart.h"
#include "game/combat/player/MainFighter.h"
#include "game/combat/player/Player.h"
#include "game/combat/player/PlayerMoving.h"
#include "game/combat/player/PowerCore.h"
#include "game/match/PlayController.h"
#include "game/match/pickups/ItemObject.h"
#include "game/rules/DataManager.h"
#include "support/GameEngineFixture.h"
#include "support/PlayingMatch.h"

namespace ship_test {

/// An engine, a record, a camera, a PLAYING match controller and the assembled test rig.
class ShipFixture : public test_support::GameEngineFixture {
protected:
    ShipFixture() : GameEngineFixture({(std::filesystem::path(__FILE__).parent_path() / "fixtures").string()}) {
        record().IsFirstTimeOpen = false;
        engine::Random::InitState(7);
    }

    void SetUp() override {
        test_support::MakeMainCamera();
        player = engine::InstantiateTemplate<game::Player>("templates/shiptest/rig");
        ASSERT_NE(player, nullptr);
        play = engine::GameObject::Create("Play")->AddComponent<game::PlayController>();
        Assemble(0, 0, 0);
        Frame();  // starts: the steering fits its borders
        play->GameStatus = game::PlayController::Game_Status::PLAYING;
    }

public:
    /// The three changes a match start makes, in its order.
    void Assemble(int ship, int tiny, int core) {
        player->ChangeShip(ship);
        player->ChangeTinyShip(tiny);
        player->ChangePowercore(core);
    }

    game::MatchData& match() { return game::DataManager::Instance().MatchData; }
    game::MainFighter* ship() { return player->MainFighter.get(); }
    game::PowerCore* core() { return player->PowerCore.get(); }

    /// The screen pixel of a world point.
    static engine::Vector2 Screen(engine::Vector3 world) {
        const engine::Vector3 p = engine::Camera::main()->WorldToScreenPoint(world);
        return {p.x, p.y};
    }

    /// Reseeds the generator so that the next percent roll comes out below 20 (`proc`) or not.
    static void NextRollProcs(bool proc) {
        for (uint64_t seed = 1; seed < 10000; ++seed) {
            engine::Random::InitState(seed);
            const bool low = engine::Random::Range(0, 100) < 20;
            if (low == proc) {
                engine::Random::InitState(seed);
                return;
            }
        }
        FAIL() << "no seed found";
    }

    /// A pickup of fixture kind `name` ("coin", "powerup", ...) at `at`, listed in the match.
    game::ItemObject* Item(const std::string& name, engine::Vector3 at = {0, 0, 0}) {
        auto* item = engine::InstantiateTemplate<game::ItemObject>("templates/shiptest/item_" + name);
        if (item) {
            item->transform()->SetPosition(at);
            play->ListItem.push_back(item);
        }
        return item;
    }

    game::Player* player = nullptr;
    game::PlayController* play = nullptr;
};

}  // namespace ship_test
