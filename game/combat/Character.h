// Character: a combatant — an in-play object with a hit-point pool built from its
// own values and its parts, a level, its damageable parts (MainParts, addressed by
// index by the player's ship and the bosses), a shooting switch and a power level
// (only the player's ship uses it). Two damage paths reach the pool: a hit on the
// whole combatant (OnHit) and damage passed through a part (TakeDamage2).
//
// What must stay true:
// - A direct hit is dropped off screen, at damage ≤ 0, while immortal and outside
//   PLAYING; it kills at 0. Damage through a part makes no camera or state test (the
//   part made it) and kills at DEATH_THRESHOLD_THROUGH_PART. Either path kills at most
//   once (IsDead).
// - Reset sets up every part before it sums the pool; healing never exceeds MaxHearth.
// - The power level stays within 0 and MaxBooster through Add/SubtractBooster.
// - ImpactDamage counts destroyed parts too (their entries stay in MainParts).
#pragma once

#include <vector>

#include "game/combat/CharacterInfo.h"
#include "game/combat/IngameObject.h"

namespace game {

class HPBar;
class MainPart;

class Character : public IngameObject {
public:
    /// The pool is empty, through a part, at or below this.
    static constexpr float DEATH_THRESHOLD_THROUGH_PART = 0.1f;

    /// The combatant's weapons fire only while this is true.
    bool IsShoot = true;
    /// Small world-space health bar, optional (the in-play HUD provides it).
    engine::Ref<game::HPBar> HpBar;
    /// Effect template spawned where the combatant dies, if it dies on screen.
    engine::Ref<engine::GameObject> DestructionVFX;
    /// Effect template spawned on the player when a contact hit lands.
    engine::Ref<engine::GameObject> ImpactEffect;
    game::CharacterInfo CharacterInfo;
    /// Damageable parts, in authored order; destroyed parts keep their entry.
    std::vector<engine::Ref<game::MainPart>> MainParts;
    /// The player's super mode is on.
    bool IsAura = false;
    /// Hits are ignored while true (shields).
    bool IsImmortal = false;
    int32_t MaxBooster = 6;
    /// Level set by the wave driver; raises hit points and part levels.
    int32_t CharacterLevel = 0;
    /// The power level, 0 to MaxBooster.
    int32_t _currentBooster = 0;

    void Reset() override;
    void OnHit(float damage, bool isImpact) override;
    using IngameObject::OnHit;
    float GetCurrentHpPercentage() override;

    virtual void SetLevel(int level);
    virtual void AddHp(float hp, bool showHpBar);
    /// Nothing in the base; bosses override it.
    virtual void CheckDie() {}
    /// Removes damage a part has already clipped to what it had.
    virtual void TakeDamage2(float damage);
    /// Death by damage; the base calls Destruction.
    virtual void DieByHit();
    virtual void Destruction();
    virtual int GetCurrentBooster() { return _currentBooster; }
    virtual void AddBooster(int amount);

    /// Sum of PartInfo.Damage over MainParts: what the combatant deals when it rams.
    int ImpactDamage() const;
    void AddPercentHp(float percent, bool showHpBar);
    /// Stores the level without clamping.
    void SetCurrentBooster(int amount) { _currentBooster = amount; }
    void SubtractBooster(int amount);

protected:
    /// Sets the health bar, if any, to the current percentage.
    void ShowHp();

private:
    friend class CharacterPart;
    /// PartInfo.Damage of the parts destroyed so far (their objects are gone, their share is not).
    int32_t _lostPartsDamage = 0;
};

}  // namespace game
