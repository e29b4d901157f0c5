/*
 * Registers the authored fields by name and works out the two drop chances, asking DataManager for
 * the luck total on every call so that nothing is cached here.
 */
#include "game/combat/CharacterInfo.h"

#include "game/rules/DataManager.h"

namespace game {

void CharacterInfo::Describe(engine::Fields<CharacterInfo>& f) {
    f.Add("Id", &CharacterInfo::Id)
        .Add("Name", &CharacterInfo::Name)
        .Add("Hp", &CharacterInfo::Hp)
        .Add("IncreaseHp", &CharacterInfo::IncreaseHp)
        .Add("MaxHp", &CharacterInfo::MaxHp)
        .Add("GoldEarn", &CharacterInfo::GoldEarn)
        .Add("Speed", &CharacterInfo::Speed)
        .Add("Acceleration", &CharacterInfo::Acceleration)
        .Add("MaxSpeed", &CharacterInfo::MaxSpeed)
        .Add("Size", &CharacterInfo::Size)
        .Add("DeadDropRate", &CharacterInfo::DeadDropRate)
        .Add("DamagedDropRate", &CharacterInfo::DamagedDropRate)
        .Add("CharacterType", &CharacterInfo::CharacterType)
        .Add("IsShakeCamDead", &CharacterInfo::IsShakeCamDead);
}

float CharacterInfo::GetDeadDropRate() const {
    float luck = static_cast<float>(DataManager::Instance().GetTotalBuffCard(CardType::LUCKY));
    // Luck is a percentage of the authored rate, not added points: a rate of 20 with luck 50 gives
    // 30, and a rate of 0 stays 0.
    return DeadDropRate + luck * DeadDropRate / 100.0f;
}

float CharacterInfo::GetDamagedDropRate() const {
    float luck = static_cast<float>(DataManager::Instance().GetTotalBuffCard(CardType::LUCKY));
    // The result is not capped: 80 with luck 50 gives 120.
    return DamagedDropRate + luck * DamagedDropRate / 100.0f;
}

}  // namespace game
