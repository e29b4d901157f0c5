// MatchSummaryPage: what the victory and defeat pages of the Main screen share. Each
// settles the match that just ended when it first opens — the daily quests and
// achievements advance from it, the COIN booster doubles its coins, the coins are
// credited and counted up beside the score — and shows the stage, the mode and up to
// three quest rows. The pages add their own steps (missions and stars, the rating
// request, the first-upgrade hint) around these.
//
// What must stay true: a match is settled once, however often the page is opened
// (TakeSettlement); the coins are credited after everything that adds to them.
#pragma once

#include <vector>

#include "engine/core/Object.h"
#include "game/menus/GameState.h"

namespace engine {
class Button;
class Image;
class Text;
struct Sprite;
}  // namespace engine

namespace game {

class QuestInPopup;
struct QuestInfo;

class MatchSummaryPage : public GameState {
public:
    engine::Ref<engine::Button> ButtonBack;
    /// The upgrade button (defeat) or the next-level button (victory).
    engine::Ref<engine::Button> ButtonUpgrade;
    engine::Ref<engine::Text> TextGoldCollect;
    engine::Ref<engine::Text> TextLevel;
    engine::Ref<engine::Text> TextMode;
    engine::Ref<engine::Text> TextScore;
    /// The three quest rows.
    std::vector<engine::Ref<game::QuestInPopup>> QuestInPopups;
    engine::Ref<engine::Image> ImageModeGame;
    /// The mode pictures, by mode.
    std::vector<const engine::Sprite*> SpritesModeGame;
    /// The coin-doubling badge.
    engine::Ref<engine::GameObject> TextX2Coin;

protected:
    /// True the first time it is asked: the match is to be settled now.
    bool TakeSettlement();
    /// Advances the daily quests and achievements from the match; up to three quests
    /// for the rows, those that moved first.
    static std::vector<QuestInfo*> AdvanceQuestsAndAchievements();
    /// The stage (1-based on screen), the mode's name and its picture.
    void ShowStageAndMode(int stage, int mode);
    /// Shows the doubling badge, credits the match's coins and counts them and `score`
    /// up; the coins credited.
    int CreditAndCount(int score);
    /// Fills the quest rows; rows without a quest are hidden.
    void ShowQuests(const std::vector<QuestInfo*>& quests);

private:
    bool _settled = false;
};

}  // namespace game
