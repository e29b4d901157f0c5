// DialogGameOver: the summary of an endless match, on the Play screen after the defeat
// sequence. Opening it credits the match's coins — doubled when the COIN booster was
// used, with the "x2" badge shown — then counts up the kills, the coins and the time.
// Next leaves for the Main screen, which records the match in the quests and
// achievements and clears the match statistics.
//
// What must stay true: the coins of one match are credited once, however often the
// dialog is shown for it (a match is one Play screen's controller).
#pragma once

#include "engine/core/Object.h"
#include "game/dialogs/Popup.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace game {

class PlayController;

class DialogGameOver : public Popup {
public:
    engine::Ref<engine::Button> ButtonNext;
    engine::Ref<engine::Text> TextDestroy;
    engine::Ref<engine::Text> TextCoin;
    engine::Ref<engine::Text> TextTime;
    /// The pilot's portrait.
    engine::Ref<engine::Image> ImageGirl;
    /// The coin-doubling badge.
    engine::Ref<engine::GameObject> TextX2;

    /// Wires the Next button.
    void Start() override;
    /// Freezes the game, doubles and credits the coins, zeroes the counters, then opens.
    void Show() override;
    /// Counts the kills, the coins and the time up.
    void OnShowComplete() override;
    /// Next: hide, the Main screen after an endless match.
    void PressNext();

private:
    engine::Ref<game::PlayController> _creditedFor;  // the match whose coins were credited
    int _credited = 0;
};

}  // namespace game
