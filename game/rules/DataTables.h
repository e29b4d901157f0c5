// DataTables: the four resource data files of the rules — their paths, how they are
// read into their typed records, the checks the rules rely on, and the built-in copies
// of the shipped tables that the game plays with when a file is missing or broken.
//
// What must stay true: a table is used whole or not at all. Any problem (unreadable
// file, bad JSON, unknown or mistyped field, wrong number of rows or entries, a price
// that is negative or would make an upgrade free) rejects the whole file; the problems
// name the file, the field and the reason, and the caller falls back to the built-in
// table, so the game stays playable with the shipped economy.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/AssetProblem.h"
#include "game/rules/CardsData.h"
#include "game/rules/PriceUpgradePartData.h"

namespace game {

/// Resource paths of the data tables.
struct DATA {
    static constexpr std::string_view BASE = "Data/";
    static constexpr std::string_view PRICE_UPGRADE_SHIP = "Data/PriceUpgradeShip";
    static constexpr std::string_view PRICE_UPGRADE_TINY = "Data/PriceUpgradeTinyShip";
    static constexpr std::string_view PRICE_UPGRADE_POWERCORE = "Data/PriceUpgradePowerCore";
    static constexpr std::string_view CARD_INFO = "Data/CardInfo";
};

struct DataTables {
    /// Parts of each kind, by PartType MAIN, SUB, COREPOWER: the entries of a price row.
    static constexpr int PART_COUNT[3] = {6, 6, 4};
    /// Price rows every upgrade table needs: levels 0 to 70.
    static constexpr int PRICE_ROWS = 71;
    static constexpr int CARD_KINDS = 7;
    static constexpr int CARD_LEVELS = 3;
    /// Highest VIP tier as the player sees it (stored tiers run 0 to MAX_SHOWN_VIP − 1).
    static constexpr int MAX_SHOWN_VIP = 7;

    /// Reads and checks the upgrade price table of part kind `partType` at `path`;
    /// nothing when it has problems, which are appended to `problems`.
    static std::optional<PriceUpgradePartData> LoadPriceTable(const std::string& path, int partType,
                                                              std::vector<engine::AssetProblem>& problems);
    /// Reads and checks the card table at `path`, as LoadPriceTable does.
    static std::optional<CardsData> LoadCardTable(const std::string& path, std::vector<engine::AssetProblem>& problems);

    /// Checks a price table as read; problems are reported against `file`.
    static void CheckPriceTable(const PriceUpgradePartData& table, int partType, const std::string& file,
                                std::vector<engine::AssetProblem>& problems);
    /// Checks a card table as read; problems are reported against `file`.
    static void CheckCardTable(const CardsData& table, const std::string& file,
                               std::vector<engine::AssetProblem>& problems);

    /// The shipped upgrade prices of part kind `partType`, built in (see assets/Data/README.md).
    static PriceUpgradePartData BuiltInPriceTable(int partType);
    /// The shipped card table, built in.
    static CardsData BuiltInCardTable();
};

}  // namespace game
