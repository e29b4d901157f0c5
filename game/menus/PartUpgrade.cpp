#include "game/menus/PartUpgrade.h"

#include <algorithm>
#include <string>

#include "game/app/GameController.h"
#include "game/record/DataGame.h"
#include "game/record/Part.h"
#include "game/record/Profile.h"
#include "game/rules/AchieveRules.h"
#include "game/rules/DataManager.h"
#include "game/rules/QuestRules.h"
#include "game/services/AnalyticsController.h"

namespace game {

namespace {

// The table price of the next level of `part`.
int LevelPrice(const Part& part) {
    const DataManager& data = DataManager::Instance();
    switch (PartUpgrade::KindOf(part)) {
        case PartType::MAIN:
            return data.GetUpgradePriceShip(part.Id, part.Level);
        case PartType::SUB:
            return data.GetUpgradePriceTinyShip(part.Id, part.Level);
        case PartType::COREPOWER:
            return data.GetUpgradePricePowercore(part.Id, part.Level);
        case PartType::NONE:
            break;
    }
    return 0;
}

// Counts one level upgrade of `kind` in the day's quest and the achievement.
void CountUpgrade(PartType kind) {
    DataManager& data = DataManager::Instance();
    const QuestType quest = kind == PartType::MAIN  ? QuestType::UPGRADE_SHIP
                            : kind == PartType::SUB ? QuestType::UPGRADE_TINY
                                                    : QuestType::UPGRADE_POWER_CORE;
    const AchieveType achieve = kind == PartType::MAIN  ? AchieveType::UPGRADE_MAIN
                                : kind == PartType::SUB ? AchieveType::UPGRADE_TINY
                                                        : AchieveType::UPGRADE_POWER_CORE;
    if (QuestInfo* q = data.GetQuestInfo(quest)) QuestRules::AddValue(*q, 1);
    if (AchieveInfo* a = data.GetAchieveInfo(achieve)) AchieveRules::AddValue(*a, 1);
}

const char* UpgradeEvent(PartType kind) {
    return kind == PartType::MAIN ? "upgrade_ship" : kind == PartType::SUB ? "upgrade_sub" : "upgrade_power_core";
}

}  // namespace

PartType PartUpgrade::KindOf(const Part& part) {
    return part.Type >= 0 && part.Type <= 2 ? static_cast<PartType>(part.Type) : PartType::NONE;
}

Part* PartUpgrade::Find(Profile& profile, PartType kind, int id) {
    switch (kind) {
        case PartType::MAIN:
            return profile.GetShipInfo(id);
        case PartType::SUB:
            return profile.GetTinyInfo(id);
        case PartType::COREPOWER:
            return profile.GetPowerCoreInfo(id);
        case PartType::NONE:
            break;
    }
    return nullptr;
}

int PartUpgrade::CoinPrice(const Part& part) {
    const int price = LevelPrice(part);
    return part.IsUnlock ? price : price * UNLOCK_PRICE_FACTOR;
}

int PartUpgrade::GemPrice(const Part& part) {
    const int gems = DataManager::ConvertGoldToGem(LevelPrice(part));
    return part.IsUnlock ? gems : gems * UNLOCK_PRICE_FACTOR;
}

PartUpgrade::Outcome PartUpgrade::Upgrade(Part& part, bool byGold) {
    const PartType kind = KindOf(part);
    if (kind == PartType::NONE) return Outcome::REFUSED;
    if (part.IsUnlock && part.Level >= part.MaxLevel()) return Outcome::REFUSED;  // no button at the maximum
    if (!GameController::Purchase(byGold, byGold ? CoinPrice(part) : GemPrice(part))) return Outcome::REFUSED;
    if (!part.IsUnlock) {
        part.IsUnlock = true;
        AnalyticsController::LogEvent("unlock_part_type_" + std::to_string(part.Type), "id",
                                      static_cast<float>(part.Id));
        return Outcome::UNLOCKED;
    }
    part.Level = std::min(part.Level + 1, part.MaxLevel());
    CountUpgrade(kind);
    if (kind == PartType::MAIN) DataManager::Instance().Record().TutorialInfo.FirstUpgrade = false;
    AnalyticsController::LogEvent(UpgradeEvent(kind), "id", static_cast<float>(part.Id));
    return Outcome::LEVELLED;
}

bool PartUpgrade::CanEvolve(const Part& part) { return part.IsUnlock && part.Rank < 2 && part.Piece >= EVOLVE_PIECES; }

bool PartUpgrade::Evolve(Part& part) {
    if (!CanEvolve(part)) return false;
    part.Piece -= EVOLVE_PIECES;
    part.Rank += 1;
    return true;
}

void PartUpgrade::UseForNextMatch(const Part& part) {
    DataManager& data = DataManager::Instance();
    switch (KindOf(part)) {
        case PartType::MAIN:
            data.CurrentShip = part.Id;
            if (part.Id != 0) data.Record().TutorialInfo.FirstChangePart = false;
            break;
        case PartType::SUB:
            data.CurrentTinyShip = part.Id;
            break;
        case PartType::COREPOWER:
            data.CurrentPowerCore = part.Id;
            break;
        case PartType::NONE:
            break;
    }
}

bool PartUpgrade::MakeDefault(const Part& part) {
    const PartType kind = KindOf(part);
    if (kind == PartType::NONE || !part.IsUnlock) return false;
    if (!GameController::Purchase(false, PriceDefault(part.Id))) return false;
    Profile& profile = DataManager::Instance().Record().PlayerProfile;
    (kind == PartType::MAIN  ? profile.DefaultShip
     : kind == PartType::SUB ? profile.DefaultTinyShip
                             : profile.DefaultPowerCore) = part.Id;
    UseForNextMatch(part);
    AnalyticsController::LogEvent("set_defaul_part");
    return true;
}

int PartUpgrade::AttackValue(const Part& part) {
    DataManager& data = DataManager::Instance();
    switch (KindOf(part)) {
        case PartType::MAIN:
            return data.GetAttackMainShipPoint(part.Id);
        case PartType::SUB:
            return data.GetAttackSubShipPoint(part.Id);
        case PartType::COREPOWER:
            return data.GetPowerCorePoint(part.Id);
        case PartType::NONE:
            break;
    }
    return 0;
}

bool PartUpgrade::SkillOpen(const Part& part, int skill) {
    switch (skill) {
        case 0:
            return part.Level >= FIRST_SKILL_LEVEL;
        case 1:
            return part.Rank >= 1;
        default:
            return part.Rank >= 2;
    }
}

}  // namespace game
