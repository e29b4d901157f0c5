#include "game/match/DirectStart.h"

#include "engine/core/Log.h"
#include "game/record/DataGame.h"
#include "game/rules/DataManager.h"

namespace game {

void DirectStart::Request(int stage, int mode) {
    s_stage = stage;
    s_mode = mode;
}

bool DirectStart::Take() {
    if (!Pending()) return false;
    DataManager& data = DataManager::Instance();
    DataGame& record = data.Record();
    record.IsFirstTimeOpen = false;
    record.CurrentStage = s_stage;
    data.CurrentModeGame = s_mode;
    data.ListBoosters.fill(false);
    data.MatchData.Stage = s_stage;
    data.MatchData.ModeGame = s_mode;
    data.MatchData.IsEndless = s_endless;
    data.MatchData.NumBooster = 0;
    if (s_endless)
        engine::Log::Info("direct start: endless");
    else
        engine::Log::Info("direct start: stage " + std::to_string(s_stage + 1) + ", mode " + std::to_string(s_mode));
    Clear();
    return true;
}

}  // namespace game
