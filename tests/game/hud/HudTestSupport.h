// Shared set-up of the HUD tests: an engine on the game's resources with the game's
// layers, a fresh saved record in a memory store, the application root from its
// template (dialog manager, audio, template registry, event system), a bare match
// controller in PLAYING and the HUD from its template; frames of the fixed step, real
// seconds of them, and taps through the real pointer path.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/assets/Templates.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/storage/MemoryPreferenceStore.h"
#include "engine/storage/Preferences.h"
#include "engine/ui/RectTransform.h"
#include "game/app/Boot.h"
#include "game/app/DataGame.h"
#include "game/app/GameController.h"
#include "game/app/Preference.h"
#include "game/match/MatchHud.h"
#include "game/match/MatchResults.h"
#include "game/match/PlayController.h"
#include "game/match/hud/UIPlay.h"
#include "game/rules/DataManager.h"

namespace hud_test {

inline engine::EngineConfig GameResources() {
    engine::EngineConfig config;
    config.resourceRoots = {QUORVEX_GENERATED_ASSETS_DIR, QUORVEX_ASSETS_DIR};
    return config;
}

/// A results flow that only counts what the match asked of it.
class CountingResults : public game::MatchResults {
public:
    int pauses = 0;
    void ShowPause() override { ++pauses; }
    void ShowRevive() override {}
    void ShowVictory() override {}
    void ShowGameOver() override {}
    void OpenDefeat() override {}
    bool IsRewardReady() const override { return false; }
    void ShowInterstitial() override {}
};

/// The engine, a fresh record and the application root; no match yet.
class GameFixture : public ::testing::Test {
protected:
    GameFixture() : audio(engine::NullAudioBackend::Install()) {
        game::ResetRunState();
        engine::Preferences::SetStore(std::make_unique<engine::MemoryPreferenceStore>());
        engine::Input::Reset();
        engine::Screen::width = 720;
        engine::Screen::height = 1280;
        _engine = std::make_unique<engine::Engine>(GameResources());
        game::PrepareBoot();
        _engine->SetInputSource([this] {
            for (auto& e : _pending) e();
            _pending.clear();
        });
        record().IsFirstTimeOpen = false;
        engine::Random::InitState(7);
        root = engine::InstantiateTemplate("templates/app/game_controller");
    }
    ~GameFixture() override {
        game::MatchResults::Install(nullptr);
        _engine.reset();
        game::ResetRunState();
        engine::Preferences::SetStore(std::make_unique<engine::MemoryPreferenceStore>());
        engine::Input::Reset();
        engine::Time::timeScale = 1.0f;
    }

public:
    game::DataGame& record() { return game::Preference::Instance().DataGame; }
    game::DataManager& data() { return game::DataManager::Instance(); }

    void Frame() { _engine->Step(engine::Time::fixedDeltaTime); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) Frame();
    }
    /// Whole frames covering `seconds` of real time.
    void RealSeconds(float seconds) {
        Frames(static_cast<int>(std::ceil(seconds / engine::Time::fixedDeltaTime - 1e-3f)));
    }
    /// Presses and releases at the centre of `element`, a frame each, through the event system.
    void Tap(const engine::RectTransform* element) {
        const engine::Rect r = element->screenRect();
        const engine::Vector2 p{r.x + r.width * 0.5f, r.y + r.height * 0.5f};
        _pending.push_back([p] { engine::Input::PointerDown(0, p); });
        Frame();
        _pending.push_back([p] { engine::Input::PointerUp(0, p); });
        Frame();
    }

    engine::NullAudioBackend& audio;
    engine::GameObject* root = nullptr;

private:
    std::unique_ptr<engine::Engine> _engine;
    std::vector<std::function<void()>> _pending;
};

/// GameFixture with a bare match controller in PLAYING and the HUD made by `MakeHud`.
class HudFixture : public GameFixture {
protected:
    void SetUp() override {
        ASSERT_NE(root, nullptr);
        play = engine::GameObject::Create("Play")->AddComponent<game::PlayController>();
        Frame();
        play->GameStatus = game::PlayController::Game_Status::PLAYING;
    }

    /// The HUD from its template, started (one frame).
    game::UIPlay* MakeHud() {
        hud = engine::InstantiateTemplate<game::UIPlay>("templates/hud/ui_play");
        Frame();
        return hud;
    }

public:
    game::PlayController* play = nullptr;
    game::UIPlay* hud = nullptr;
};

}  // namespace hud_test
