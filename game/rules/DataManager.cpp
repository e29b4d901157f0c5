#include "game/rules/DataManager.h"

#include <algorithm>
#include <memory>

#include "engine/core/ComponentType.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "game/record/Currency.h"
#include "game/record/DataGame.h"
#include "game/record/Preference.h"
#include "game/rules/DataTables.h"
#include "game/rules/PartInfo.h"

namespace game {

namespace {

// A function-local static is built on first use, so Instance works even when called during static
// initialisation.
std::unique_ptr<DataManager>& Slot() {
    static std::unique_ptr<DataManager> instance;
    return instance;
}

// Price row `level`, entry `id`, of `table`; 0 outside the table.
int PriceAt(const PriceUpgradePartData& table, int id, int level) {
    if (level < 0 || id < 0 || static_cast<size_t>(level) >= table.Params.size()) return 0;
    // Rows are levels and columns are part ids. Rows may differ in length, so the id is checked
    // against its own row.
    const std::vector<int>& row = table.Params[static_cast<size_t>(level)].PriceUpgrade;
    return static_cast<size_t>(id) < row.size() ? row[static_cast<size_t>(id)] : 0;
}

// The first PartInfo field of the components of `go` and then of its children, depth first.
const PartInfo* FindPartInfo(const engine::GameObject* go) {
    // Types are matched by the address of their descriptor.
    const engine::TypeDesc* wanted = &engine::TypeOf<PartInfo>();
    for (const auto& component : go->components()) {
        const PartInfo* found = nullptr;
        component->type().ForEachField(component.get(), [&](const engine::FieldDesc& field, void* value) {
            // The callback cannot stop the walk, so the `!found` test is what keeps the first
            // match.
            if (!found && field.type == wanted) found = static_cast<const PartInfo*>(value);
        });
        if (found) return found;
    }
    for (engine::Transform* child : go->transform()->children())
        if (const PartInfo* found = FindPartInfo(child->gameObject())) return found;
    return nullptr;
}

// Seconds between shots at `level` as the rating counts them: the plain formula. The
// weapons keep their own shortest interval when they fire; the rating does not apply it.
float Interval(const PartInfo& s, int level) {
    return s.AttackSpeed - s.IncreaseAttackSpeed * static_cast<float>(level);
}

// A × (D / I × 10) + hit points, in single precision, truncated towards zero.
int Rating(const PartInfo& s, float damage, float interval, float amount, int level) {
    // Two bullets of damage 30 every 0.5 seconds with 100 hit points rate 2 × (30 / 0.5 × 10) +
    // 100 = 1300.
    const float hp = static_cast<float>(s.Hp + level * s.IncreaseHp);
    if (interval <= 0) return static_cast<int>(hp);  // content without an interval: no firing term
    return static_cast<int>(amount * (damage / interval * 10.0f) + hp);
}

}  // namespace

DataManager::DataManager() = default;

DataManager& DataManager::Instance() {
    if (!Slot()) Slot() = std::make_unique<DataManager>();
    return *Slot();
}

// References obtained from Instance() earlier dangle after this. The new instance has empty
// tables, no template lookup and no record override, so each must be set up again.
void DataManager::ResetInstance() { Slot() = std::make_unique<DataManager>(); }

DataGame& DataManager::Record() { return _record ? *_record : Preference::Instance().DataGame; }

// Only the three part selections change; the mode and the boosters keep their values.
void DataManager::ResetCurrentParts() {
    const Profile& p = Record().PlayerProfile;
    CurrentShip = p.DefaultShip;
    CurrentTinyShip = p.DefaultTinyShip;
    CurrentPowerCore = p.DefaultPowerCore;
}

// -- Tables ------------------------------------------------------------------------------

void DataManager::ImportData() {
    // Keeps the list to the latest import instead of piling up over repeated calls.
    _importProblems.clear();
    struct PriceTable {
        std::string_view path;
        PartType kind;
        PriceUpgradePartData* field;
    };
    const PriceTable tables[] = {{DATA::PRICE_UPGRADE_SHIP, PartType::MAIN, &PriceUpgradeShipData},
                                 {DATA::PRICE_UPGRADE_TINY, PartType::SUB, &PriceUpgradeTinyShipData},
                                 {DATA::PRICE_UPGRADE_POWERCORE, PartType::COREPOWER, &PriceUpgradePowerCoreData}};
    for (const PriceTable& t : tables) {
        const int kind = static_cast<int>(t.kind);
        // The loaders append to one shared list, so this index marks where the current table's
        // problems begin and each is logged with its own table only.
        size_t before = _importProblems.size();
        if (auto table = DataTables::LoadPriceTable(std::string(t.path), kind, _importProblems)) {
            *t.field = std::move(*table);
        } else {
            *t.field = DataTables::BuiltInPriceTable(kind);
            for (size_t i = before; i < _importProblems.size(); ++i)
                engine::Log::Error(_importProblems[i].Message() + " (playing with the built-in prices)");
        }
    }
    size_t before = _importProblems.size();
    if (auto cards = DataTables::LoadCardTable(std::string(DATA::CARD_INFO), _importProblems)) {
        CardsData = std::move(*cards);
    } else {
        CardsData = DataTables::BuiltInCardTable();
        for (size_t i = before; i < _importProblems.size(); ++i)
            engine::Log::Error(_importProblems[i].Message() + " (playing with the built-in cards)");
    }
}

// -- Prices, stats and buffs -----------------------------------------------------------------

float DataManager::GetTotalBuffCard(int cardType) {
    // A card kind must exist in both the table and the profile to give a buff.
    if (cardType < 0 || static_cast<size_t>(cardType) >= CardsData.Params.size()) return 0;
    const std::vector<Card>& cards = Record().PlayerProfile.CardsInfo;
    if (static_cast<size_t>(cardType) >= cards.size()) return 0;
    const std::vector<float>& values = CardsData.Params[static_cast<size_t>(cardType)].CardValues;
    const std::vector<bool>& unlocked = cards[static_cast<size_t>(cardType)].IsUnlock;
    float total = 0;
    // Unlocked levels add up, and the shorter list sets the limit: values {5, 10, 15} with the
    // first and third unlocked give 20.
    for (size_t i = 0; i < values.size() && i < unlocked.size(); ++i)
        if (unlocked[i]) total += values[i];
    return total;
}

// Rounds down with a minimum of one gem: 74 and 149 coins both cost 1, 150 cost 2.
int DataManager::ConvertGoldToGem(int gold) { return gold < 75 ? 1 : gold / 75; }

// The booster replaces the card bonus instead of adding to it. Without it, a card total of 50
// gives 0.7 + 0.35 = 1.05.
float DataManager::GetMagnetRange() {
    if (ListBoosters[static_cast<size_t>(BoosterType::MAGNET)]) return 10.0f;
    // Each unlocked MAGNET_POWER level widens the base reach by its percentage.
    return 0.7f + GetTotalBuffCard(CardType::MAGNET_POWER) * 0.7f / 100.0f;
}

int DataManager::GetUpgradePriceShip(int id, int level) const { return PriceAt(PriceUpgradeShipData, id, level); }
int DataManager::GetUpgradePriceTinyShip(int id, int level) const {
    return PriceAt(PriceUpgradeTinyShipData, id, level);
}
int DataManager::GetUpgradePricePowercore(int id, int level) const {
    return PriceAt(PriceUpgradePowerCoreData, id, level);
}

int DataManager::MaxShipLevel() {
    int best = 0;
    for (const Part& p : Record().PlayerProfile.ShipParts) best = std::max(best, p.Level);
    return best;
}

const PartInfo* DataManager::ShipStats(PartType type, int id) {
    const engine::GameObject* tpl = _shipTemplates ? _shipTemplates(type, id) : nullptr;
    const PartInfo* stats = tpl ? FindPartInfo(tpl) : nullptr;
    if (!stats) {
        // The set reports each ship once per instance, however often its rating is asked for. The
        // factor 1000 keeps main and sub ships apart as long as ids stay below it.
        if (_reportedNoStats.insert(static_cast<int>(type) * 1000 + id).second)
            engine::Log::Warning(std::string(type == PartType::MAIN ? "main" : "sub") + " ship " + std::to_string(id) +
                                 ": no template with a PartInfo; its power rating is 0");
    }
    return stats;
}

int DataManager::GetAttackMainShipPoint(int id) {
    const PartInfo* s = ShipStats(PartType::MAIN, id);
    if (!s) return 0;
    const Part* p = Record().PlayerProfile.GetShipInfo(id);
    // A ship absent from the profile is rated at level 0 and without the rank bonus.
    const int level = p ? p->Level : 0;
    const float base = s->IncreaseDamage * static_cast<float>(level) + static_cast<float>(s->Damage);
    float damage = base + GetTotalBuffCard(CardType::MAIN_SHIP_DAMAGE) * base / 100.0f;
    // Doubling comes after the card buff, so the buff is doubled too: base 100 with 20 percent
    // gives 120, then 240.
    if (p && p->Rank >= 1) damage *= 2;
    float amount = static_cast<float>(s->MaxBulletAmount);
    // The weight scales the firing term only, not the hit points.
    if (id == 2) amount *= 1.5f;
    return Rating(*s, damage, Interval(*s, level), amount, level);
}

// Follows the main ship formula with the sub ship card, but Rank has no effect here.
int DataManager::GetAttackSubShipPoint(int id) {
    const PartInfo* s = ShipStats(PartType::SUB, id);
    if (!s) return 0;
    const Part* p = Record().PlayerProfile.GetTinyInfo(id);
    const int level = p ? p->Level : 0;
    const float base = s->IncreaseDamage * static_cast<float>(level) + static_cast<float>(s->Damage);
    const float damage = base + GetTotalBuffCard(CardType::SUB_SHIP_DAMAGE) * base / 100.0f;
    float amount = static_cast<float>(s->MaxBulletAmount);
    if (id == 0) amount *= 2;
    return Rating(*s, damage, Interval(*s, level), amount, level);
}

// Power core 3 at level 4 rates 100 + 15 + 40 = 155; a core missing from the profile counts as
// level 0.
int DataManager::GetPowerCorePoint(int id) {
    const Part* p = Record().PlayerProfile.GetPowerCoreInfo(id);
    return 100 + 5 * id + 10 * (p ? p->Level : 0);
}

// -- Stars and stages --------------------------------------------------------------------

int DataManager::CountStars() {
    int stars = 0;
    for (const StageInfo& stage : Record().ListStages)
        for (const MissionStatus& m : stage.MissionsStatus) stars += m.IsComplete ? 1 : 0;
    return stars;
}

std::array<int, 3> DataManager::StarOfStage(int stage) {
    std::array<int, 3> stars{};
    const std::vector<StageInfo>& stages = Record().ListStages;
    if (stage < 0 || static_cast<size_t>(stage) >= stages.size()) return stars;
    const std::vector<MissionStatus>& missions = stages[static_cast<size_t>(stage)].MissionsStatus;
    // Missions lie in groups of three per mode, so index 4 adds to stars[1]. The limit of nine
    // keeps i / 3 inside the array.
    for (size_t i = 0; i < missions.size() && i < 9; ++i) stars[i / 3] += missions[i].IsComplete ? 1 : 0;
    return stars;
}

// Stage 0 is taken as open, so the search starts at 1. If stage 4 is the first closed one, the
// result is 3; with ten stages all open it is 9, and with no stages 0.
int DataManager::LastStage() {
    const DataGame& d = Record();
    const int count = std::min(static_cast<int>(d.ListStages.size()), d.MaxStage);
    for (int i = 1; i < count; ++i)
        if (!d.ListStages[static_cast<size_t>(i)].IsOpen) return i - 1;
    return std::max(0, count - 1);
}

int DataManager::LastCompleteStage() {
    const std::vector<StageInfo>& stages = Record().ListStages;
    // Testing before decrementing lets the unsigned index reach 0 and stop without wrapping.
    // Searching from the top means gaps in lower stages do not matter.
    for (size_t i = stages.size(); i-- > 0;)
        if (!stages[i].MissionsStatus.empty() && stages[i].MissionsStatus[0].IsComplete) return static_cast<int>(i);
    return 0;
}

// -- VIP -------------------------------------------------------------------------------------

int DataManager::MaxEnergy() {
    const int vip = Record().PlayerProfile.VipRank;
    // Thresholds are tested from the highest down: rank 0 gives 20, ranks 1 and 2 give 25, 3 and 4
    // give 30, and 5 upwards 35.
    return vip > 4 ? 35 : vip > 2 ? 30 : vip > 0 ? 25 : 20;
}

int DataManager::SecondChange() {
    const int vip = Record().PlayerProfile.VipRank;
    // Ranks up to 1 give one, 2 and 3 give two, and 4 upwards three.
    return vip > 3 ? 3 : vip > 1 ? 2 : 1;
}

int DataManager::StarChestRequire() {
    const int vip = Record().PlayerProfile.VipRank;
    // Falls as the rank rises: 10 at rank 0, 9 at 1 and 2, 8 from 3 to 5, then 7.
    return vip > 5 ? 7 : vip > 2 ? 8 : vip > 0 ? 9 : 10;
}

int DataManager::NumQuest() { return Record().PlayerProfile.VipRank > 1 ? 6 : 5; }

void DataManager::AddVipPoint(int vipPoint) {
    Profile& p = Record().PlayerProfile;
    if (vipPoint > 0) Currency::Add(p.VipPoint, vipPoint);
    // The highest tier reached; a tier once reached is kept.
    for (size_t i = 0; i < VipPointRequire.size(); ++i)
        if (p.VipPoint >= VipPointRequire[i]) p.VipRank = std::max(p.VipRank, static_cast<int32_t>(i));
}

// -- Random parts ------------------------------------------------------------------------------

std::vector<int> DataManager::UnlockedIdsExcept(PartType type, int id) {
    const Profile& p = Record().PlayerProfile;
    // Any type other than MAIN selects the sub ships.
    const std::vector<Part>& parts = type == PartType::MAIN ? p.ShipParts : p.TinyParts;
    std::vector<int> ids;
    for (const Part& part : parts)
        if (part.IsUnlock) ids.push_back(part.Id);
    auto first = std::find(ids.begin(), ids.end(), id);
    // The id is absent when that part is locked or unknown, and erasing the end iterator would be
    // undefined.
    if (first != ids.end()) ids.erase(first);
    return ids;
}

int DataManager::RandomShipItemExcept(int id) {
    std::vector<int> ids = UnlockedIdsExcept(PartType::MAIN, id);
    // The empty case is handled first because there would be no element to index.
    return ids.empty() ? id : ids[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(ids.size())))];
}

int DataManager::RandomTinyShipItemExcept(int id) {
    std::vector<int> ids = UnlockedIdsExcept(PartType::SUB, id);
    return ids.empty() ? id : ids[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(ids.size())))];
}

// -- Drones ----------------------------------------------------------------------------------------

int DataManager::MatchStartDrone() {
    if (!IsDroneSystemOpen()) return -1;
    int best = -1;
    for (const DroneInfo& drone : Record().PlayerProfile.ListDroneInfos)
        if (drone.IsUnlock) best = std::max(best, drone.Id);
    return best;
}

int DataManager::RandomDroneItem() {
    if (!IsDroneSystemOpen()) return -1;
    std::vector<int> ids;
    for (const DroneInfo& drone : Record().PlayerProfile.ListDroneInfos)
        if (drone.IsUnlock) ids.push_back(drone.Id);
    if (ids.empty()) return -1;
    return ids[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(ids.size())))];
}

}  // namespace game
