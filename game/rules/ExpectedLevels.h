// ExpectedLevels: the levels (main ship, sub ship, power core) a player can be expected
// to fly at each campaign stage and mode, for balance runs. The modelled player chases the
// stars in the order the stage map allows: HARD of a stage opens with its NORMAL star and
// HELL with its HARD star, so the player flies stage by stage NORMAL N, HARD N, HELL N, each
// at the levels held when it is played. (Playing the whole NORMAL campaign first would max
// the parts long before the early HARD stages, which then could not be hard under the fixed
// +10/+20 enemy levels of those modes.) Every won mode pays what the rules pay (the match
// coins, the three mission rewards, the expected coins of each star chest the stars open)
// and everything is spent on upgrades at once: always the cheapest next level among the
// three parts that keeps them within SPREAD levels of each other.
//
// What must stay true: levels never fall from one stage to the next (also across modes);
// no level passes the parts' maximum level; the coins spent never exceed the coins
// earned; the levels of a stage are those held before playing it (the first stage of
// NORMAL is flown at 0, 0, 0).
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "game/rules/PriceUpgradePartData.h"

namespace game {

/// What the modelled player earns and flies.
struct ExpectedEconomy {
    /// Coin value picked up in a won match, by mode: MatchCoinsBase + MatchCoinsPerStage × stage
    /// (0-based). The defaults are what the autopilot collects (`quorvex sim`, all stages, level
    /// 20): some tens of coins, small beside the mission rewards.
    std::array<float, 3> MatchCoinsBase{5.0f, 20.0f, 60.0f};
    std::array<float, 3> MatchCoinsPerStage{3.0f, 3.0f, 3.0f};
    /// Missions completed per won stage (0 to 3), each paid DataManager::GetMissionReward once.
    int MissionsPerStage = 3;
    /// Stars that open a star chest, and the expected coins in one.
    int StarChestRequire = 10;
    int StarChestCoins = 0;
    /// The flown parts' Ids, the price column each upgrade reads.
    int ShipId = 0, SubId = 0, CoreId = 0;
    /// The flown parts' highest level (at their rank).
    int MaxLevel = 40;
};

/// Levels of the three flown parts.
struct PartLevels {
    int Ship = 0, Sub = 0, Core = 0;
    bool operator==(const PartLevels&) const = default;
};

/// The expected levels of every stage and mode of the campaign.
class ExpectedLevels {
public:
    /// Parts may drift at most this many levels apart.
    static constexpr int SPREAD = 2;
    /// Stars paid per mission and the mean coins of one star chest at the shipped rules:
    /// three distinct prizes of thirteen, four of them coin prizes of 1000 × [1, 10) on average 5000.
    static constexpr int STAR_CHEST_COINS = 4 * 3 * 5000 / 13;

    /// One row of the table: the levels held before playing `Stage` in `Mode`.
    struct Row {
        int Stage = 0;  // 0-based
        int Mode = 0;
        PartLevels Levels;
        int64_t Earned = 0;  // coins earned before this stage and mode (in the whole campaign so far)
        int64_t Spent = 0;   // coins spent on upgrades before this stage and mode
    };

    /// Walks the campaign of `stageCount` stages over the three price tables (main ship,
    /// sub ship, power core).
    static ExpectedLevels Build(const PriceUpgradePartData& ship, const PriceUpgradePartData& sub,
                                const PriceUpgradePartData& core, const ExpectedEconomy& economy, int stageCount);
    /// The table from the rules' loaded price tables and the shipped economy (the default parts).
    static ExpectedLevels FromRules(int stageCount);

    /// The coins one won stage pays under `economy`, before any star chest.
    static int64_t StagePay(const ExpectedEconomy& economy, int stage, int mode);

    const Row& At(int stage, int mode) const;
    const std::vector<Row>& Rows() const { return _rows; }
    int StageCount() const { return _stageCount; }
    /// The table as text, one line per stage: stage, then ship/sub/core per mode.
    std::string ToText() const;

private:
    std::vector<Row> _rows;  // in play order: stage 1 NORMAL, HARD, HELL, then stage 2, ...
    int _stageCount = 0;
};

}  // namespace game
