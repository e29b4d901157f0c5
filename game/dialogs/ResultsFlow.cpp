#include "game/dialogs/ResultsFlow.h"

#include <utility>

#include "engine/core/ComponentType.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/ui/Image.h"
#include "game/app/GameController.h"
#include "game/app/GameTypes.h"
#include "game/app/ScreenManager.h"
#include "game/app/TemplateController.h"
#include "game/combat/player/Player.h"
#include "game/dialogs/DialogGameOver.h"
#include "game/dialogs/DialogManager.h"
#include "game/dialogs/DialogPause.h"
#include "game/dialogs/DialogSecondChance.h"
#include "game/dialogs/DialogVictory.h"
#include "game/match/MatchQueries.h"
#include "game/match/PlayController.h"
#include "game/menus/GameDefeat.h"
#include "game/menus/GameState.h"
#include "game/menus/GameVictory.h"
#include "game/menus/MainController.h"
#include "game/record/Currency.h"
#include "game/record/DataGame.h"
#include "game/rules/DataManager.h"
#include "game/services/AdsController.h"

namespace game {

QV_COMPONENT(ResultsFlow, BaseController) {}

namespace {
game::DialogManager* Dialogs() { return GameController::DialogManager.get(); }
}  // namespace

void ResultsFlow::Awake() { MatchQueries::InstallResults(this); }

void ResultsFlow::OnDestroy() {
    if (MatchQueries::Results() == this) MatchQueries::InstallResults(nullptr);
}

// -- MatchResults ----------------------------------------------------------------------

void ResultsFlow::ShowPause() {
    game::DialogPause* dialog = Dialogs() ? Dialogs()->DialogPause() : nullptr;
    if (dialog) {
        dialog->Show();
        return;
    }
    engine::Log::Warning("ResultsFlow: no pause dialog; the match goes on");
    if (game::PlayController* play = MatchQueries::Play()) play->Resume(false);
}

void ResultsFlow::ShowRevive() {
    game::DialogSecondChance* dialog = Dialogs() ? Dialogs()->DialogSecondChance() : nullptr;
    if (dialog) {
        dialog->Show();
        return;
    }
    // No offer to show: the match ends as a declined revive would end it.
    engine::Log::Warning("ResultsFlow: no revive dialog; the match ends");
    game::PlayController* play = MatchQueries::Play();
    if (PlayController::IsEndless() && play) {
        play->NumSecondChance = 0;
        play->GameOver();
    } else {
        LeaveToMain(&ResultsFlow::OpenDefeatPage);
    }
}

void ResultsFlow::ShowVictory() {
    if (game::DialogVictory* dialog = Dialogs() ? Dialogs()->DialogVictory() : nullptr) {
        dialog->Show();
        return;
    }
    engine::Log::Warning("ResultsFlow: no victory dialog; on to the victory page");
    LeaveToMain(&ResultsFlow::OpenVictoryPage);
}

void ResultsFlow::ShowGameOver() {
    if (game::DialogGameOver* dialog = Dialogs() ? Dialogs()->DialogGameOver() : nullptr) {
        dialog->Show();
        return;
    }
    engine::Log::Warning("ResultsFlow: no game-over dialog; the coins are credited and the match ends");
    // Has to happen before leaving, because AfterPlayEndless resets MatchData and with it the
    // coins picked up.
    CreditMatchCoins(CoinBoosterUsed());
    LeaveToMain(&ResultsFlow::AfterPlayEndless);
}

// The bool result is dropped because the interface returns nothing; OpenPage has already logged a
// failure.
void ResultsFlow::OpenDefeat() { OpenDefeatPage(); }

bool ResultsFlow::IsRewardReady() const { return AdsController::Instance().IsReady(); }

void ResultsFlow::ShowInterstitial() { AdsController::Instance().ShowInterstitial(); }

// -- Shared steps ------------------------------------------------------------------------

void ResultsFlow::LeaveToMain(CallBack onMain) {
    if (game::ScreenManager* screens = GameController::ScreenManager.get()) {
        screens->OpenStage(GAME_SCENE::MAIN, std::move(onMain));
    } else {
        // The follow-up step is dropped here and does not run, so no page opens and no quest
        // advances.
        engine::Log::Error("ResultsFlow: no screen manager; the Main screen cannot open");
    }
}

namespace {
// Finds the page by its type among the loaded objects, which is why the page openers are passed to
// LeaveToMain as a later step instead of being called straight after it. Page needs only an Open
// method; `what` serves the error message alone.
template <class Page>
bool OpenPage(const char* what) {
    Page* page = engine::FindObjectOfType<Page>(true);
    if (!page) {
        engine::Log::Error(std::string("ResultsFlow: the Main screen has no ") + what + " page");
        return false;
    }
    page->Open();
    return true;
}
}  // namespace

bool ResultsFlow::OpenVictoryPage() { return OpenPage<GameVictory>("victory"); }

bool ResultsFlow::OpenDefeatPage() { return OpenPage<GameDefeat>("defeat"); }

void ResultsFlow::AfterPlayEndless() {
    if (game::MainController* main = GameState::MainController()) {
        main->AfterPlayEndless();
        return;
    }
    DataManager& data = DataManager::Instance();
    data.UpdateAndGet3QuestInfosAfterPlay();
    data.UpdateAchieveAfterPlay();
    data.MatchData.Reset();
}

bool ResultsFlow::CoinBoosterUsed() {
    // The enum's value is the index into ListBoosters, so the two must keep the same order.
    return DataManager::Instance().ListBoosters[static_cast<size_t>(BoosterType::COIN)];
}

int ResultsFlow::CreditMatchCoins(bool doubled) {
    DataManager& data = DataManager::Instance();
    MatchData& match = data.MatchData;
    if (doubled) match.CoinColect *= 2.0f;
    const int64_t credited = Currency::Whole(match.CoinColect);
    Currency::Add(data.Record().PlayerProfile.Coin, credited);
    return static_cast<int>(credited);
}

// Stages count from 0 in the code, so stage 0 reads "LEVEL 1".
std::string ResultsFlow::LevelText(int stage) { return "LEVEL " + std::to_string(stage + 1); }

engine::Color ResultsFlow::ModeColor(int mode) {
    switch (mode) {
        case 1:
            return engine::Color::yellow;
        case 2:
            return engine::Color::red;
        // Takes every value but 1 and 2, so an unknown mode is coloured like the normal one.
        default:
            return engine::Color(DialogPause::NORMAL_R, DialogPause::NORMAL_G, DialogPause::NORMAL_B, 1.0f);
    }
}

const engine::Sprite* ResultsFlow::PilotSprite() {
    const game::TemplateController* registry = GameController::TemplateController.get();
    if (!registry) return nullptr;
    const game::Player* player = MatchQueries::Player();
    const int ship = player ? player->CurrentShip : DataManager::Instance().CurrentShip;
    return TemplateController::At(registry->SpriteCharacters, ship);
}

void ResultsFlow::SetPortrait(engine::Image* image) {
    if (!image) return;
    if (const engine::Sprite* pilot = PilotSprite()) image->sprite = pilot;
}

}  // namespace game
