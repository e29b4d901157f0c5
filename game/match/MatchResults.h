// MatchResults: what the match asks of the results and revive flow of the Play screen
// (the pause dialog, the revive offer, the victory dialog, the endless game-over dialog,
// the defeat page of the Main screen) and of the ad layer those consult. The dialogs
// implement this interface and install it while they live (MatchQueries::InstallResults;
// reached as MatchQueries::Results()).
//
// Without an installed implementation the match still ends properly: no revive is
// offered (a destroyed ship is a defeat), a campaign defeat returns to the Main screen,
// and a victory or an endless defeat returns to the Main screen once its sequence has
// run, so a finished match never leaves the player stranded.
//
// What must stay true: an implementation is an engine Object, so one that is destroyed
// reads as none.
#pragma once

namespace game {

class MatchResults {
public:
    virtual ~MatchResults() = default;

    /// The pause dialog (the match is already frozen).
    virtual void ShowPause() = 0;
    /// The revive offer (the match is already frozen).
    virtual void ShowRevive() = 0;
    /// The victory dialog, after the victory sequence.
    virtual void ShowVictory() = 0;
    /// The endless mode's game-over dialog, after the defeat sequence.
    virtual void ShowGameOver() = 0;
    /// Opens the defeat page of the Main screen once it has loaded (campaign defeat).
    virtual void OpenDefeat() = 0;
    /// True when a rewarded video could be shown now (a revive may be offered).
    virtual bool IsRewardReady() const = 0;
    /// Asks the ad layer for an interstitial.
    virtual void ShowInterstitial() = 0;
};

}  // namespace game
