#include "game/menus/GameState.h"

#include "engine/core/ComponentType.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "game/app/FormatUtil.h"
#include "game/app/GameController.h"
#include "game/app/GameTypes.h"
#include "game/app/ScreenManager.h"
#include "game/app/TextData.h"
#include "game/dialogs/DialogManager.h"
#include "game/dialogs/DialogNoti.h"
#include "game/dialogs/Toast.h"
#include "game/match/PlayController.h"
#include "game/menus/MainController.h"
#include "game/record/Preference.h"
#include "game/record/RecordTime.h"
#include "game/rules/DataManager.h"
#include "game/services/AnalyticsController.h"

namespace game {

QV_COMPONENT(GameState, BaseController) {}

game::MainController* GameState::MainController() { return FindCached(s_mainController); }

void GameState::Start() { BaseController::Start(); }

void GameState::ShowToast(std::string_view text) {
    game::DialogManager* dialogs = GameController::DialogManager.get();
    if (game::Toast* toast = dialogs ? dialogs->Toast() : nullptr) {
        toast->Show(text);
    } else {
        engine::Log::Warning(std::string("toast (no toast dialog): ") + std::string(text));
    }
}

void GameState::Open() {
    gameObject()->SetActive(true);
    engine::Time::timeScale = 1.0f;
}

void GameState::Close() { gameObject()->SetActive(false); }

void GameState::Play() {
    Profile& profile = DataManager::Instance().Record().PlayerProfile;
    DataManager& data = DataManager::Instance();
    const bool endless = data.MatchData.IsEndless;
    // Endless mode composes its waves itself; only a campaign stage needs its level file.
    const std::string why = endless ? std::string() : PlayController::LevelProblem(PlayController::LevelPath());
    if (!why.empty()) {
        engine::Log::Error("GameState.Play: the match cannot start: " + why);
        const int stage = data.Record().CurrentStage + 1;
        if (game::DialogNoti* notice =
                GameController::DialogManager ? GameController::DialogManager->DialogNoti() : nullptr)
            notice->Show(FormatUtil::Format(TextData::LEVEL_NOT_AVAILABLE, stage), GameController::TITLE_OPPS,
                         engine::Color::red);
        return;
    }
    if (profile.Energy <= 0) {
        AnalyticsController::LogEvent(EVENT_USE_UP_ENERGY);
        if (game::MainController* main = GameState::MainController()) main->OpenFeature(HubFeature::BUY_ENERGY);
        return;
    }
    if (profile.Energy == data.MaxEnergy()) profile.TimeEnergy = RecordTime::PackedNow();
    profile.Energy -= 1;

    MatchData& match = data.MatchData;
    match.NumBooster = 0;
    for (size_t i = 0; i < data.ListBoosters.size(); ++i) {
        if (!data.ListBoosters[i]) continue;
        if (i >= profile.NumBoosters.size() || profile.NumBoosters[i] <= 0) {
            engine::Log::Warning("GameState.Play: booster " + std::to_string(i) +
                                 " was focused but none is owned; it is not used");
            data.ListBoosters[i] = false;
            continue;
        }
        profile.NumBoosters[i] -= 1;
        match.NumBooster = 1;
    }
    match.Stage = DataManager::Instance().Record().CurrentStage;
    match.ModeGame = data.CurrentModeGame;

    if (game::ScreenManager* screens = GameController::ScreenManager.get()) {
        screens->OpenStage(GAME_SCENE::PLAY);
    } else {
        engine::Log::Error("GameState.Play: no screen manager; the match cannot start");
    }
}

}  // namespace game
