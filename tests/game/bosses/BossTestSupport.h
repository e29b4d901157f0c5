// Shared set-up of the boss tests: a playing match (support/PlayingMatch.h) on the test
// fixtures (templates/bosstest/: a boss on a swinging skeleton with two parts on slots,
// one part on a slot name that matches nothing, two decoration parts, and a marker
// blast), its pause-making hints seen, and a template registry with the real pickups.
// A recording HUD notes the speech panel. Helpers spawn a boss where it can be hit.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/Templates.h"
#include "engine/core/Object.h"
#include "engine/core/Random.h"
#include "game/app/TemplateController.h"
#include "game/bosses/Boss.h"
#include "game/combat/MainPart.h"
#include "game/match/MatchHud.h"
#include "game/match/MatchQueries.h"
#include "game/rules/DataManager.h"
#include "support/PlayingMatch.h"

namespace boss_test {

/// A HUD that notes what the speech panel was asked to do.
class RecordingHud : public game::MatchHud, public engine::Object {
public:
    RecordingHud() { game::MatchQueries::InstallHud(this); }
    ~RecordingHud() override { game::MatchQueries::InstallHud(nullptr); }
    RecordingHud(const RecordingHud&) = delete;
    RecordingHud& operator=(const RecordingHud&) = delete;
    void Open() override {}
    void ShowDefeat() override {}
    void SetBorderColor(engine::Color) override {}
    void ShowBossIncoming() override {}
    void ShowCountDown() override {}
    void HideSkillButton() override {}
    void ShowSpeech(std::string_view text, bool isNPC, bool, bool) override {
        speeches.emplace_back(text);
        npc.push_back(isNPC);
        visible = true;
    }
    void HideSpeech() override { visible = false; }
    bool IsSpeechVisible() const override { return visible; }

    std::vector<std::string> speeches;
    std::vector<bool> npc;
    bool visible = false;
};

class BossFixture : public test_support::PlayingMatchFixture {
protected:
    BossFixture() : PlayingMatchFixture((std::filesystem::path(__FILE__).parent_path() / "fixtures").string()) {
        SeeMatchHints();
        game::DataManager::Instance().CurrentModeGame = 0;
        engine::Random::InitState(7);
    }

    void RegisterTemplates(game::TemplateController& registry) override { RegisterGamePickups(registry); }
    void SetUp() override {
        PlayingMatchFixture::SetUp();
        ship->CurrentHearth = ship->MaxHearth = 5000;
    }

    /// A live boss of kind T from template `path` at `at` (on screen), levelled and listed
    /// as the wave driver does it; it starts at the next frame.
    template <class T = game::Boss>
    T* Spawn(const std::string& path, engine::Vector3 at = {0, 2, 0}, int level = 0) {
        auto* boss = engine::InstantiateTemplate<T>(path);
        if (!boss) return nullptr;
        boss->transform()->SetPosition(at);
        boss->SetLevel(level);
        play->ListEnemy.push_back(boss);
        return boss;
    }
    /// Destroys part `index` of `boss` with one hit.
    static void Kill(game::Boss& boss, int index) {
        game::MainPart* part = boss.MainParts[static_cast<size_t>(index)].get();
        ASSERT_NE(part, nullptr) << "part " << index;
        part->OnHit(part->CurrentHearth + 1.0f, false);
    }

    RecordingHud hud;
};

}  // namespace boss_test
