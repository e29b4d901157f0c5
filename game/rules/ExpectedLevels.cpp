#include "game/rules/ExpectedLevels.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <stdexcept>

#include "game/rules/DataManager.h"

namespace game {

namespace {

constexpr int MODE_COUNT = 3;

// Price of the next level of a part at `level`, or -1 when there is none to buy (the top
// level, or a table without the row or column: a short table must not make levels free).
int64_t NextPrice(const PriceUpgradePartData& table, int id, int level, int maxLevel) {
    if (level >= maxLevel || level < 0 || level >= static_cast<int>(table.Params.size())) return -1;
    const std::vector<int>& row = table.Params[static_cast<size_t>(level)].PriceUpgrade;
    if (id < 0 || id >= static_cast<int>(row.size()) || row[static_cast<size_t>(id)] <= 0) return -1;
    return row[static_cast<size_t>(id)];
}

}  // namespace

int64_t ExpectedLevels::StagePay(const ExpectedEconomy& economy, int stage, int mode) {
    const float match = economy.MatchCoinsBase[static_cast<size_t>(mode)] +
                        economy.MatchCoinsPerStage[static_cast<size_t>(mode)] * static_cast<float>(stage);
    const int missions = std::clamp(economy.MissionsPerStage, 0, 3);
    return static_cast<int64_t>(std::max(0.0f, match)) +
           static_cast<int64_t>(missions) * DataManager::GetMissionReward(stage, mode);
}

ExpectedLevels ExpectedLevels::Build(const PriceUpgradePartData& ship, const PriceUpgradePartData& sub,
                                     const PriceUpgradePartData& core, const ExpectedEconomy& economy, int stageCount) {
    ExpectedLevels table;
    table._stageCount = std::max(0, stageCount);
    const PriceUpgradePartData* tables[3] = {&ship, &sub, &core};
    const int ids[3] = {economy.ShipId, economy.SubId, economy.CoreId};
    int levels[3] = {0, 0, 0};
    int64_t wallet = 0, earned = 0, spent = 0;
    int chestStars = 0;
    const int missions = std::clamp(economy.MissionsPerStage, 0, 3);
    for (int stage = 0; stage < table._stageCount; ++stage) {
        for (int mode = 0; mode < MODE_COUNT; ++mode) {
            table._rows.push_back({stage, mode, {levels[0], levels[1], levels[2]}, earned, spent});
            // The stage is won: its coins, its stars and the chests they open.
            int64_t pay = StagePay(economy, stage, mode);
            chestStars += missions;
            if (economy.StarChestRequire > 0) {
                while (chestStars >= economy.StarChestRequire) {
                    chestStars -= economy.StarChestRequire;
                    pay += economy.StarChestCoins;
                }
            }
            wallet += pay;
            earned += pay;
            // Spend: the cheapest next level among the parts not already SPREAD above the lowest.
            for (;;) {
                const int lowest = *std::min_element(levels, levels + 3);
                int best = -1;
                int64_t bestPrice = 0;
                for (int p = 0; p < 3; ++p) {
                    if (levels[p] >= lowest + SPREAD) continue;
                    const int64_t price = NextPrice(*tables[p], ids[p], levels[p], economy.MaxLevel);
                    if (price < 0) continue;
                    if (best < 0 || price < bestPrice) {
                        best = p;
                        bestPrice = price;
                    }
                }
                if (best < 0 || bestPrice > wallet) break;
                wallet -= bestPrice;
                spent += bestPrice;
                ++levels[best];
            }
        }
    }
    return table;
}

ExpectedLevels ExpectedLevels::FromRules(int stageCount) {
    DataManager& data = DataManager::Instance();
    ExpectedEconomy economy;
    economy.StarChestCoins = STAR_CHEST_COINS;
    return Build(data.PriceUpgradeShipData, data.PriceUpgradeTinyShipData, data.PriceUpgradePowerCoreData, economy,
                 stageCount);
}

const ExpectedLevels::Row& ExpectedLevels::At(int stage, int mode) const {
    if (stage < 0 || stage >= _stageCount || mode < 0 || mode >= MODE_COUNT)
        throw std::out_of_range("ExpectedLevels::At: no stage " + std::to_string(stage + 1) + " in mode " +
                                std::to_string(mode));
    return _rows[static_cast<size_t>(stage * MODE_COUNT + mode)];
}

std::string ExpectedLevels::ToText() const {
    std::string text = "stage  NORMAL ship/sub/core  HARD ship/sub/core  HELL ship/sub/core\n";
    char line[160];
    for (int stage = 0; stage < _stageCount; ++stage) {
        const PartLevels& n = At(stage, 0).Levels;
        const PartLevels& h = At(stage, 1).Levels;
        const PartLevels& l = At(stage, 2).Levels;
        std::snprintf(line, sizeof line, "%-6d %2d/%2d/%-2d               %2d/%2d/%-2d             %2d/%2d/%-2d\n",
                      stage + 1, n.Ship, n.Sub, n.Core, h.Ship, h.Sub, h.Core, l.Ship, l.Sub, l.Core);
        text += line;
    }
    return text;
}

}  // namespace game
