// GameDefeat: the Main screen's page after a lost campaign stage. Opening it settles
// the match: the daily quests and achievements advance from it; the COIN booster
// doubles the match's coins; the coins are credited and counted up; and while the
// player has not had the first-upgrade hint and can now pay the first upgrade of the
// equipped main ship, the tutorial panel points at the upgrade button. The match is
// reported.
//
// The page is a MatchSummaryPage: the steps it shares with the victory page live there.
//
// Buttons: Back returns to the home panel (the stage map comes later); Restart plays
// the same stage in the same mode again (through the common play step, as the start
// panel's play button will); Upgrade goes to the upgrades tab (UpgradePanel::GoToUpgrades),
// where, when the page showed the first-upgrade hint, the lesson points at the main
// ship's coin-upgrade button.
//
// What must stay true: the coins of a match are credited once, however often the page
// is opened; the score shows 0 (a lost stage scores nothing).
#pragma once

#include <vector>

#include "engine/core/Object.h"
#include "game/menus/MatchSummaryPage.h"

namespace engine {
class Button;
}  // namespace engine

namespace game {

struct DataGame;

class GameDefeat : public MatchSummaryPage {
public:
    engine::Ref<engine::Button> ButtonRestart;

    /// Wires the buttons.
    void Start() override;
    /// Settles the lost match (see the header comment).
    void Open() override;
    void PressBack();
    void PressRestart();
    void PressUpgrade();

    /// True when the first-upgrade hint is due: not shown yet, and the profile's coins
    /// cover the upgrade of the equipped main ship from its current level.
    static bool FirstUpgradeDue(const DataGame& record);
    /// True once this opening pointed the tutorial panel at the upgrade button.
    bool IsTut() const { return _isTut; }

private:
    void ShowUpgradeHint();

    bool _isTut = false;
};

}  // namespace game
