/*
 * Builds the hit-point pool in Reset and drains it along two damage paths, which meet in DieByHit
 * and the virtual Destruction. Both zero the pool before the death and refresh the bar after it.
 * The parts feed in from outside: they pass their damage to TakeDamage2 and, when destroyed, leave
 * their ram damage in _lostPartsDamage, which ImpactDamage starts from.
 */
#include "game/combat/Character.h"

#include <algorithm>

#include "engine/core/ComponentType.h"
#include "engine/core/World.h"
#include "game/app/VornPool.h"
#include "game/combat/MainPart.h"
#include "game/match/HPBar.h"
#include "game/rules/DataManager.h"

namespace game {

QV_COMPONENT(Character, IngameObject) {
    f.Add("IsShoot", &Character::IsShoot)
        .Add("HpBar", &Character::HpBar)
        .Add("DestructionVFX", &Character::DestructionVFX)
        .Add("ImpactEffect", &Character::ImpactEffect)
        .Add("CharacterInfo", &Character::CharacterInfo)
        .Add("MainParts", &Character::MainParts)
        .Add("MaxBooster", &Character::MaxBooster)
        .Add("CharacterLevel", &Character::CharacterLevel);
}

void Character::Reset() {
    IngameObject::Reset();
    for (const engine::Ref<MainPart>& entry : MainParts)
        if (MainPart* part = entry.get()) part->Setup(this);
    // Example: Hp 100, IncreaseHp 20 and level 3 give 160; parts of 50 and 40 raise it to 250; for
    // a ship, a card total of 10 percent makes 275 and the HP booster 550.
    float pool = CharacterInfo.Hp + static_cast<float>(CharacterLevel * CharacterInfo.IncreaseHp);
    for (const engine::Ref<MainPart>& entry : MainParts)
        if (const MainPart* part = entry.get()) pool += part->GetMaxHP();
    if (CharacterInfo.CharacterType == CharacterType::SHIP) {
        DataManager& data = DataManager::Instance();
        pool += pool * data.GetTotalBuffCard(CardType::HP_MAXIMIZED) / 100.0f;
        if (data.ListBoosters[static_cast<size_t>(BoosterType::HP)]) pool *= 2.0f;
    }
    // A subclass that holds fire must clear this after Reset has run.
    IsShoot = true;
    CurrentHearth = MaxHearth = pool;
}

void Character::OnHit(float damage, bool) {
    if (!IsInsideCamera() || damage <= 0 || IsImmortal || !IsMatchPlaying()) return;
    CurrentHearth -= damage;
    if (CurrentHearth <= 0 && !IsDead) {
        CurrentHearth = 0;
        DieByHit();
    }
    ShowHp();
}

void Character::TakeDamage2(float damage) {
    // Immortality shields only the pool: the part that passed the damage on still loses its own
    // hit points.
    if (IsImmortal) return;
    CurrentHearth -= damage;
    // A part's share can leave a sliver of float error behind; 0.1 counts as empty.
    if (CurrentHearth <= DEATH_THRESHOLD_THROUGH_PART && !IsDead) {
        CurrentHearth = 0;
        DieByHit();
    }
    ShowHp();
}

float Character::GetCurrentHpPercentage() { return MaxHearth > 0 ? 100.0f * CurrentHearth / MaxHearth : 100.0f; }

void Character::SetLevel(int level) { CharacterLevel = level; }

void Character::AddHp(float hp, bool showHpBar) {
    CurrentHearth = std::min(CurrentHearth + hp, MaxHearth);
    if (showHpBar) ShowHp();
}

void Character::AddPercentHp(float percent, bool showHpBar) { AddHp(MaxHearth * percent / 100.0f, showHpBar); }

void Character::DieByHit() { Destruction(); }

void Character::Destruction() {
    if (IsInsideCamera()) {
        if (const engine::GameObject* vfx = DestructionVFX.get())
            VornPool::Spawn(vfx, transform()->position(), engine::Quaternion::identity);
    }
    engine::Destroy(gameObject());
    IsDead = true;
    IsShoot = false;
}

void Character::AddBooster(int amount) {
    // With a maximum of 6, 5 plus 3 stops at 6; a level stored above the maximum by
    // SetCurrentBooster is left as it is.
    if (_currentBooster < MaxBooster) _currentBooster = std::clamp(_currentBooster + amount, 0, MaxBooster);
}

void Character::SubtractBooster(int amount) {
    if (_currentBooster > 0) _currentBooster = std::clamp(_currentBooster - amount, 0, MaxBooster);
}

int Character::ImpactDamage() const {
    int sum = _lostPartsDamage;
    // Living parts only, as a destroyed one has already added its share: of 10, 20 and 30 with the
    // 20 lost, 20 + 40 gives 60.
    for (const engine::Ref<MainPart>& entry : MainParts)
        if (const MainPart* part = entry.get(); part && !part->IsDead) sum += part->PartInfo.Damage;
    return sum;
}

void Character::ShowHp() {
    if (game::HPBar* bar = HpBar.get()) bar->SetPercent(GetCurrentHpPercentage());
}

}  // namespace game
