// Shared by the results tests: one launch of the real game (the end-to-end launch of
// the e2e tests) with a returning player's record, the way into a campaign or endless
// match from the Main screen, and the live objects the results flow works with.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/World.h"
#include "engine/storage/SqlitePreferenceStore.h"
#include "game/app/GameController.h"
#include "game/dialogs/DialogManager.h"
#include "game/e2e/LaunchTestSupport.h"
#include "game/match/PlayController.h"
#include "game/menus/Home.h"
#include "game/menus/MainController.h"
#include "game/record/Preference.h"
#include "game/record/RecordXml.h"
#include "game/rules/DataManager.h"
#include "game/services/AdsController.h"
#include "game/services/AnalyticsController.h"

namespace results_test {

/// A returning player: past the tutorial and the first-upgrade hint (so a revive can be
/// offered), with some coins, gems and energy.
inline game::DataGame ReturningPlayer() {
    game::DataGame record;
    record.IsFirstTimeOpen = false;
    record.TutorialInfo.FirstUpgrade = false;
    record.PlayerProfile.Coin = 1200;
    record.PlayerProfile.Gem = 25;
    record.PlayerProfile.Energy = 18;
    return record;
}

/// Writes `record` as the saved record of data folder `dir`.
inline void SaveRecord(const std::filesystem::path& dir, const game::DataGame& record) {
    auto store = engine::SqlitePreferenceStore::Open(engine::Preferences::FilePath(dir.string()));
    ASSERT_TRUE(store && store->SetString(game::Preference::DATA, game::RecordXml::Write(record)));
}

/// A launch of the game that has reached the Main screen.
class ResultsLaunch : public ::testing::Test {
protected:
    explicit ResultsLaunch(const std::string& name, game::DataGame record = ReturningPlayer())
        : dir(launch_test::FreshDataDir(name)) {
        engine::NullAudioBackend::Install();
        SaveRecord(dir, record);
        game::AdsController::Instance().Reset();
        game::AnalyticsController::Instance().Clear();
    }
    ~ResultsLaunch() override {
        game::AdsController::Instance().Reset();
        game::AnalyticsController::Instance().Clear();
    }

    /// Boots to the Main screen, drawing with `backend` when given.
    void Boot(std::unique_ptr<engine::RenderBackend> backend = nullptr) {
        launch = std::make_unique<launch_test::Launch>(dir, std::move(backend));
        ASSERT_TRUE(launch->UntilOpen("Main"));
    }
    /// From the Main screen into campaign stage `stage` (0-based) in `mode`, or into endless mode.
    void StartMatch(int stage = 0, int mode = 0, bool endless = false) {
        game::Home* home = engine::FindObjectOfType<game::Home>(true);
        ASSERT_NE(home, nullptr);
        record().CurrentStage = stage;
        data().CurrentModeGame = mode;
        data().MatchData.IsEndless = endless;
        home->GameState::Play();
        ASSERT_TRUE(launch->UntilOpen("Play"));
        ASSERT_NE(play(), nullptr);
    }
    /// Runs frames until the Main screen is open again.
    void BackToMain() { ASSERT_TRUE(launch->UntilOpen("Main")); }

    game::PlayController* play() const { return engine::FindObjectOfType<game::PlayController>(); }
    game::DialogManager* dialogs() const { return game::GameController::DialogManager.get(); }
    game::DataGame& record() const { return game::Preference::Instance().DataGame; }
    game::DataManager& data() const { return game::DataManager::Instance(); }
    game::MatchData& match() const { return data().MatchData; }
    const game::AnalyticsController& analytics() const { return game::AnalyticsController::Instance(); }
    /// Whole frames covering `seconds` of the fixed step.
    void Seconds(float seconds) { launch->Frames(static_cast<int>(seconds * 60.0f + 0.5f)); }

    std::filesystem::path dir;
    std::unique_ptr<launch_test::Launch> launch;
};

}  // namespace results_test
