// MainController: the controller of the Main screen, the hub between matches.
//
// INTERIM: this is the Main screen as far as the boot needs it — the controller with
// its save point, the menu music, the top bar counters (energy, coins, gems) and a
// plain home panel whose play button starts stage 1. The menus build the full Main
// screen (tabs, swipe menu, energy regeneration, stage unlocks, warning dots) in its place.
//
// What must stay true: every time the Main screen opens the saved record is written
// (this is the save point of every return from a match); a notice of the saved record
// (one that could not be read, was repaired or imported, or cannot be saved now) is
// shown once, on the first opening after it arose.
#pragma once

#include <limits>

#include "engine/core/Object.h"
#include "game/app/StageController.h"

namespace engine {
class Text;
}

namespace game {

class Home;

class MainController : public StageController {
public:
    /// Top bar: energy as "energy/max".
    engine::Ref<engine::Text> TextEnergy;
    /// Top bar: coins.
    engine::Ref<engine::Text> TextCoins;
    /// Top bar: gems.
    engine::Ref<engine::Text> TextGems;
    /// The home panel.
    engine::Ref<game::Home> Home_;

    /// Copies the profile's default parts into the current selection.
    void Awake() override;
    /// Full speed.
    void Start() override;
    /// The counters, once per frame.
    void Update() override;
    /// Music, save point, and the notices of the saved record if any wait.
    void OnStageOpen() override;
    /// Shows the next waiting notice of the saved record; its OK shows the one after.
    void ShowNextNotice();

    /// Top bar energy text: "energy/max".
    void SetEnergy(int energy);
    /// Top bar coin text.
    void SetCoin(int coin);
    /// Top bar gem text.
    void SetGem(int gem);

    /// Title of the notices of the saved record.
    static constexpr const char* NOTICE_TITLE = "NOTICE";

private:
    static constexpr int NOT_SHOWN = std::numeric_limits<int>::min();
    int _shownEnergy = NOT_SHOWN, _shownMaxEnergy = NOT_SHOWN, _shownCoin = NOT_SHOWN, _shownGem = NOT_SHOWN;
};

}  // namespace game
