#include "game/rules/DataTables.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/assets/FieldReader.h"
#include "engine/assets/JsonText.h"
#include "engine/assets/Resources.h"
#include "engine/assets/TextAsset.h"

namespace game {

namespace {

using engine::AssetProblem;
using nlohmann::json;

// The extensions the text loader tries, in its order, so that messages name the file it read.
const std::vector<std::string> TEXT_EXTENSIONS = {".json", ".txt", ".xml"};

// Entry("Params", 3) gives "Params[3]"; nested calls build paths such as
// "Params[3].PriceUpgrade[2]".
std::string Entry(const std::string& array, size_t i) { return array + "[" + std::to_string(i) + "]"; }

// The file as messages name it ("assets/Data/CardInfo.json"), or the resource path when
// it cannot be found.
std::string DisplayName(engine::Resources* resources, const std::string& path) {
    if (resources) {
        if (auto located = resources->Locate(path, TEXT_EXTENSIONS)) return located->displayName;
    }
    return path;
}

// Reads the file at `path` into `out`; false, with problems recorded, when anything is wrong.
template <class T>
bool ReadTable(const std::string& path, T& out, std::string& file, std::vector<AssetProblem>& problems) {
    engine::Resources* resources = engine::Resources::Current();
    file = DisplayName(resources, path);
    if (!resources) {
        problems.push_back({file, "", "", "no resource system to read it from"});
        return false;
    }
    if (!resources->Locate(path, TEXT_EXTENSIONS)) {
        problems.push_back({file, "", "", "missing (no .json file for this resource path in any resource root)"});
        return false;
    }
    const engine::TextAsset* text = engine::Resources::Load<engine::TextAsset>(path);
    if (!text) {
        problems.push_back({file, "", "", "could not be read"});
        return false;
    }
    json doc;
    if (std::string reason; !engine::ParseJsonText(text->text(), doc, reason)) {
        problems.push_back({file, "", "", "invalid JSON: " + reason});
        return false;
    }
    if (!doc.is_object() || !doc.contains("Params")) {
        problems.push_back({file, "", "Params", doc.is_object() ? "missing" : "expected an object holding Params"});
        return false;
    }
    size_t before = problems.size();
    engine::ReadJson(doc, out, "", [&](const std::string& field, const std::string& reason) {
        problems.push_back({file, "", field, reason});
    });
    return problems.size() == before;
}

// The shipped price curve; assets/Data/README.md explains it and the shipped files were
// generated from it, so the fallback plays like the real economy.
int ShippedPrice(int partType, int id, int level) {
    static constexpr int BASE_MAIN[] = {300, 330, 400, 480, 560, 650};
    static constexpr int BASE_SUB[] = {180, 200, 240, 290, 340, 390};
    static constexpr int BASE_CORE[] = {240, 280, 340, 400};
    if (level >= DataTables::PRICE_ROWS - 1) return 0;  // nothing is sold above the top level
    // A partType other than 0 or 1 takes the core prices. The id must stay below the chosen
    // array's length; BuiltInPriceTable loops to PART_COUNT, so the arrays and PART_COUNT must
    // change together.
    const int base = partType == 0 ? BASE_MAIN[id] : partType == 1 ? BASE_SUB[id] : BASE_CORE[id];
    const double rankStep = level < 40 ? 1.0 : level < 60 ? 1.6 : 2.2;
    // Level 40 of main part 0 gives 300 × 9^1.5 × 1.6 = 12960, which the unit of 100 below rounds
    // to 13000. Level 5 gives about 848.5, rounded by tens to 850.
    const double p = base * std::pow(1.0 + level / 5.0, 1.5) * rankStep;
    const double unit = p < 1000 ? 10 : p < 10000 ? 50 : 100;
    return static_cast<int>(std::floor(p / unit + 0.5) * unit);
}

}  // namespace

std::optional<PriceUpgradePartData> DataTables::LoadPriceTable(const std::string& path, int partType,
                                                               std::vector<AssetProblem>& problems) {
    PriceUpgradePartData table;
    std::string file;
    if (!ReadTable(path, table, file, problems)) return std::nullopt;
    size_t before = problems.size();
    CheckPriceTable(table, partType, file, problems);
    if (problems.size() != before) return std::nullopt;
    return table;
}

std::optional<CardsData> DataTables::LoadCardTable(const std::string& path, std::vector<AssetProblem>& problems) {
    CardsData table;
    std::string file;
    if (!ReadTable(path, table, file, problems)) return std::nullopt;
    size_t before = problems.size();
    CheckCardTable(table, file, problems);
    if (problems.size() != before) return std::nullopt;
    return table;
}

// Keeps going after a problem so that one run reports the faults of the whole file. The partType
// indexes PART_COUNT, so it must be 0, 1 or 2.
void DataTables::CheckPriceTable(const PriceUpgradePartData& table, int partType, const std::string& file,
                                 std::vector<AssetProblem>& problems) {
    const size_t parts = static_cast<size_t>(PART_COUNT[partType]);
    // Too few rows are a problem, while extra rows are accepted but still checked like the rest.
    if (table.Params.size() < static_cast<size_t>(PRICE_ROWS)) {
        problems.push_back({file, "", "Params",
                            std::to_string(table.Params.size()) + " rows; every level from 0 to " +
                                std::to_string(PRICE_ROWS - 1) + " needs one"});
    }
    for (size_t row = 0; row < table.Params.size(); ++row) {
        const Param& p = table.Params[row];
        const std::string at = Entry("Params", row);
        if (p.Level != static_cast<int>(row)) {
            problems.push_back({file, "", at + ".Level",
                                std::to_string(p.Level) + " does not match the row's position " + std::to_string(row)});
        }
        if (p.PriceUpgrade.size() != parts) {
            problems.push_back({file, "", at + ".PriceUpgrade",
                                std::to_string(p.PriceUpgrade.size()) + " prices; expected one per part Id (" +
                                    std::to_string(parts) + ")"});
            // The price loop below indexes up to parts, so a list of another length must not reach
            // it.
            continue;
        }
        // The top row is never sold from; every other level must cost something.
        const bool topRow = row + 1 >= static_cast<size_t>(PRICE_ROWS);
        for (size_t id = 0; id < parts; ++id) {
            const int price = p.PriceUpgrade[id];
            // Zero passes from row 70 on (70 + 1 >= 71), but in row 69 it is a problem. Negative
            // prices fail even in the top row.
            if (price < 0 || (price == 0 && !topRow)) {
                problems.push_back({file, "", Entry(at + ".PriceUpgrade", id),
                                    price < 0 ? "a price cannot be negative" : "0 would make the upgrade free"});
            }
        }
    }
}

void DataTables::CheckCardTable(const CardsData& table, const std::string& file, std::vector<AssetProblem>& problems) {
    // Unlike the price rows, the count must match exactly, because each row stands for one card
    // kind.
    if (table.Params.size() != static_cast<size_t>(CARD_KINDS)) {
        problems.push_back({file, "", "Params",
                            std::to_string(table.Params.size()) + " rows; expected one per card kind (" +
                                std::to_string(CARD_KINDS) + ")"});
    }
    const size_t levels = static_cast<size_t>(CARD_LEVELS);
    for (size_t row = 0; row < table.Params.size(); ++row) {
        const CardInfo& c = table.Params[row];
        const std::string at = Entry("Params", row);
        if (c.CardId != static_cast<int>(row)) {
            problems.push_back(
                {file, "", at + ".CardId",
                 std::to_string(c.CardId) + " does not match the row's position " + std::to_string(row)});
        }
        // Returns whether the list has one entry per level. Each loop below runs only on true,
        // since it indexes up to levels without looking at the size again.
        auto checkCount = [&](size_t size, const char* field) {
            if (size == levels) return true;
            problems.push_back(
                {file, "", at + "." + field,
                 std::to_string(size) + " entries; expected one per card level (" + std::to_string(levels) + ")"});
            return false;
        };
        // The isfinite test is needed because NaN compares false with 0 and would slip past the
        // sign test.
        if (checkCount(c.CardValues.size(), "CardValues")) {
            for (size_t i = 0; i < levels; ++i)
                if (!std::isfinite(c.CardValues[i]) || c.CardValues[i] < 0)
                    problems.push_back({file, "", Entry(at + ".CardValues", i), "a buff cannot be negative"});
        }
        if (checkCount(c.RequireStars.size(), "RequireStars")) {
            for (size_t i = 0; i < levels; ++i)
                if (c.RequireStars[i] < 0)
                    problems.push_back({file, "", Entry(at + ".RequireStars", i), "cannot be negative"});
        }
        // Tiers are 1-based here, so a stored tier of 0 is written as 1 and 6 as 7.
        if (checkCount(c.RequireVip.size(), "RequireVip")) {
            for (size_t i = 0; i < levels; ++i)
                if (c.RequireVip[i] < 1 || c.RequireVip[i] > MAX_SHOWN_VIP)
                    problems.push_back(
                        {file, "", Entry(at + ".RequireVip", i),
                         "expected a VIP tier as shown to the player, 1 to " + std::to_string(MAX_SHOWN_VIP)});
        }
        if (checkCount(c.PriceGold.size(), "PriceGold")) {
            for (size_t i = 0; i < levels; ++i)
                if (c.PriceGold[i] <= 0)
                    problems.push_back(
                        {file, "", Entry(at + ".PriceGold", i),
                         c.PriceGold[i] < 0 ? "a price cannot be negative" : "0 would make the card free"});
        }
    }
}

// Produces the shape CheckPriceTable accepts: Level equals the row index, and each row holds
// PART_COUNT prices in Id order, with zeros only in the last row.
PriceUpgradePartData DataTables::BuiltInPriceTable(int partType) {
    PriceUpgradePartData table;
    table.Params.resize(PRICE_ROWS);
    for (int level = 0; level < PRICE_ROWS; ++level) {
        Param& row = table.Params[static_cast<size_t>(level)];
        row.Level = level;
        for (int id = 0; id < PART_COUNT[partType]; ++id) row.PriceUpgrade.push_back(ShippedPrice(partType, id, level));
    }
    return table;
}

CardsData DataTables::BuiltInCardTable() {
    CardsData table;
    // Rows are filled by position, so they depend on the field order of CardInfo. Row n starts
    // with CardId n, and each list has CARD_LEVELS entries; a new card kind needs a row here and a
    // higher CARD_KINDS.
    table.Params = {
        {0, {40, 60, 100}, {0, 30, 90}, {1, 1, 2}, {5000, 30000, 150000}},
        {1, {10, 15, 25}, {5, 40, 100}, {1, 1, 2}, {6000, 35000, 160000}},
        {2, {10, 15, 25}, {10, 45, 110}, {1, 1, 2}, {8000, 40000, 180000}},
        {3, {1, 1.5f, 2.5f}, {15, 50, 120}, {1, 1, 2}, {8000, 40000, 180000}},
        {4, {5, 10, 15}, {20, 60, 130}, {1, 1, 2}, {10000, 50000, 200000}},
        {5, {5, 10, 15}, {25, 70, 140}, {1, 1, 2}, {10000, 50000, 200000}},
        {6, {10, 15, 25}, {30, 80, 150}, {1, 1, 2}, {12000, 60000, 220000}},
    };
    return table;
}

}  // namespace game
