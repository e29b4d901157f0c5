// Shared set-up of the enemy, flight-path and wave tests: a playing match
// (support/PlayingMatch.h) on the test fixtures (templates/enemytest/: small enemies, a
// tower, a fence pair, paths, a coin, a stun effect, a bomb rocket) with a template
// registry holding the fixture coin and stun effect. A recording HUD notes the boss
// warnings. Spawn makes a fixture enemy as a wave driver does.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/Templates.h"
#include "engine/core/Object.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "game/app/TemplateController.h"
#include "game/combat/enemies/Enemy.h"
#include "game/match/MatchHud.h"
#include "game/match/MatchQueries.h"
#include "game/rules/DataManager.h"
#include "support/PlayingMatch.h"

namespace enemy_test {

/// A HUD that only notes when the boss warning and the bar colour came.
class RecordingHud : public game::MatchHud, public engine::Object {
public:
    RecordingHud() { game::MatchQueries::InstallHud(this); }
    ~RecordingHud() override { game::MatchQueries::InstallHud(nullptr); }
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

class EnemyFixture : public test_support::PlayingMatchFixture {
protected:
    EnemyFixture() : PlayingMatchFixture((std::filesystem::path(__FILE__).parent_path() / "fixtures").string()) {
        game::DataManager::Instance().CurrentModeGame = 0;
        engine::Random::InitState(11);
    }

    void RegisterTemplates(game::TemplateController& registry) override {
        registry.CoinTemplate = Template("templates/enemytest/coin");
        registry.StunEffect = Template("templates/enemytest/stun");
    }
    void SetUp() override {
        PlayingMatchFixture::SetUp();
        ship->CurrentHearth = ship->MaxHearth = 1000;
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
};

}  // namespace enemy_test
