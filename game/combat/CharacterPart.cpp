// Bodies to be completed by the match core (combatant model); compile-only for now.
#include "game/combat/CharacterPart.h"

#include "engine/core/ComponentType.h"
#include "game/combat/Character.h"

namespace game {

QV_COMPONENT(CharacterPart, IngameObject) {
    f.Add("DestructionVFX", &CharacterPart::DestructionVFX)
        .Add("DeadBody", &CharacterPart::DeadBody)
        .Add("AliveBody", &CharacterPart::AliveBody)
        .Add("Guns", &CharacterPart::Guns)
        .Add("PartLevel", &CharacterPart::PartLevel)
        .Add("PartRank", &CharacterPart::PartRank)
        .Add("PartInfo", &CharacterPart::PartInfo)
        .Add("IsPermanentHpBar", &CharacterPart::IsPermanentHpBar);
}

void CharacterPart::Awake() { IngameObject::Awake(); }
void CharacterPart::Reset() { IngameObject::Reset(); }
void CharacterPart::OnHit(float, bool) {}
float CharacterPart::GetCurrentHpPercentage() { return MaxHearth > 0 ? 100.0f * CurrentHearth / MaxHearth : 100.0f; }
void CharacterPart::LateUpdate() {}
void CharacterPart::Setup(game::Character* character) {
    Reset();
    Character = character;
}
void CharacterPart::Destruction() { IsDead = true; }
float CharacterPart::GetMaxHP() const {
    return static_cast<float>(PartInfo.Hp + PartLevel * PartInfo.IncreaseHp);
}

}  // namespace game
