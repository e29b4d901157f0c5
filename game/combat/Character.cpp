// Bodies to be completed by the match core (combatant model); compile-only for now.
#include "game/combat/Character.h"

#include "engine/core/ComponentType.h"
#include "game/combat/MainPart.h"

namespace game {

QV_COMPONENT(Character, IngameObject) {
    f.Add("IsShoot", &Character::IsShoot)
        .Add("DestructionVFX", &Character::DestructionVFX)
        .Add("ImpactEffect", &Character::ImpactEffect)
        .Add("CharacterInfo", &Character::CharacterInfo)
        .Add("MainParts", &Character::MainParts)
        .Add("MaxBooster", &Character::MaxBooster);
}

void Character::Reset() { IngameObject::Reset(); }
void Character::OnHit(float, bool) {}
float Character::GetCurrentHpPercentage() { return MaxHearth > 0 ? 100.0f * CurrentHearth / MaxHearth : 100.0f; }
void Character::SetLevel(int level) { CharacterLevel = level; }
void Character::AddHp(float hp, bool) { CurrentHearth = std::min(CurrentHearth + hp, MaxHearth); }
void Character::TakeDamage2(float) {}
void Character::DieByHit() { Destruction(); }
void Character::Destruction() {}
void Character::AddBooster(int) {}
int Character::ImpactDamage() const {
    int sum = 0;
    for (const auto& p : MainParts)
        if (const MainPart* part = p.get()) sum += part->PartInfo.Damage;
    return sum;
}
void Character::AddPercentHp(float percent, bool showHpBar) { AddHp(MaxHearth * percent / 100.0f, showHpBar); }
void Character::SubtractBooster(int) {}

}  // namespace game
