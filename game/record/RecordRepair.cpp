#include "game/record/RecordRepair.h"

#include <algorithm>
#include <limits>
#include <string>

namespace game {
namespace {

constexpr int32_t NO_LIMIT = std::numeric_limits<int32_t>::max();

std::string Indexed(std::string_view base, size_t index) {
    return std::string(base) + "[" + std::to_string(index) + "]";
}

class Repairer {
public:
    explicit Repairer(std::vector<RecordProblem>& out) : _out(out) {}

    /// Keeps `value` within [lo, hi].
    void Clamp(std::string_view base, std::string_view name, int32_t& value, int32_t lo, int32_t hi) {
        if (value >= lo && value <= hi) return;
        const int32_t set = value < lo ? lo : hi;
        Report(base, name,
               std::to_string(value) + (value < lo ? " is below " : " is above ") +
                   std::to_string(value < lo ? lo : hi) + "; set to " + std::to_string(set));
        value = set;
    }
    void Count(std::string_view base, std::string_view name, int32_t& value) { Clamp(base, name, value, 0, NO_LIMIT); }

    void Report(std::string_view base, std::string_view name, std::string reason) {
        std::string field(base);
        if (!name.empty()) field += "." + std::string(name);
        _out.push_back({std::move(field), std::move(reason)});
    }

    /// The equipped part of one kind: an owned part whose Id the game has.
    void Selection(std::string_view base, std::string_view name, int32_t& selected, std::vector<Part>& parts,
                   std::string_view partsName, PartType type, int32_t count) {
        const auto known = [count](const Part& p) { return p.Id >= 0 && p.Id < count; };
        const auto byId = [&parts](int32_t id) -> Part* {
            for (Part& p : parts)
                if (p.Id == id) return &p;
            return nullptr;
        };
        if (const Part* current = byId(selected); current && known(*current) && current->IsUnlock) return;
        if (std::none_of(parts.begin(), parts.end(), known)) {
            Report(base, partsName,
                   "no part has an Id from 0 to " + std::to_string(count - 1) + "; the fresh parts are used");
            parts = Profile::FreshParts(type, count);
        }
        Part* pick = nullptr;
        for (Part& p : parts)
            if (known(p) && p.IsUnlock && (!pick || p.Id < pick->Id)) pick = &p;
        if (!pick) {
            pick = byId(0);
            for (Part& p : parts)
                if (!pick && known(p)) pick = &p;
            pick->IsUnlock = true;
            Report(base, Indexed(partsName, static_cast<size_t>(pick - parts.data())) + ".IsUnlock",
                   "no part of this kind was owned; part " + std::to_string(pick->Id) + " is");
        }
        Report(base, name, std::to_string(selected) + " is not an owned part; set to " + std::to_string(pick->Id));
        selected = pick->Id;
    }

private:
    std::vector<RecordProblem>& _out;
};

void RepairParts(Repairer& r, std::string_view base, std::vector<Part>& parts) {
    for (size_t i = 0; i < parts.size(); ++i) {
        Part& p = parts[i];
        const std::string at = Indexed(base, i);
        r.Clamp(at, "Rank", p.Rank, 0, RecordRepair::MAX_RANK);
        r.Clamp(at, "Level", p.Level, 0, Part::MaxLevelAt(p.Rank));
        r.Count(at, "Piece", p.Piece);
    }
}

void RepairProfile(Repairer& r, Profile& p) {
    constexpr std::string_view BASE = "DataGame.PlayerProfile";
    for (auto [name, value] : {std::pair<std::string_view, int32_t*>{"Energy", &p.Energy},
                               {"Coin", &p.Coin},
                               {"Gem", &p.Gem},
                               {"VipPoint", &p.VipPoint},
                               {"NumKey", &p.NumKey},
                               {"NumNormalBox", &p.NumNormalBox},
                               {"NumSuperBox", &p.NumSuperBox}})
        r.Count(BASE, name, *value);
    r.Clamp(BASE, "VipRank", p.VipRank, 0, RecordRepair::MAX_VIP_RANK);
    for (size_t i = 0; i < p.NumBoosters.size(); ++i) r.Count(BASE, Indexed("NumBoosters", i), p.NumBoosters[i]);

    RepairParts(r, std::string(BASE) + ".ShipParts", p.ShipParts);
    RepairParts(r, std::string(BASE) + ".TinyParts", p.TinyParts);
    RepairParts(r, std::string(BASE) + ".PowerCoreParts", p.PowerCoreParts);
    for (size_t i = 0; i < p.ListDroneInfos.size(); ++i)
        r.Clamp(Indexed(std::string(BASE) + ".ListDroneInfos", i), "Level", p.ListDroneInfos[i].Level, 0,
                RecordRepair::DRONE_MAX_LEVEL);

    r.Selection(BASE, "DefaultShip", p.DefaultShip, p.ShipParts, "ShipParts", PartType::MAIN, Profile::SHIP_COUNT);
    r.Selection(BASE, "DefaultTinyShip", p.DefaultTinyShip, p.TinyParts, "TinyParts", PartType::SUB,
                Profile::TINY_COUNT);
    r.Selection(BASE, "DefaultPowerCore", p.DefaultPowerCore, p.PowerCoreParts, "PowerCoreParts", PartType::COREPOWER,
                Profile::POWER_CORE_COUNT);
}

void RepairStages(Repairer& r, DataGame& d) {
    constexpr std::string_view BASE = "DataGame";
    for (size_t i = 0; i < d.ListStages.size(); ++i)
        r.Clamp(Indexed("DataGame.ListStages", i), "CurrentMode", d.ListStages[i].CurrentMode, 0, GameMode::COUNT - 1);
    if (d.ListStages.empty()) return;  // never: the record is padded to its stages first
    if (!d.ListStages[0].IsOpen) {
        r.Report("DataGame.ListStages[0]", "IsOpen", "the first stage was closed; it is open");
        d.ListStages[0].IsOpen = true;
    }
    const int32_t last = std::min(static_cast<int32_t>(d.ListStages.size()), std::max<int32_t>(d.MaxStage, 1)) - 1;
    int32_t stage = std::clamp(d.CurrentStage, 0, last);
    while (stage > 0 && !d.ListStages[static_cast<size_t>(stage)].IsOpen) --stage;
    if (stage != d.CurrentStage) {
        r.Report(BASE, "CurrentStage",
                 std::to_string(d.CurrentStage) + " is not an open stage; set to " + std::to_string(stage));
        d.CurrentStage = stage;
    }
}

void RepairDaily(Repairer& r, DataGame& d) {
    constexpr std::string_view BASE = "DataGame";
    if (d.ModeControl != 0 && d.ModeControl != 1) {
        r.Report(BASE, "ModeControl", std::to_string(d.ModeControl) + " is not a steering mode; set to 1");
        d.ModeControl = 1;
    }
    for (auto [name, value] : {std::pair<std::string_view, int32_t*>{"DailyGiftValue", &d.DailyGiftValue},
                               {"StarColect", &d.StarColect},
                               {"MissionLevel", &d.MissionLevel},
                               {"BestKillEnemy", &d.BestKillEnemy},
                               {"EnermyKillInLevel", &d.EnermyKillInLevel}})
        r.Count(BASE, name, *value);
    if (d.OfferInfos) {
        for (size_t i = 0; i < d.OfferInfos->size(); ++i) {
            OfferInfo& o = (*d.OfferInfos)[i];
            const std::string at = Indexed("DataGame.OfferInfos", i);
            r.Count(at, "Value", o.Value);
            r.Count(at, "Id", o.Id);
            r.Count(at, "Price", o.Price);
        }
    }
    for (size_t i = 0; i < d.QuestInfos.size(); ++i) {
        QuestInfo& q = d.QuestInfos[i];
        const std::string at = Indexed("DataGame.QuestInfos", i);
        r.Count(at, "Value", q.Value);
        r.Count(at, "Reward", q.Reward);
        r.Clamp(at, "CurrentValue", q.CurrentValue, 0, q.Value);
        r.Clamp(at, "Status", q.Status, QuestStatus::RUNNING, QuestStatus::CLAIMED);
    }
    for (size_t i = 0; i < d.AchieveInfos.size(); ++i) {
        AchieveInfo& a = d.AchieveInfos[i];
        const std::string at = Indexed("DataGame.AchieveInfos", i);
        r.Clamp(at, "Level", a.Level, 0, RecordRepair::MAX_ACHIEVE_LEVEL);
        r.Count(at, "CurrentValue", a.CurrentValue);
        r.Clamp(at, "Status", a.Status, AchieveStatus::RUNNING, AchieveStatus::FINISHED);
    }
}

}  // namespace

std::vector<RecordProblem> RecordRepair::Repair(DataGame& record) {
    std::vector<RecordProblem> repairs;
    Repairer r(repairs);
    RepairProfile(r, record.PlayerProfile);
    RepairStages(r, record);
    RepairDaily(r, record);
    return repairs;
}

}  // namespace game
