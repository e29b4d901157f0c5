// MainFighter: the player's main ship, a combatant of kind SHIP. Its MainParts always
// has four entries: 0 the main gun, 1 and 2 the left and right sub ships (set at
// assembly), 3 the extra gun, shown only from main ship level EXTRA_GUN_LEVEL. It
// carries the anchors of the sub ships, the power core in use, the super-mode effect,
// the steering and the pickup magnet.
//
// A hit on the ship (OnHit), in order: the core's block is taken off; hits off screen,
// fully absorbed, while immortal or outside PLAYING are ignored without any effect; then
// (not on the first launch) the burst core or the lightning core may answer the hit
// instead (CORE_PROC_RATE % each, from core level CORE_SKILL_LEVEL), and the aqua core
// saves the first fatal hit of the match with the timed shield (from the same level);
// otherwise the hit lands, the power level drops by one, the impact effect, sound and
// vibration play, and the first hit ever shows its hint.
//
// What must stay true:
// - The power level stays within 0 and MaxBooster.
// - Super mode restarts at its full length when picked up again; it never adds up.
// - The ship is immortal exactly while one of its shields runs (the timed shield or
//   the lightning core's), whichever started last.
// - Death hides the whole rig (a revive shows it again) and runs the game over only
//   while the match is PLAYING.
#pragma once

#include <string_view>

#include "game/combat/Character.h"

namespace engine {
class Transform;
}

namespace game {

class Magnet;
class PlayerMoving;
class PowerCore;

class MainFighter : public Character {
public:
    /// Chance, percent, that a burst or lightning core answers a hit (see CORE_SKILL_LEVEL).
    static constexpr int CORE_PROC_RATE = 20;
    /// Core level from which the cores' hit skills and the regeneration passive work.
    static constexpr int CORE_SKILL_LEVEL = 10;
    /// Main ship level from which the extra gun (entry 3) shows.
    static constexpr int EXTRA_GUN_LEVEL = 10;

    /// Anchor points of the left and right sub ships.
    engine::Ref<engine::Transform> TinyL;
    engine::Ref<engine::Transform> TinyR;
    /// The core part in use.
    engine::Ref<game::PowerCore> PowerCore;
    /// Super-mode effect, shown while super mode runs.
    engine::Ref<engine::GameObject> AuraEffect;
    /// The steering on the same object.
    engine::Ref<game::PlayerMoving> PlayerMoving;
    /// Length and remaining time of super mode, seconds.
    float _maxAuraTime = 0.0f;
    float _auraTime = 0.0f;
    /// The pickup magnet below the ship.
    engine::Ref<game::Magnet> Magnet;

    /// The creation hook: finds the steering and the magnet when they are not authored.
    void Awake() override;
    /// Only the controller base's start: the pool is built by the assembly, and a start
    /// step that rebuilt it would heal the ship after every part change.
    void Start() override;
    /// The pool of the combatant model, the HUD, the magnet radius, the extra gun.
    void Reset() override;
    void OnHit(float damage, bool isImpact) override;
    using Character::OnHit;
    void AddHp(float hp, bool showHpBar) override;
    void Destruction() override;
    void AddBooster(int amount) override;
    /// Super mode's timer.
    void Update() override;

    /// One power level more (at most MaxBooster), shown; the first one ever shows its hint.
    void TransformToNextBooster();
    /// One power level less (not below 0), shown.
    void LosePower();
    /// Super mode for `time` seconds.
    void SetAura(float time);
    /// Shows the hit-point percentage and the power level on the HUD.
    void UpdateUI();
    /// Flies the ship off the top of the screen (victory).
    void OnWin();
    /// Recomputes IsImmortal from the shields that are running.
    void RefreshImmortal();

private:
    /// Plays a one-time hint if it is still due, the match is PLAYING and no speech shows.
    void ShowHintOnce(bool& flag, std::string_view text);
    /// True when the equipped core is `id` at saved level CORE_SKILL_LEVEL or more.
    bool CoreSkillReady(int id) const;
};

}  // namespace game
