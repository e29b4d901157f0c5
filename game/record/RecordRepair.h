// RecordRepair: the values of a loaded record that the game cannot use, each set to the
// nearest sound one. An edited or damaged record may select a ship that does not exist
// (a match then starts with no ship and never ends), hold a level past a part's highest
// (its hit points overflow) or a negative or absurd count. What is repaired:
//
//   - counts (Coin, Gem, Energy, NumKey, NumNormalBox, NumSuperBox, VipPoint, the
//     NumBoosters, part Piece, StarColect, MissionLevel, BestKillEnemy,
//     EnermyKillInLevel, DailyGiftValue, an offer's Value, Id and Price, a quest's
//     Value and Reward, an achievement's CurrentValue): at least 0;
//   - a part's Rank: 0 to 2; its Level: 0 to its highest level at that rank (40, 60, 70);
//     a drone's Level: 0 to 70, the highest level any part reaches;
//   - DefaultShip, DefaultTinyShip, DefaultPowerCore: an owned part of that kind whose Id
//     the game has (main and sub ships 0 to 5, power cores 0 to 3); else the owned one
//     with the lowest such Id; else part 0 of that kind, which is then owned (and when
//     no part of the kind has such an Id the kind's parts are the fresh ones);
//   - stage 0 is open; CurrentStage: an open stage, the nearest one below when it is
//     closed or past the last; a stage's CurrentMode: 0 to 2;
//   - ModeControl: 0 or 1 (anything else is the default, 1); VipRank: 0 to 6;
//   - a quest's Status: 0 to 2 and its CurrentValue 0 to its Value; an achievement's
//     Level and Status: 0 to 2.
//
// What must stay true: a sound record is left exactly as it is and nothing is reported;
// every change is reported with the field, the value found and the value set.
#pragma once

#include <vector>

#include "game/record/DataGame.h"
#include "game/record/RecordXml.h"

namespace game {

class RecordRepair {
public:
    /// Highest level of a drone: the highest any part reaches.
    static constexpr int32_t DRONE_MAX_LEVEL = 70;
    /// Highest evolution rank.
    static constexpr int32_t MAX_RANK = 2;
    /// Highest stored VIP tier.
    static constexpr int32_t MAX_VIP_RANK = 6;
    /// Highest achievement tier.
    static constexpr int32_t MAX_ACHIEVE_LEVEL = 2;

    /// Repairs `record` in place (its arrays already at the lengths the game indexes);
    /// what was changed, one entry per value.
    static std::vector<RecordProblem> Repair(DataGame& record);
};

}  // namespace game
