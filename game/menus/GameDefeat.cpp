#include "game/menus/GameDefeat.h"

#include <string>

#include "engine/core/ComponentType.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/app/GameController.h"
#include "game/app/TemplateController.h"
#include "game/app/TextData.h"
#include "game/dialogs/DialogManager.h"
#include "game/dialogs/ResultsFlow.h"
#include "game/dialogs/TutorialController.h"
#include "game/menus/GameVictory.h"
#include "game/menus/MainController.h"
#include "game/menus/QuestInPopup.h"
#include "game/menus/StartGame.h"
#include "game/menus/UpgradePanel.h"
#include "game/record/DataGame.h"
#include "game/rules/DataManager.h"
#include "game/services/AnalyticsController.h"

namespace game {

QV_COMPONENT(GameDefeat, MatchSummaryPage) { f.Add("ButtonRestart", &GameDefeat::ButtonRestart); }

bool GameDefeat::FirstUpgradeDue(const DataGame& record) {
    // A true FirstUpgrade flag means the hint is still owed; when it is false, no price is looked
    // up.
    if (!record.TutorialInfo.FirstUpgrade) return false;
    const Profile& profile = record.PlayerProfile;
    const Part* ship = profile.GetShipInfo(profile.DefaultShip);
    // A default ship without an entry in the profile is priced from level 0.
    const int level = ship ? ship->Level : 0;
    // Holding exactly the price is enough: at a price of 500, 500 coins give true and 499 give
    // false.
    return profile.Coin >= DataManager::Instance().GetUpgradePriceShip(profile.DefaultShip, level);
}

void GameDefeat::Start() {
    GameState::Start();
    engine::Ref<GameDefeat> self(this);
    // The handlers hold a Ref instead of a raw this and resolve it at the click; if it yields null
    // by then, the click does nothing. An unset button is skipped.
    const auto wire = [self](const engine::Ref<engine::Button>& button, void (GameDefeat::*action)()) {
        if (engine::Button* b = button.get())
            b->onClick.AddListener([self, action] {
                if (GameDefeat* page = self.get()) (page->*action)();
            });
    };
    wire(ButtonBack, &GameDefeat::PressBack);
    wire(ButtonRestart, &GameDefeat::PressRestart);
    wire(ButtonUpgrade, &GameDefeat::PressUpgrade);
}

void GameDefeat::Open() {
    GameState::Open();
    if (!TakeSettlement()) return;  // the match was settled by the first opening
    DataManager& data = DataManager::Instance();
    DataGame& record = data.Record();
    MatchData& match = data.MatchData;
    const int stage = record.CurrentStage;
    const int mode = data.CurrentModeGame;

    const std::vector<QuestInfo*> quests = AdvanceQuestsAndAchievements();
    _isTut = false;

    ShowStageAndMode(stage, mode);
    if (engine::Text* text = TextScore.get()) text->SetText("0");
    const int gold = CreditAndCount(match.Score);
    ShowQuests(quests);

    if (FirstUpgradeDue(record)) {
        AnalyticsController::LogEvent("first_upgrade", "stage", static_cast<float>(stage + 1));
        _isTut = true;
        ShowUpgradeHint();
    }

    AnalyticsController::LogEvent(
        GameVictory::EventName(AnalyticsController::LOSE_GAME, match.ModeGame), std::to_string(stage + 1),
        {{"time", static_cast<float>(static_cast<int>(match.TimePlay))},
         {"score", static_cast<float>(match.Score)},
         {"gold", static_cast<float>(gold)},
         {"damaged_count", static_cast<float>(match.DamagedCount)},
         {"miss_enemy_percent", static_cast<float>(GameVictory::MissedPercent(match.TotalEnemy, match.EnemyDestroy))}});
    GameVictory::ReportMisses(match);
}

void GameDefeat::ShowUpgradeHint() {
    game::DialogManager* dialogs = GameController::DialogManager.get();
    // The dialog manager or its tutorial panel may be absent; then only a log line is left and the
    // page carries on.
    if (game::TutorialController* tutorial = dialogs ? dialogs->TutorialController() : nullptr) {
        tutorial->ShowTutorial(ButtonUpgrade.get(), TextData::UPGRADE_TUT, true);
        return;
    }
    engine::Log::Info("GameDefeat: no tutorial panel; the first-upgrade hint is not shown");
}

void GameDefeat::PressBack() {
    Close();
    if (game::MainController* main = GameState::MainController()) main->GoHome(true);
}

void GameDefeat::PressRestart() {
    // The start panel of the same stage, where the player chooses boosters again.
    Close();
    game::MainController* main = GameState::MainController();
    if (main && main->StartGame_) {
        main->StartGame_->Open();
    } else {
        Play();
    }
}

void GameDefeat::PressUpgrade() {
    // The upgrades tab, and, when the page showed the first-upgrade hint, the lesson's
    // second step on the main ship's coin-upgrade button.
    Close();
    UpgradePanel::GoToUpgrades(_isTut);
}

}  // namespace game
