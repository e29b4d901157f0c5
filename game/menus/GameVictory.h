// GameVictory: the Main screen's page after a won campaign stage. Opening it settles
// the match, in this order: the daily quests and achievements advance from it; each of
// the stage's three missions in the mode played is judged (the stage completed, every
// enemy destroyed — exactly TotalEnemy —, no damage taken), and a star earned for the
// first time pays its coin reward into the match's coins and flies onto its row; the
// COIN booster doubles the match's coins, mission rewards included; the coins are
// credited; the counters count up; the rating request may show; the match is reported.
//
// The page is a MatchSummaryPage: the steps it shares with the defeat page live there.
//
// Buttons: Back returns to the home panel (the stage map comes later); Next makes the
// next stage current when the player has the stars it needs (else a toast says how
// many), then returns to the home panel.
//
// What must stay true:
// - A mission's star is paid once: one already complete in this mode shows as done and
//   pays nothing; the same mission in another mode is another star (index 3 × mode + i).
// - The coins of a match are credited once, however often the page is opened.
// - Next on the last stage keeps the last stage current.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "game/app/CallBack.h"
#include "game/menus/MatchSummaryPage.h"

namespace game {

class MissionItem;
struct DataGame;
struct MatchData;

class GameVictory : public MatchSummaryPage {
public:
    /// The three mission rows, LEVEL_COMPLETE, KILL_ALL_ENEMY, UNDAMAGED.
    std::vector<engine::Ref<game::MissionItem>> MissionItems;

    /// How one mission came out of the match.
    struct MissionOutcome {
        /// Achieved in this match.
        bool Achieved = false;
        /// Its star had been earned before.
        bool WasComplete = false;
        /// Its star was earned now: the reward was paid and the star counted.
        bool Paid = false;
        bool Done() const { return Achieved || WasComplete; }
    };

    /// Wires the buttons.
    void Start() override;
    /// Settles the won match (see the header comment).
    void Open() override;
    /// Back: to the home panel.
    void PressBack();
    /// Next: the next stage, if its stars are there.
    void PressNext();

    /// Judges the three missions of `stage` in `mode` from `match`: a star earned now is
    /// marked complete, adds its reward to match.CoinColect and one to record.StarColect.
    static std::array<MissionOutcome, 3> AwardMissions(DataGame& record, MatchData& match, int stage, int mode);
    /// 100 − collected × 100 / spawned in whole numbers; 0 when nothing was spawned.
    static int MissedPercent(int spawned, int collected);
    /// The stage Next moves to from `stage`: one further, but never past the last.
    static int NextStage(const DataGame& record, int stage);
    /// True when a win on 0-based `stage` asks for a rating (19, 29, 39, 49, not yet rated).
    static bool AsksRating(const DataGame& record, int stage);
    /// Reports "miss_gold", "miss_powerup", "miss_regen" and "miss_super".
    static void ReportMisses(const MatchData& match);
    /// The summary event's name: `prefix`, "_" and the lower-case name of `mode`.
    static std::string EventName(const char* prefix, int mode);

    /// Replaces the rating request (tests); unset, the rating dialog (DialogRateUs) shows.
    static inline CallBack RatingRequest;

private:
    void ShowRatingRequest();
};

}  // namespace game
