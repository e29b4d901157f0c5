// Shared set-up of the ship and pickup tests: an engine on the test fixtures (small
// ships, sub ships, cores, a drone, pickups and a rig under templates/shiptest/) and the
// game's own resources, the game's layers, a fresh saved record that has seen its first
// launch, a camera, a match controller in PLAYING and the rig assembled as a match
// start does it. Helpers step frames and seconds, drive the pointer, and make pickups.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/assets/Templates.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/storage/MemoryPreferenceStore.h"
#include "engine/storage/Preferences.h"
#include "game/app/Boot.h"
#include "game/app/DataGame.h"
#include "game/app/Preference.h"
#include "game/combat/MainPart.h"
#include "game/combat/player/MainFighter.h"
#include "game/combat/player/Player.h"
#include "game/combat/player/PlayerMoving.h"
#include "game/combat/player/PowerCore.h"
#include "game/match/PlayController.h"
#include "game/match/pickups/ItemObject.h"
#include "game/rules/DataManager.h"

namespace ship_test {

inline engine::EngineConfig TestResources() {
    engine::EngineConfig config;
    config.resourceRoots = {(std::filesystem::path(__FILE__).parent_path() / "fixtures").string(),
                            QUORVEX_GENERATED_ASSETS_DIR, QUORVEX_ASSETS_DIR};
    return config;
}

/// An engine, a record, a camera, a PLAYING match controller and the assembled test rig.
class ShipFixture : public ::testing::Test {
protected:
    ShipFixture() : audio(engine::NullAudioBackend::Install()) {
        game::ResetRunState();
        engine::Preferences::SetStore(std::make_unique<engine::MemoryPreferenceStore>());
        engine::Input::Reset();
        _engine = std::make_unique<engine::Engine>(TestResources());
        game::PrepareBoot();
        _engine->SetInputSource([this] {
            for (auto& e : _pending) e();
            _pending.clear();
        });
        record().IsFirstTimeOpen = false;
        engine::Random::InitState(7);
    }
    ~ShipFixture() override {
        _engine.reset();
        game::ResetRunState();
        engine::Preferences::SetStore(std::make_unique<engine::MemoryPreferenceStore>());
        engine::Input::Reset();
        engine::Time::timeScale = 1.0f;
    }

    void SetUp() override {
        engine::GameObject* cam = engine::GameObject::Create("Camera");
        cam->tag = "MainCamera";
        cam->transform()->SetPosition({0, 0, -10});
        cam->AddComponent<engine::Camera>();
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

    game::DataGame& record() { return game::Preference::Instance().DataGame; }
    game::MatchData& match() { return game::DataManager::Instance().MatchData; }
    game::MainFighter* ship() { return player->MainFighter.get(); }
    game::PowerCore* core() { return player->PowerCore.get(); }

    void Frame() { _engine->Step(engine::Time::fixedDeltaTime); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) Frame();
    }
    /// Whole frames covering `seconds` of real time.
    void Seconds(float seconds) { Frames(static_cast<int>(std::ceil(seconds / engine::Time::fixedDeltaTime - 1e-3f))); }

    /// Queues pointer events for the next frame.
    void Input(std::function<void()> event) { _pending.push_back(std::move(event)); }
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

    engine::NullAudioBackend& audio;
    game::Player* player = nullptr;
    game::PlayController* play = nullptr;

private:
    std::unique_ptr<engine::Engine> _engine;
    std::vector<std::function<void()>> _pending;
};

}  // namespace ship_test
