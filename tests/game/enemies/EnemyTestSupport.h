// Shared set-up of the enemy, flight-path and wave tests: an engine on the test
// fixtures (templates/enemytest/: small enemies, a tower, a fence pair, paths, a coin,
// a stun effect, a bomb rocket) and the game's own resources, the game's layers, a
// fresh saved record past its first launch, a camera, a match controller in PLAYING,
// the player's ship on screen with a known play rectangle, an audio service on the
// null backend and a template registry with the fixture coin and stun effect. A
// recording HUD notes the boss warnings. Helpers step frames and seconds.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/assets/Resources.h"
#include "engine/assets/Templates.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/render/Camera.h"
#include "engine/storage/MemoryPreferenceStore.h"
#include "engine/storage/Preferences.h"
#include "game/app/AudioController.h"
#include "game/app/Boot.h"
#include "game/app/DataGame.h"
#include "game/app/GameController.h"
#include "game/app/GameLayers.h"
#include "game/app/Preference.h"
#include "game/app/TemplateController.h"
#include "game/combat/enemies/Enemy.h"
#include "game/combat/player/MainFighter.h"
#include "game/combat/player/Player.h"
#include "game/combat/player/PlayerMoving.h"
#include "game/match/MatchHud.h"
#include "game/match/PlayController.h"
#include "game/rules/DataManager.h"

namespace enemy_test {

inline engine::EngineConfig TestResources() {
    engine::EngineConfig config;
    config.resourceRoots = {(std::filesystem::path(__FILE__).parent_path() / "fixtures").string(),
                            QUORVEX_GENERATED_ASSETS_DIR, QUORVEX_ASSETS_DIR};
    return config;
}

/// Collects errors written to the log while it lives.
class ErrorCapture {
public:
    ErrorCapture() {
        _previous = engine::Log::SetSink([this](engine::LogLevel level, const std::string& m) {
            if (level >= engine::LogLevel::Error) lines.push_back(m);
        });
    }
    ~ErrorCapture() { engine::Log::SetSink(_previous); }
    ErrorCapture(const ErrorCapture&) = delete;
    ErrorCapture& operator=(const ErrorCapture&) = delete;
    bool Contains(const std::string& part) const {
        for (const auto& l : lines)
            if (l.find(part) != std::string::npos) return true;
        return false;
    }
    std::vector<std::string> lines;

private:
    engine::Log::Sink _previous;
};

/// A HUD that only notes when the boss warning and the bar colour came.
class RecordingHud : public game::MatchHud {
public:
    RecordingHud() { Install(this); }
    ~RecordingHud() override { Install(nullptr); }
    void Open() override {}
    void ShowDefeat() override {}
    void SetBorderColor(engine::Color) override { ++borderColors; }
    void ShowBossIncoming() override { bossWarnings.push_back(engine::Time::time); }
    void ShowCountDown() override {}
    void HideSkillButton() override {}
    void ShowSpeech(std::string_view, bool, bool, bool) override {}
    void HideSpeech() override {}
    bool IsSpeechVisible() const override { return false; }

    std::vector<float> bossWarnings;
    int borderColors = 0;
};

/// The play rectangle every test uses: x in [-3, 3), y in [-5, 5).
inline constexpr float PLAY_HALF_WIDTH = 3.0f;
inline constexpr float PLAY_HALF_HEIGHT = 5.0f;

class EnemyFixture : public ::testing::Test {
protected:
    EnemyFixture() : audio(engine::NullAudioBackend::Install()) {
        game::ResetRunState();
        engine::Preferences::SetStore(std::make_unique<engine::MemoryPreferenceStore>());
        engine::Input::Reset();
        _engine = std::make_unique<engine::Engine>(TestResources());
        game::PrepareBoot();
        record().IsFirstTimeOpen = false;
        game::DataManager::Instance().CurrentModeGame = 0;
        engine::Random::InitState(11);
    }
    ~EnemyFixture() override {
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

        engine::GameObject* sound = engine::GameObject::Create("AudioController");
        sound->AddComponent<engine::AudioSource>();
        game::GameController::AudioController = sound->AddComponent<game::AudioController>();

        templates = engine::GameObject::Create("TemplateController")->AddComponent<game::TemplateController>();
        templates->CoinTemplate = Template("templates/enemytest/coin");
        templates->StunEffect = Template("templates/enemytest/stun");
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
        ship->CurrentHearth = ship->MaxHearth = 1000;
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
    /// A live enemy from a fixture template at `at`, levelled like a wave driver does it.
    game::Enemy* Spawn(const std::string& name, engine::Vector3 at = {0, 0, 0}, int level = 0) {
        auto* enemy = engine::InstantiateTemplate<game::Enemy>("templates/enemytest/" + name);
        if (!enemy) return nullptr;
        enemy->transform()->SetPosition(at);
        enemy->SetLevel(level);
        play->ListEnemy.push_back(enemy);
        return enemy;
    }

    game::DataGame& record() { return game::Preference::Instance().DataGame; }
    game::MatchData& match() { return game::DataManager::Instance().MatchData; }

    engine::Engine& engineRef() { return *_engine; }
    void Frame() { _engine->Step(engine::Time::fixedDeltaTime); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) Frame();
    }
    /// Whole frames covering `seconds` of game time at time scale 1.
    void Seconds(float seconds) { Frames(static_cast<int>(std::ceil(seconds / engine::Time::fixedDeltaTime - 1e-3f))); }

    engine::NullAudioBackend& audio;
    game::TemplateController* templates = nullptr;
    game::Player* player = nullptr;
    game::MainFighter* ship = nullptr;
    game::PlayerMoving* steering = nullptr;
    game::PlayController* play = nullptr;

private:
    std::unique_ptr<engine::Engine> _engine;
};

}  // namespace enemy_test
