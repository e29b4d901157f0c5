// PowerCore: the power core part riding on the main ship. Its kind (Id) decides its
// skill, used from the HUD when the cool-down is over, and its passive, which works from
// core level MainFighter::CORE_SKILL_LEVEL:
//   REGENERATION — the skill heals V2 % of the maximum; passive: the ship heals 1 % every
//     second;
//   BURST — the skill fires the core weapon's ring (OrbShooting); passive: a hit may fire
//     it instead of landing;
//   LIGHTNING_SHIELD — the skill makes the ship immortal for V2 seconds; passive: a hit
//     may raise it instead of landing;
//   DAMAGE_BLOCK (aqua) — every hit loses V2, and the skill does nothing beyond its
//     cool-down; passive: the first fatal hit of a match raises the timed shield.
// Values with the core's level L: V1 = Value1 + IncreaseValue1 × (L + 1), V2 likewise,
// V3 = Value3 − IncreaseValue3 × (L + 1) (the cool-down, at least MIN_COOLDOWN).
//
// What must stay true: the timers run in scaled game time (they stand still while the
// match is frozen); the HUD gets the reload fraction every frame it changes.
#pragma once

#include <cstdint>

#include "game/combat/MainPart.h"

namespace engine {
class Text;
}

namespace game {

class PowerCore : public MainPart {
public:
    /// Kinds of core.
    static constexpr int32_t REGENERATION = 0;
    static constexpr int32_t BURST = 1;
    static constexpr int32_t LIGHTNING_SHIELD = 2;
    static constexpr int32_t DAMAGE_BLOCK = 3;
    /// Shortest cool-down of the skill, seconds.
    static constexpr float MIN_COOLDOWN = 10.0f;

    /// Effect spawned when the skill is used.
    engine::Ref<engine::GameObject> EffectBuff;
    /// The core's shield (the lightning shield's picture).
    engine::Ref<engine::GameObject> Shield;
    /// Shows the shield's remaining percent (optional).
    engine::Ref<engine::Text> TextPerCent;
    /// Core kind: REGENERATION, BURST, LIGHTNING_SHIELD or DAMAGE_BLOCK.
    int32_t Id = 0;
    float _cooldownTime = 0.0f;
    float _blockTime = 0.0f;
    /// The regeneration passive's timer.
    float _1Second = 0.0f;

    /// Hides the shield and its text.
    void Setup(game::Character* character) override;
    /// Cool-down, shield and passive timers.
    void Update() override;

    float V1() const;
    float V2() const;
    float V3() const;
    /// Damage removed from every hit: V2 for the aqua core, else 0.
    float BlockDamage() const;
    /// Uses the skill; false (nothing happens) while the cool-down runs.
    bool ActiveSkill();
    /// The burst: the core weapon's special volley.
    void FireBurst();
    /// The lightning shield for V2 seconds: the ship is immortal meanwhile.
    void RaiseShield();
    /// True while the lightning shield runs.
    bool IsShieldRunning() const { return _blockTime > 0.0f; }
    /// The HUD's reload fraction: cool-down ÷ V3 (0 when V3 is not positive and nothing runs).
    float CooldownFraction() const;

private:
    void EndShield();
    void ShowPercent(float remaining, float total);
    int _shownPercent = -1;
};

}  // namespace game
