// DataManager: the process-wide holder of everything the rules need that is not part
// of the saved record — the price and card tables, the built-in VIP tables, the player's
// selections for the next match and the statistics of the current match — and the rules
// that turn the record and the tables into numbers: prices, power ratings, card buffs,
// the magnet range, stars and stage progress, the VIP tier and what depends on it,
// reward amounts, the daily roll-over with its draws, quests, achievements and offers.
//
// What must stay true:
// - Every rule reads and changes the record in place (Preference's, or the one a test
//   hands to UseRecord) and none of them saves; the save points do.
// - A lookup outside a table or the record (a bad Id, a level past the last row, a card
//   kind that does not exist) gives 0, an empty result or "none", never a crash.
// - Tables are empty until ImportData; after it every table is usable, read from its
//   file or, when the file is missing or broken, the built-in copy of the shipped one.
// - Random draws go through engine::Random, so a seeded run replays exactly.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <unordered_set>
#include <vector>

#include "engine/assets/AssetProblem.h"
#include "game/app/GameTypes.h"
#include "game/record/AchieveInfo.h"
#include "game/record/QuestInfo.h"
#include "game/rules/CardsData.h"
#include "game/rules/MatchData.h"
#include "game/rules/PriceUpgradePartData.h"

namespace engine {
class GameObject;
}

namespace game {

struct DataGame;
struct PartInfo;

class DataManager {
public:
    /// Finds the template of ship `id` of kind `type` (MAIN or SUB), or null. The ratings
    /// read the first PartInfo of the template's components, root first, then depth first
    /// through the children: a sub ship's own record, a main ship's first part.
    using ShipTemplateLookup = std::function<const engine::GameObject*(PartType type, int id)>;

    DataManager();

    /// The instance, created on first use and kept for the run.
    static DataManager& Instance();
    /// Replaces the instance with a fresh one (tests; a new run in the same process).
    static void ResetInstance();

    // -- Tables -------------------------------------------------------------------
    PriceUpgradePartData PriceUpgradeShipData;
    PriceUpgradePartData PriceUpgradeTinyShipData;
    PriceUpgradePartData PriceUpgradePowerCoreData;
    game::CardsData CardsData;

    // -- Selections for the next match and the current match ---------------------------
    int CurrentShip = 0;
    int CurrentPowerCore = 0;
    int CurrentTinyShip = 0;
    /// Mode of the next campaign match: 0 NORMAL, 1 HARD, 2 HELL.
    int CurrentModeGame = 0;
    /// Boosters selected for the next match, by BoosterType.
    std::array<bool, 6> ListBoosters{};
    game::MatchData MatchData;

    // -- Built-in VIP tables, by tier (shown to the player as tier + 1) ------------
    std::array<int, 7> VipPointRequire = {100, 500, 1000, 2000, 5000, 10000, 20000};
    std::array<int, 8> VipRewardCoin = {0, 1000, 5000, 10000, 20000, 50000, 100000, 200000};
    std::array<int, 8> VipRewardGem = {0, 50, 200, 500, 1000, 2000, 5000, 10000};
    /// The card whose third (VIP) level a tier's reward unlocks; -1 for none.
    std::array<int, 7> VipRewardCard = {-1, 1, 2, 3, 4, 5, 6};

    /// Loads the four data tables; a missing or broken file is logged (file, field,
    /// reason) and replaced by the built-in copy of the shipped table.
    void ImportData();
    /// What ImportData found wrong, empty when every file was used.
    const std::vector<engine::AssetProblem>& ImportProblems() const { return _importProblems; }

    /// The record the rules use: Preference's, unless a test has handed one over.
    DataGame& Record();
    /// Makes the rules use `record` (not owned) instead of Preference's; null undoes it.
    void UseRecord(DataGame* record) { _record = record; }
    /// Where the power ratings find the ship templates (the template registry, at boot).
    void SetShipTemplates(ShipTemplateLookup lookup) { _shipTemplates = std::move(lookup); }
    /// Copies the profile's default parts into the current selection.
    void ResetCurrentParts();

    // -- Prices, stats and buffs ----------------------------------------------------
    /// Sum of the values of the unlocked levels of card `cardType`.
    float GetTotalBuffCard(int cardType);
    float GetTotalBuffCard(CardType cardType) { return GetTotalBuffCard(static_cast<int>(cardType)); }
    /// Gem price of a coin price: 1 below 75 coins, else gold / 75.
    static int ConvertGoldToGem(int gold);
    /// Radius within which pickups fly to the player.
    float GetMagnetRange();
    /// Coin price of upgrading main ship `id` from `level`; 0 past the last row.
    int GetUpgradePriceShip(int id, int level) const;
    /// Coin price of upgrading sub ship `id` from `level`; 0 past the last row.
    int GetUpgradePriceTinyShip(int id, int level) const;
    /// Coin price of upgrading power core `id` from `level`; 0 past the last row.
    int GetUpgradePricePowercore(int id, int level) const;
    /// The highest level among the owned main ships (0 if all are 0).
    int MaxShipLevel();
    /// Power rating of main ship `id` as the upgrade screens show it.
    int GetAttackMainShipPoint(int id);
    /// Power rating of sub ship `id`.
    int GetAttackSubShipPoint(int id);
    /// Power rating of power core `id`: 100 + 5 × id + 10 × level.
    int GetPowerCorePoint(int id);

    // -- Stars and stages ------------------------------------------------------------
    /// Completed missions over all stages and modes.
    int CountStars();
    /// Stars of `stage` per mode.
    std::array<int, 3> StarOfStage(int stage);
    /// The highest playable stage: the one before the first closed stage after stage 0.
    int LastStage();
    /// The highest stage whose NORMAL LEVEL_COMPLETE mission is complete; 0 when none is.
    int LastCompleteStage();

    // -- VIP tier and what depends on it ------------------------------------------------
    int MaxEnergy();
    /// Revives allowed per match.
    int SecondChange();
    /// Stars needed to open a star chest.
    int StarChestRequire();
    /// Daily quests drawn each day.
    int NumQuest();
    /// Adds VIP points and raises the tier to the highest one whose requirement is met.
    void AddVipPoint(int vipPoint);

    // -- Rewards ---------------------------------------------------------------------
    /// Coins of each mission of campaign stage `level` (0-based) in mode `modeGame`.
    static int GetMissionReward(int level, int modeGame) { return 1000 + 100 * level + 600 * modeGame; }
    /// Coins of endless mission `level`.
    static int GetRewardEndless(int level) { return 200 + 200 * level; }
    /// Enemies to destroy for endless mission `level`.
    static int GetMissionEndless(int level) { return 50 + 50 * level; }
    /// The drones open once LastCompleteStage (0-based) is above this (the home panel's
    /// drone button and the match alike).
    static constexpr int DRONE_LOCKED_UNTIL_STAGE = 24;
    /// True once LastCompleteStage is above DRONE_LOCKED_UNTIL_STAGE.
    bool IsDroneSystemOpen() { return LastCompleteStage() > DRONE_LOCKED_UNTIL_STAGE; }
    /// The drone that flies in with the ship at a match start: the highest unlocked Id,
    /// or -1 while the drone system is closed or no drone is unlocked.
    int MatchStartDrone();
    /// A random unlocked drone, or -1 while the drone system is closed or none is unlocked.
    int RandomDroneItem();
    /// A random unlocked main ship other than `id` (`id` itself when no other is unlocked).
    int RandomShipItemExcept(int id);
    /// A random unlocked sub ship other than `id` (`id` itself when no other is unlocked).
    int RandomTinyShipItemExcept(int id);

    // -- Daily cycle, offers, quests and achievements ------------------------------------
    /// True when no roll-over has run yet or the last one was on another local date.
    bool NextDay();
    /// The day roll-over: the daily bonus, quests, combo flags, gift and offers of a new day.
    void InitDaily();
    /// Whole seconds from now to the next local midnight (the reset countdowns).
    static long SecondsToNextDay();
    /// `size` distinct integers from 0 to `max` − 1, in draw order (at most `max` of them).
    static std::vector<int> RandomNumbers(int size, int max);
    /// Draws the free daily gift, then the offers.
    void RandomDailyOffer();
    /// Draws today's three shop offers.
    void RandomItemOffer();
    /// Index drawn by percent weights: the first whose running sum exceeds a roll of 0–99; 0 if none.
    static int RandomId(const std::vector<int>& weights);
    /// Up to three quests for the in-play quest strip.
    std::vector<QuestInfo*> Get3QuestInfos();
    /// Advances every quest from MatchData; up to three quests for the result screens,
    /// those that moved first.
    std::vector<QuestInfo*> UpdateAndGet3QuestInfosAfterPlay();
    /// Advances every achievement from MatchData.
    void UpdateAchieveAfterPlay();
    /// Sets the COLLECT_STARS achievement to the current star count (Main screen start).
    void UpdateStarAchievement();
    /// The first quest of that kind today, or null.
    QuestInfo* GetQuestInfo(QuestType type);
    /// The first achievement of that kind, or null.
    AchieveInfo* GetAchieveInfo(AchieveType type);
    /// Pays a claimable quest's coins and marks it claimed; false (nothing paid) otherwise.
    bool ClaimQuest(QuestInfo& quest);
    /// Pays a claimable achievement's gems and moves it to its next tier (or finishes it);
    /// the next tier is claimable at once when its target is already met. False otherwise.
    bool ClaimAchieve(AchieveInfo& achieve);

private:
    const PartInfo* ShipStats(PartType type, int id);
    std::vector<int> UnlockedIdsExcept(PartType type, int id);

    std::vector<engine::AssetProblem> _importProblems;
    DataGame* _record = nullptr;
    ShipTemplateLookup _shipTemplates;
    std::unordered_set<int> _reportedNoStats;  // ships whose missing stats were logged
};

}  // namespace game
