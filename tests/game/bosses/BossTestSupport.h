// Shared set-up of the boss tests: an engine on the test fixtures (templates/bosstest/:
// a boss on a swinging skeleton with two parts on slots, one part on a slot name that
// matches nothing, two decoration parts, and a marker blast) and the game's own
// resources; the game's layers; a fresh saved record; a camera; a match controller in
// PLAYING; the player's ship on screen in a known play rectangle; the null audio
// backend; a template registry with the real pickups. A recording HUD notes the speech
// panel. Helpers spawn a boss where it can be hit and step frames and seconds.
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
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/render/Camera.h"
#include "engine/storage/MemoryPreferenceStore.h"
#include "engine/storage/Preferences.h"
#include "game/app/AudioController.h"
#include "game/app/Boot.h"
#include "game/app/GameController.h"
#include "game/app/GameLayers.h"
#include "game/app/Preference.h"
#include "game/app/TemplateController.h"
#include "game/bosses/Boss.h"
#include "game/combat/MainPart.h"
#include "game/combat/player/MainFighter.h"
#include "game/combat/player/Player.h"
#include "game/combat/player/PlayerMoving.h"
#include "game/match/MatchHud.h"
#include "game/match/PlayController.h"
#include "game/rules/DataManager.h"

namespace boss_test {

/// A HUD that notes what the speech panel was asked to do.
class RecordingHud : public game::MatchHud {
public:
    RecordingHud() { Install(this); }
    ~RecordingHud() override { Install(nullptr); }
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

/// The play rectangle every test uses: x in [-3, 3), y in [-5, 5).
inline constexpr float PLAY_HALF_WIDTH = 3.0f;
inline constexpr float PLAY_HALF_HEIGHT = 5.0f;

class BossFixture : public ::testing::Test {
protected:
    BossFixture() : audio(engine::NullAudioBackend::Install()) {
        game::ResetRunState();
        engine::Preferences::SetStore(std::make_unique<engine::MemoryPreferenceStore>());
        engine::Input::Reset();
        engine::EngineConfig config;
        config.resourceRoots = {(std::filesystem::path(__FILE__).parent_path() / "fixtures").string(),
                                QUORVEX_GENERATED_ASSETS_DIR, QUORVEX_ASSETS_DIR};
        _engine = std::make_unique<engine::Engine>(config);
        game::PrepareBoot();
        record().IsFirstTimeOpen = false;
        // The hints that pause the match are seen: nothing freezes the clock under a test.
        record().TutorialInfo.FirstPowerUp = record().TutorialInfo.FirstDamaged = record().TutorialInfo.FirstPart =
            false;
        game::DataManager::Instance().CurrentModeGame = 0;
        engine::Random::InitState(7);
    }
    ~BossFixture() override {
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
        templates->CoinTemplate = Template("templates/pickups/coin");
        templates->PowerUpTemplate = Template("templates/pickups/power_up");
        templates->AuraItemTemplate = Template("templates/pickups/aura_item");
        templates->RegenItemTemplate = Template("templates/pickups/regen_item");
        templates->ShipItemTemplate = Template("templates/pickups/ship_item");
        templates->TinyItemTemplate = Template("templates/pickups/tiny_item");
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
        ship->CurrentHearth = ship->MaxHearth = 5000;
    }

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

    game::DataGame& record() { return game::Preference::Instance().DataGame; }
    game::MatchData& match() { return game::DataManager::Instance().MatchData; }
    engine::Engine& engineRef() { return *_engine; }

    void Frame() { _engine->Step(engine::Time::fixedDeltaTime); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) Frame();
    }
    /// Whole frames covering `seconds` of real time.
    void Seconds(float seconds) { Frames(static_cast<int>(std::ceil(seconds / engine::Time::fixedDeltaTime - 1e-3f))); }

    engine::NullAudioBackend& audio;
    game::TemplateController* templates = nullptr;
    game::Player* player = nullptr;
    game::MainFighter* ship = nullptr;
    game::PlayerMoving* steering = nullptr;
    game::PlayController* play = nullptr;
    RecordingHud hud;

private:
    std::unique_ptr<engine::Engine> _engine;
};

}  // namespace boss_test
