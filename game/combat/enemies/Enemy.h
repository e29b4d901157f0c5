// Enemy: every hostile ship — small fighters, medium planes, towers, medium fighters,
// second towers and (through the boss framework) the bosses. A wave driver makes it
// from a template, gives it a level and registers it in the match's enemy list; it
// then rides its flight path and fires its weapons. What is particular to enemies:
// the level scales the shield bubble and every part; the bubble absorbs whole hits
// while it lasts; touching the player's ship rams it (once per touch); stuns stop the
// enemy and its fire for a while (towers keep flying their path); a death by damage
// counts a kill and the score; a destruction on screen shakes, sounds, drops coins and
// may drop a pickup; and the removal of the last enemy after the last wave wins the
// stage.
//
// Colliders of enemies carry the tag "Enemy" on the layer "Enemy".
//
// What must stay true:
// - A hit on a standing bubble never spills into the hit points, whatever its size.
// - Stuns, drops, sounds and shakes happen only on screen; an enemy that leaves at the
//   end of its path is removed silently but still leaves the list (and can end the stage).
// - Destruction runs once: a second call (a kill and the end of the path in one frame)
//   drops and counts nothing more.
// - Ramming never happens on the first-launch tutorial.
#pragma once

#include "engine/core/Object.h"
#include "engine/routine/Routine.h"
#include "game/combat/Character.h"

namespace engine {
class Collider2D;
class GameObject;
}  // namespace engine

namespace game {

class FollowThePath;

class Enemy : public Character {
public:
    /// Shield points each level adds.
    static constexpr float SHIELD_PER_LEVEL = 10.0f;
    /// Degrees the upside-down entrance starts at, and how long the turn back takes.
    static constexpr float ROTATE_BEGIN_ANGLE = 180.0f;
    static constexpr float ROTATE_BEGIN_TIME = 1.5f;
    /// Camera shake of a destruction on screen.
    static constexpr float SHAKE_BOSS = 0.1f;
    static constexpr float SHAKE_NORMAL = 0.05f;
    /// Height of a medium plane's health bar above its centre.
    static constexpr float HP_BAR_OFFSET = 0.85f;

    /// A shield bubble that absorbs hits while it lasts (optional).
    engine::Ref<engine::GameObject> Shield;
    /// The enemy enters turned upside down and rights itself.
    bool IsRotateBegin = false;
    /// Base shield points.
    float ShieldAmount = 300;
    /// Remaining shield points, set at reset.
    float _shieldAmount = 0;

    /// The start step: resets, then the upside-down entrance when IsRotateBegin.
    void Start() override;
    /// Shield = ShieldAmount + level × SHIELD_PER_LEVEL; every part takes the enemy's level; the pool.
    void Reset() override;
    /// Stores the level and resets at once.
    void SetLevel(int level) override;
    /// The bubble first (on screen), else the whole-combatant hit.
    void OnHit(float damage, bool isImpact) override;
    /// Spawns `effect` on the enemy, then OnHit(damage, false).
    void OnHit(float damage, const engine::GameObject* effect) override;
    using Character::OnHit;
    /// The base death, then the kill statistics (kills, score, bosses).
    void DieByHit() override;
    /// On screen: shake, sound, coins, the death drop; then off the list, removed, and the
    /// stage-end check.
    void Destruction() override;
    /// GoldEarn coins worth 1 each, scattered at the enemy.
    virtual void DropCoin();
    /// True for the bosses (the boss framework overrides it): no doubled entrance speed,
    /// no ordinary death sound, the stronger shake, a boss kill counted.
    virtual bool IsBoss() const { return false; }
    /// Enemies this one releases when it goes (the dead-summon kind); counted in advance
    /// by the wave driver.
    virtual int NumEnemyReleased() const { return 0; }

    /// Stops the enemy (towers keep their path) and its fire for `time` seconds; on screen only.
    void SetStun(float time);
    /// Ramming: a collider tagged "Player" starting to touch this enemy's.
    void OnTriggerEnter2D(engine::Collider2D* other) override;

    /// The path follower the wave driver attached, if any.
    game::FollowThePath* PathFollower() const;
    /// What kind of combatant it is (CharacterInfo.CharacterType).
    game::CharacterType Kind() const { return CharacterInfo.CharacterType; }

protected:
    /// True once Destruction has run (a boss sets IsDead before its own sequence ends).
    bool IsDestroyed() const { return _destroyed; }

private:
    engine::Routine BecomeNormal(float time, engine::Ref<engine::GameObject> eff);
    bool _destroyed = false;
};

}  // namespace game
