// PriceUpgradePartData: the coin prices of part upgrades, one table per part kind
// (main ships, sub ships, power cores), read from the resource data files
// "Data/PriceUpgradeShip", "Data/PriceUpgradeTinyShip" and "Data/PriceUpgradePowerCore".
//
// What must stay true: row n prices the upgrade of a part whose Level is n (lookups go
// by row position; Level is informative), and every row has one price per part Id of
// its kind. A loaded table has a row for every level a part can reach (0 to 70), so
// that the upgrade screen finds a row even at the top level.
#pragma once

#include <vector>

#include "engine/core/Fields.h"

namespace game {

/// One row: the price of upgrading from `Level` to the next level, by part Id.
struct Param {
    int Level = 0;
    std::vector<int> PriceUpgrade;

    static void Describe(engine::Fields<Param>& f) {
        f.Add("Level", &Param::Level).Add("PriceUpgrade", &Param::PriceUpgrade);
    }
};

/// A whole upgrade price table, rows in level order.
struct PriceUpgradePartData {
    std::vector<Param> Params;

    static void Describe(engine::Fields<PriceUpgradePartData>& f) { f.Add("Params", &PriceUpgradePartData::Params); }
};

}  // namespace game
