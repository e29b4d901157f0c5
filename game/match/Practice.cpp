#include "game/match/Practice.h"

#include "engine/core/Log.h"
#include "game/app/GameController.h"
#include "game/app/GameTypes.h"
#include "game/app/ScreenManager.h"
#include "game/match/DirectStart.h"
#include "game/record/DataGame.h"
#include "game/rules/DataManager.h"

namespace game {

void Practice::Begin(const BossPractice::Arena& arena, int mode, bool keepAlive, std::function<void()> leave) {
    DataManager& data = DataManager::Instance();
    DataGame& record = data.Record();
    if (!Active()) s_ownStage = record.CurrentStage;
    s_arena = arena;
    s_mode = mode;
    s_practiceKeepAlive = keepAlive;
    SetMatchRules(true, keepAlive);
    s_leave = std::move(leave);
    BossPractice::Request(arena, mode);
    // What a start panel would fill, minus the spending: the boss's stage and the mode,
    // no boosters, a campaign match.
    record.CurrentStage = arena.Stage;
    data.CurrentModeGame = mode;
    data.ListBoosters.fill(false);
    data.MatchData.Stage = arena.Stage;
    data.MatchData.ModeGame = mode;
    data.MatchData.IsEndless = false;
    data.MatchData.NumBooster = 0;
    // The request also asked the launch's direct start; the menus have already filled it.
    DirectStart::Clear();
    engine::Log::Info("practice: " + arena.Name + ", mode " + std::to_string(mode) +
                      (keepAlive ? ", ship kept alive" : ""));
}

void Practice::WithOwnStage(const std::function<void()>& work) {
    if (!Active()) {
        work();
        return;
    }
    int& stage = DataManager::Instance().Record().CurrentStage;
    const int practised = stage;
    stage = s_ownStage;
    work();
    stage = practised;
}

void Practice::Leave() {
    if (!Active()) return;
    if (std::function<void()> leave = s_leave) {
        leave();
        return;
    }
    End();
    if (game::ScreenManager* screens = GameController::ScreenManager.get()) screens->OpenStage(GAME_SCENE::MAIN);
}

void Practice::End() {
    if (!Active()) return;
    DataManager::Instance().Record().CurrentStage = s_ownStage;
    s_arena.reset();
    s_practiceKeepAlive = false;
    SetMatchRules(false, false);
    s_leave = nullptr;
    BossPractice::Clear();
}

}  // namespace game
