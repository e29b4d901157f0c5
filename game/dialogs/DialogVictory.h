// DialogVictory: the summary of a won campaign stage, on the Play screen after the
// victory sequence. It counts up the share of enemies destroyed, the score and the
// time played once it has opened; Next leaves for the Main screen's victory page,
// which awards the stars and credits the coins.
//
// What must stay true: the dialog itself credits nothing. With no enemy to count
// (TotalEnemy 0) the share is 0 %, never a division by zero.
#pragma once

#include "engine/core/Object.h"
#include "game/dialogs/Popup.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

namespace game {

struct MatchData;

class DialogVictory : public Popup {
public:
    engine::Ref<engine::Button> ButtonNext;
    /// The glow behind the title; it turns slowly while the dialog shows.
    engine::Ref<engine::Image> ImageEff;
    engine::Ref<engine::Text> TextPercentDestroy;
    engine::Ref<engine::Text> TextScore;
    engine::Ref<engine::Text> TextTime;
    /// The pilot's portrait.
    engine::Ref<engine::Image> ImageGirl;

    /// Wires the Next button.
    void Start() override;
    /// Zeroed counters and the portrait, then opens.
    void Show() override;
    /// Counts the share destroyed, the score and the time up.
    void OnShowComplete() override;
    /// Next: hide, the Main screen's victory page.
    void PressNext();

    /// EnemyDestroy × 100 / TotalEnemy in whole numbers; 0 without enemies.
    static int PercentDestroy(const MatchData& match);
};

}  // namespace game
