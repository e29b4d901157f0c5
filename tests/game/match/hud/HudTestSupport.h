// Shared set-up of the HUD tests: an engine on the game's resources with the game's
// layers, a fresh saved record in a memory store, the application root from its
// template (dialog manager, audio, template registry, event system), a bare match
// controller in PLAYING and the HUD from its template; frames of the fixed step, real
// seconds of them, and taps through the real pointer path.
#pragma once

#include <gtest/gtest.h>

#include "engine/assets/Templates.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "game/app/GameController.h"
#include "game/match/MatchHud.h"
#include "game/match/MatchQueries.h"
#include "game/match/MatchResults.h"
#include "game/match/PlayController.h"
#include "game/match/hud/UIPlay.h"
#include "game/rules/DataManager.h"
#include "support/GameEngineFixture.h"

namespace hud_test {

/// A results flow that only counts what the match asked of it.
class CountingResults : public game::MatchResults, public engine::Object {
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

/// The engine, a fresh record of a returning player and the application root; no match yet.
class GameFixture : public test_support::GameEngineFixture {
protected:
    GameFixture() {
        record().IsFirstTimeOpen = false;
        engine::Random::InitState(7);
        root = engine::InstantiateTemplate("templates/app/game_controller");
    }
    ~GameFixture() override { game::MatchQueries::InstallResults(nullptr); }

public:
    game::DataManager& data() { return game::DataManager::Instance(); }
    /// Whole frames covering `seconds` of real time: the HUD runs on it while the match is frozen.
    void RealSeconds(float seconds) { Seconds(seconds); }

    engine::GameObject* root = nullptr;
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
