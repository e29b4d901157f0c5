// A match in progress for the combat tests, on GameEngineFixture: a suite's folder of test
// templates before the game's resources, a record past its first launch, a main camera,
// an audio service, a template registry the suite fills, the player's ship on a rig at the
// bottom of a known play rectangle (x in [-3, 3), y in [-5, 5)) and a match controller in
// PLAYING. Everything is made in SetUp, after one frame has started it.
#pragma once

#include <string>
#include <vector>

#include "engine/assets/Resources.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/render/Camera.h"
#include "game/app/AudioController.h"
#include "game/app/GameController.h"
#include "game/app/GameLayers.h"
#include "game/app/TemplateController.h"
#include "game/combat/player/MainFighter.h"
#include "game/combat/player/Player.h"
#include "game/combat/player/PlayerMoving.h"
#include "game/match/PlayController.h"
#include "game/rules/DataManager.h"
#include "support/GameEngineFixture.h"

namespace test_support {

/// The play rectangle of the combat tests: x in [-3, 3), y in [-5, 5).
inline constexpr float PLAY_HALF_WIDTH = 3.0f;
inline constexpr float PLAY_HALF_HEIGHT = 5.0f;

/// The main camera at the origin, looking at the play field from z = -10.
inline engine::Camera* MakeMainCamera() {
    engine::GameObject* cam = engine::GameObject::Create("Camera");
    cam->tag = "MainCamera";
    cam->transform()->SetPosition({0, 0, -10});
    return cam->AddComponent<engine::Camera>();
}

class PlayingMatchFixture : public GameEngineFixture {
protected:
    /// A match on the test templates under `fixtures`.
    explicit PlayingMatchFixture(const std::string& fixtures) : GameEngineFixture({fixtures}) {
        record().IsFirstTimeOpen = false;
    }

    /// Fills the registry with the pickups and effects the suite needs, before anything starts.
    virtual void RegisterTemplates(game::TemplateController& registry) = 0;

    void SetUp() override {
        MakeMainCamera();

        engine::GameObject* sound = engine::GameObject::Create("AudioController");
        sound->AddComponent<engine::AudioSource>();
        game::GameController::AudioController = sound->AddComponent<game::AudioController>();

        templates = engine::GameObject::Create("TemplateController")->AddComponent<game::TemplateController>();
        RegisterTemplates(*templates);
        game::GameController::TemplateController = templates;

        // The player's side: a rig whose ship sits at the bottom of the play rectangle.
        engine::GameObject* rig = engine::GameObject::Create("Player");
        player = rig->AddComponent<game::Player>();
        engine::GameObject* hull = engine::GameObject::Create("Ship", rig->transform());
        hull->tag = "Player";
        hull->layer = game::GameLayers::PLAYER;
        hull->transform()->SetPosition({0, -4, 0});
        hull->AddComponent<engine::CircleCollider2D>()->radius = 0.3f;
        steering = hull->AddComponent<game::PlayerMoving>();
        steering->IsMove = false;
        ship = hull->AddComponent<game::MainFighter>();
        ship->PlayerMoving = steering;
        player->MainFighter = ship;

        play = engine::GameObject::Create("Play")->AddComponent<game::PlayController>();
        play->Player = player;
        Frame();  // everything starts
        FixPlayRect();
        play->GameStatus = game::PlayController::Game_Status::PLAYING;
    }

    /// The play rectangle of the test, whatever the camera measured.
    void FixPlayRect() {
        game::Borders& r = steering->RealBorders;
        r.MinX = -PLAY_HALF_WIDTH;
        r.MaxX = PLAY_HALF_WIDTH;
        r.MinY = -PLAY_HALF_HEIGHT;
        r.MaxY = PLAY_HALF_HEIGHT;
    }

    static engine::GameObject* Template(const std::string& path) {
        return engine::Resources::Current()->LoadTemplate(path);
    }

    /// The hints that pause the match are seen, so nothing freezes the clock under a test.
    void SeeMatchHints() {
        record().TutorialInfo.FirstPowerUp = record().TutorialInfo.FirstDamaged = record().TutorialInfo.FirstPart =
            false;
    }
    /// The game's own pickups, for suites whose enemies and rocks drop them.
    static void RegisterGamePickups(game::TemplateController& registry) {
        registry.CoinTemplate = Template("templates/pickups/coin");
        registry.PowerUpTemplate = Template("templates/pickups/power_up");
        registry.AuraItemTemplate = Template("templates/pickups/aura_item");
        registry.RegenItemTemplate = Template("templates/pickups/regen_item");
        registry.ShipItemTemplate = Template("templates/pickups/ship_item");
        registry.TinyItemTemplate = Template("templates/pickups/tiny_item");
    }

    game::MatchData& match() { return game::DataManager::Instance().MatchData; }
    engine::Engine& engineRef() { return engine(); }

    game::TemplateController* templates = nullptr;
    game::Player* player = nullptr;
    game::MainFighter* ship = nullptr;
    game::PlayerMoving* steering = nullptr;
    game::PlayController* play = nullptr;
};

}  // namespace test_support
