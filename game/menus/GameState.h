// GameState: the base of the panels of the Main screen (home, stage map, match
// start panels, upgrades, cards, shop, quests, results). The Main screen's controller
// opens and closes them; opening a panel also puts the game back to full speed.
// Play is the one step every start panel ends with: it spends one energy, consumes
// the boosters the player focused, writes the stage and mode of the match into
// MatchData and switches to the Play screen.
//
// What must stay true:
// - Play with no energy spends nothing, consumes no booster and switches nowhere.
// - Play of a stage whose level cannot be loaded does the same: the player stays on
//   Main and a notice says the level is not available.
// - Play restarts the regeneration clock only when it spends from a full count.
// - A booster is consumed only when one is owned: a focused booster with a count of
//   0 is dropped from the match (its flag is cleared) instead of going negative.
#pragma once

#include <string_view>

#include "engine/core/Object.h"
#include "game/app/BaseController.h"

namespace game {

class MainController;

class GameState : public BaseController {
public:
    /// The Main screen's controller, found among the live objects on first use and
    /// cached (found again once the cached one is gone). Null when Main is not loaded.
    static game::MainController* MainController();

    /// First run of the panel; records its parent (BaseController) and does nothing else here.
    void Start() override;
    /// Activates the panel and sets the time scale to 1.
    virtual void Open();
    /// Deactivates the panel.
    virtual void Close();
    /// Starts a match: the level, energy, boosters, MatchData, then the Play screen.
    virtual void Play();

    /// A transient message over the Main screen (soft refusals: a locked stage, a
    /// feature that comes later).
    static void ShowToast(std::string_view text);

    /// The analytics event of a play refused for lack of energy.
    static constexpr const char* EVENT_USE_UP_ENERGY = "use_up_energy";

private:
    static inline engine::Ref<game::MainController> s_mainController;
};

}  // namespace game
