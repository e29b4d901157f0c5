#include "game/menus/GameVictory.h"

#include <algorithm>
#include <cctype>

#include "engine/core/ComponentType.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/app/FormatUtil.h"
#include "game/app/GameController.h"
#include "game/app/TemplateController.h"
#include "game/app/TextData.h"
#include "game/dialogs/DialogManager.h"
#include "game/dialogs/DialogRateUs.h"
#include "game/dialogs/ResultsFlow.h"
#include "game/dialogs/Toast.h"
#include "game/menus/MainController.h"
#include "game/menus/MissionItem.h"
#include "game/menus/QuestInPopup.h"
#include "game/record/Currency.h"
#include "game/record/DataGame.h"
#include "game/rules/DataManager.h"
#include "game/services/AnalyticsController.h"

namespace game {

QV_COMPONENT(GameVictory, MatchSummaryPage) { f.Add("MissionItems", &GameVictory::MissionItems); }

namespace {
// Each star earned flies onto its row this long after the one before.
constexpr float STAR_STAGGER = 0.2f;
}  // namespace

// -- Rules ------------------------------------------------------------------------------

std::array<GameVictory::MissionOutcome, 3> GameVictory::AwardMissions(DataGame& record, MatchData& match, int stage,
                                                                      int mode) {
    std::array<MissionOutcome, 3> outcomes{};
    if (stage < 0 || static_cast<size_t>(stage) >= record.ListStages.size() || mode < 0 || mode > 2) {
        engine::Log::Error("GameVictory: no missions for stage " + std::to_string(stage) + ", mode " +
                           std::to_string(mode));
        return outcomes;
    }
    std::vector<MissionStatus>& missions = record.ListStages[static_cast<size_t>(stage)].MissionsStatus;
    const int reward = DataManager::GetMissionReward(stage, mode);
    const std::array<bool, 3> achieved = {true, match.EnemyDestroy == match.TotalEnemy, match.IsUndamaged};
    for (size_t i = 0; i < outcomes.size(); ++i) {
        const size_t index = i + 3 * static_cast<size_t>(mode);
        MissionOutcome& out = outcomes[i];
        out.Achieved = achieved[i];
        if (index >= missions.size()) continue;  // a damaged record: judged, but nothing to keep it in
        MissionStatus& status = missions[index];
        out.WasComplete = status.IsComplete;
        if (out.Achieved && !out.WasComplete) {
            out.Paid = true;
            match.CoinColect += static_cast<float>(reward);
            status.IsComplete = true;
            Currency::Add(record.StarColect, 1);
        }
    }
    return outcomes;
}

int GameVictory::MissedPercent(int spawned, int collected) { return spawned > 0 ? 100 - collected * 100 / spawned : 0; }

// MaxStage is a count and stages are indexes, so the last index is MaxStage - 1: with 50 stages,
// 48 leads to 49 and 49 stays at 49.
int GameVictory::NextStage(const DataGame& record, int stage) { return std::min(record.MaxStage - 1, stage + 1); }

bool GameVictory::AsksRating(const DataGame& record, int stage) {
    return !record.IsRateUs && (stage == 19 || stage == 29 || stage == 39 || stage == 49);
}

// The mode part comes from the same text table that labels the page, so renaming a mode there also
// renames its events. A prefix "a" and a mode text "BC" give "a_bc".
std::string GameVictory::EventName(const char* prefix, int mode) {
    std::string name = std::string(prefix) + "_";
    for (char c : TextData::At(TextData::MODE_GAME, mode))
        name += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return name;
}

void GameVictory::ReportMisses(const MatchData& match) {
    const auto report = [](const char* name, int percent) {
        AnalyticsController::LogEvent(name, "percent", static_cast<float>(percent));
    };
    // The coin percentage arrives ready-made in the match data; the other three are worked out
    // here from totals and pickups.
    report("miss_gold", match.MissCoinPercent);
    report("miss_powerup", MissedPercent(match.AllPowerUp, match.PowerUpColect));
    report("miss_regen", MissedPercent(match.AllRegen, match.RegenCollect));
    report("miss_super", MissedPercent(match.AllSuper, match.SuperCollect));
}

// -- The page -------------------------------------------------------------------------------

void GameVictory::Start() {
    GameState::Start();
    engine::Ref<GameVictory> self(this);
    if (engine::Button* back = ButtonBack.get())
        back->onClick.AddListener([self] {
            if (GameVictory* page = self.get()) page->PressBack();
        });
    if (engine::Button* next = ButtonUpgrade.get())
        next->onClick.AddListener([self] {
            if (GameVictory* page = self.get()) page->PressNext();
        });
}

void GameVictory::Open() {
    GameState::Open();
    if (!TakeSettlement()) return;  // the match was settled by the first opening
    DataManager& data = DataManager::Instance();
    DataGame& record = data.Record();
    MatchData& match = data.MatchData;
    const int stage = record.CurrentStage;
    const int mode = data.CurrentModeGame;

    const std::vector<QuestInfo*> quests = AdvanceQuestsAndAchievements();

    const std::array<MissionOutcome, 3> missions = AwardMissions(record, match, stage, mode);
    const int reward = DataManager::GetMissionReward(stage, mode);
    int missionComplete = 0;
    int starsAwarded = 0;
    game::TemplateController* registry = GameController::TemplateController.get();
    for (size_t i = 0; i < missions.size(); ++i) {
        missionComplete += missions[i].Done() ? 1 : 0;
        game::MissionItem* row = i < MissionItems.size() ? MissionItems[i].get() : nullptr;
        if (!row) continue;
        row->SetCoin(reward);
        row->SetDone(missions[i].Done());
        if (missions[i].Paid && registry) {
            engine::Image* star = row->ImageStar.get();
            registry->StartStarEffect(star ? star->rectTransform() : nullptr,
                                      STAR_STAGGER * static_cast<float>(starsAwarded));
        }
        starsAwarded += missions[i].Paid ? 1 : 0;
    }

    ShowQuests(quests);
    ShowStageAndMode(stage, mode);
    const int gold = CreditAndCount(match.Score);  // after the missions: their rewards are match coins

    if (AsksRating(record, stage)) ShowRatingRequest();

    const int missEnemy = MissedPercent(match.TotalEnemy, match.EnemyDestroy);
    AnalyticsController::LogEvent(EventName(AnalyticsController::WIN_GAME, match.ModeGame), std::to_string(stage + 1),
                                  {{"time", static_cast<float>(static_cast<int>(match.TimePlay))},
                                   {"score", static_cast<float>(match.Score)},
                                   {"gold", static_cast<float>(gold)},
                                   {"miss_enemy_percent", static_cast<float>(missEnemy)},
                                   {"mission_complete", static_cast<float>(missionComplete)},
                                   {"damaged_count", static_cast<float>(match.DamagedCount)}});
    ReportMisses(match);
}

void GameVictory::ShowRatingRequest() {
    if (RatingRequest) {
        RatingRequest();
        return;
    }
    game::DialogManager* dialogs = GameController::DialogManager.get();
    if (game::DialogRateUs* rate = dialogs ? dialogs->DialogRateUs() : nullptr) rate->Show();
}

void GameVictory::PressBack() {
    Close();
    if (game::MainController* main = GameState::MainController()) main->GoHome(true);
}

void GameVictory::PressNext() {
    DataManager& data = DataManager::Instance();
    DataGame& record = data.Record();
    const int next = NextStage(record, record.CurrentStage);
    const int require = next >= 0 && static_cast<size_t>(next) < record.ListStages.size()
                            ? record.ListStages[static_cast<size_t>(next)].StarRequire()
                            : 0;
    if (data.CountStars() < require) {
        game::DialogManager* dialogs = GameController::DialogManager.get();
        if (game::Toast* toast = dialogs ? dialogs->Toast() : nullptr)
            toast->Show(FormatUtil::Format(TextData::STAR_REQUIRE, require));
        return;
    }
    Close();
    record.CurrentStage = next;
    if (game::MainController* main = GameState::MainController()) main->GoHome(true);
}

}  // namespace game
