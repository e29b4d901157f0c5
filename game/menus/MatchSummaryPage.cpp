#include "game/menus/MatchSummaryPage.h"

#include "engine/core/ComponentType.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/app/GameController.h"
#include "game/app/TemplateController.h"
#include "game/app/TextData.h"
#include "game/dialogs/DialogManager.h"
#include "game/dialogs/ResultsFlow.h"
#include "game/menus/QuestInPopup.h"
#include "game/rules/DataManager.h"

namespace game {

QV_COMPONENT(MatchSummaryPage, GameState) {
    f.Add("ButtonBack", &MatchSummaryPage::ButtonBack)
        .Add("ButtonUpgrade", &MatchSummaryPage::ButtonUpgrade)
        .Add("TextGoldCollect", &MatchSummaryPage::TextGoldCollect)
        .Add("TextLevel", &MatchSummaryPage::TextLevel)
        .Add("TextMode", &MatchSummaryPage::TextMode)
        .Add("TextScore", &MatchSummaryPage::TextScore)
        .Add("QuestInPopups", &MatchSummaryPage::QuestInPopups)
        .Add("ImageModeGame", &MatchSummaryPage::ImageModeGame)
        .Add("SpritesModeGame", &MatchSummaryPage::SpritesModeGame)
        .Add("TextX2Coin", &MatchSummaryPage::TextX2Coin);
}

namespace {
// How long the coin and score counters take, the score starting after the coins.
constexpr float COUNT_TIME = 0.5f;
}  // namespace

bool MatchSummaryPage::TakeSettlement() {
    if (_settled) return false;
    _settled = true;
    return true;
}

std::vector<QuestInfo*> MatchSummaryPage::AdvanceQuestsAndAchievements() {
    DataManager& data = DataManager::Instance();
    std::vector<QuestInfo*> quests = data.UpdateAndGet3QuestInfosAfterPlay();
    data.UpdateAchieveAfterPlay();
    return quests;
}

void MatchSummaryPage::ShowStageAndMode(int stage, int mode) {
    if (engine::Text* text = TextLevel.get()) text->SetText(ResultsFlow::LevelText(stage));
    if (engine::Text* text = TextMode.get()) text->SetText(TextData::At(TextData::MODE_GAME, mode));
    if (engine::Image* picture = ImageModeGame.get())
        if (const engine::Sprite* sprite = TemplateController::At(SpritesModeGame, mode)) picture->sprite = sprite;
}

int MatchSummaryPage::CreditAndCount(int score) {
    const bool doubled = ResultsFlow::CoinBoosterUsed();
    if (engine::GameObject* badge = TextX2Coin.get()) badge->SetActive(doubled);
    const int gold = ResultsFlow::CreditMatchCoins(doubled);
    TweenNumber(0, gold, TextGoldCollect.get(), COUNT_TIME, "", 0.0f);
    // The coins won fly from the page's count to the coin counter of the top bar.
    if (game::DialogManager* dialogs = GameController::DialogManager.get(); dialogs && gold > 0 && TextGoldCollect)
        dialogs->StartCoinEffect(TextGoldCollect->transform()->position());
    TweenNumber(0, score, TextScore.get(), COUNT_TIME, "", COUNT_TIME);
    return gold;
}

void MatchSummaryPage::ShowQuests(const std::vector<QuestInfo*>& quests) {
    for (size_t i = 0; i < QuestInPopups.size(); ++i) {
        game::QuestInPopup* row = QuestInPopups[i].get();
        if (!row) continue;
        row->gameObject()->SetActive(i < quests.size());
        if (i < quests.size()) row->SetInfo(*quests[i]);
    }
}

}  // namespace game
