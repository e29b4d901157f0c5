// ResultsFlow: the results and revive flow the match asks for (MatchResults), routed
// to the dialogs of DialogManager — pause, revive offer, victory, endless game-over —
// and to the result pages of the Main screen. The Play screen carries one, and so does
// the Main screen (the defeat page is opened from there, once Main has loaded, by the
// switch the match asked for); each installs itself while it lives. It also holds the
// small steps the dialogs and pages share: leaving for Main with a step to run once it
// has loaded, the pilot portrait, the mode colours, the coin credit.
//
// The ad calls go to the ads stand-in (AdsController).
//
// What must stay true:
// - A flow that goes away uninstalls itself, and only if it is the one installed (the
//   Main screen's may have been installed before the Play screen's went).
// - A dialog that cannot be made (no dialog manager, a broken template) never strands
//   the player: the victory and the endless defeat then go straight on to Main, with
//   their results, and a pause or revive that cannot be shown resumes or ends the match.
#pragma once

#include <string>

#include "engine/core/Object.h"
#include "engine/math/Color.h"
#include "game/app/BaseController.h"
#include "game/app/CallBack.h"
#include "game/match/MatchResults.h"

namespace engine {
class Image;
struct Sprite;
}  // namespace engine

namespace game {

class ResultsFlow : public BaseController, public MatchResults {
public:
    /// Installs this flow.
    void Awake() override;
    /// Uninstalls it, if it is the one installed.
    void OnDestroy() override;

    // -- MatchResults --------------------------------------------------------------
    void ShowPause() override;
    void ShowRevive() override;
    void ShowVictory() override;
    void ShowGameOver() override;
    void OpenDefeat() override;
    bool IsRewardReady() const override;
    void ShowInterstitial() override;

    // -- Shared steps --------------------------------------------------------------
    /// Switches to the Main screen; `onMain` (if set) runs once it has loaded, before it opens.
    static void LeaveToMain(CallBack onMain);
    /// Opens the victory page of the loaded Main screen (false, logged, when it has none).
    static bool OpenVictoryPage();
    /// Opens the defeat page of the loaded Main screen (false, logged, when it has none).
    static bool OpenDefeatPage();
    /// The Main screen's step after an endless match: quests and achievements advance
    /// from the match, and the match statistics are cleared.
    static void AfterPlayEndless();

    /// True when the COIN booster was chosen for this match.
    static bool CoinBoosterUsed();
    /// Doubles MatchData.CoinColect when `doubled`, then credits it, truncated, to the
    /// profile's coins; returns the coins credited.
    static int CreditMatchCoins(bool doubled);

    /// "LEVEL " and the 1-based stage.
    static std::string LevelText(int stage);
    /// The colour of a mode's name: NORMAL pale cream, HARD yellow, HELL red.
    static engine::Color ModeColor(int mode);
    /// The pilot of the main ship in use: the ship on the Play screen, else the one selected.
    static const engine::Sprite* PilotSprite();
    /// Puts the pilot's portrait on `image` (kept as authored when there is none).
    static void SetPortrait(engine::Image* image);
};

}  // namespace game
