// Bullet: the base of every ordinary projectile. A weapon spawns it from the object
// pool, places and turns it, and launches it with SetInfo, which takes damage, speed
// and side from the part that fired it. Each frame the base step ages the projectile,
// accelerates it within its clamp, grows it and removes it once it is older than
// TimeAlive; each kind then moves itself. Contacts are judged by the side the weapon
// hurts and the other's tag, first matching rule only (see OnTriggerEnter2D).
//
// What must stay true:
// - The side, damage and speeds are taken at launch: a projectile whose part was
//   destroyed keeps flying and hurting as it was launched, except that a player
//   projectile of a destroyed part no longer damages enemies or their parts (a
//   clearing hit on a small enemy still kills it).
// - Removal happens once per launch: a removed projectile neither splits, nor shows
//   hit effects, nor enters its pool twice. One carrying a trail renderer goes back
//   to the pool too: the trail empties itself, so a reused shot never draws a streak
//   from where it last flew.
// - The speed clamp applies every frame, so a weapon whose BulletMaxSpeed is below its
//   launch speed fires slower projectiles; templates of parts must author the clamp.
// - A steady frame allocates nothing.
#pragma once

#include <cstdint>

#include "engine/core/Object.h"
#include "engine/math/Vector.h"
#include "game/app/BaseController.h"
#include "game/app/GameTypes.h"

namespace engine {
class Collider2D;
class GameObject;
class SpriteRenderer;
class Transform;
struct Sprite;
}  // namespace engine

namespace game {

class IngameObject;
class MainPart;

class Bullet : public engine::Behaviour {
public:
    /// The projectile grows from FromSize to MaxSize by SpeedGrow per second.
    bool IsGrowSizeBullet = false;
    float FromSize = 1.0f;
    float MaxSize = 1.0f;
    float SpeedGrow = 0.0f;
    float _size = 1.0f;
    /// The projectile's image; the weapon may replace its sprite and sorting order.
    engine::Ref<engine::SpriteRenderer> SpriteView;
    /// The part that fired it: source of damage, speed and side.
    engine::Ref<game::MainPart> WeaponParrent;
    /// Hit effect template (optional).
    engine::Ref<engine::GameObject> BulletExplo;
    /// Lifetime and age in seconds.
    float TimeAlive = 3.0f;
    float TimeLife = 0.0f;
    /// Survives its hits (pierces).
    bool IsThrough = false;
    /// Kills small enemies outright and clears enemy projectiles and meteorites.
    bool IsClear = false;
    /// A hit on an enemy stuns it.
    bool IsStun = false;
    /// Damage dealt per hit.
    float _damage = 0.0f;
    /// Set once the projectile has been removed since its last launch.
    bool IsDestroy = false;
    /// Current speed (units per second), acceleration and clamp.
    float BulletSpeed = 0.0f;
    float _bulletAccel = 0.0f;
    float _bulletMaxSpeed = 0.0f;
    float _bulletMinSpeed = 0.0f;

    /// Finds SpriteView when none is authored.
    void Awake() override;
    /// Binds the projectile to its weapon and resets it for a new flight. With no weapon
    /// (a splitting projectile whose turret is gone) only the age and the removal flag reset.
    virtual void SetInfo(game::MainPart* weaponParrent);
    /// The base step (age, speed, growth, lifetime); kinds that move override it and call Step.
    void Update() override;
    /// Hit effect halfway between the projectile and `target`.
    virtual void EplosionEff(engine::Transform* target);
    /// Hit effect at `pos`.
    virtual void EplosionEff(engine::Vector3 pos);
    /// Removes the projectile: back to its pool (destroyed if it came from none).
    virtual void Destruction();
    /// The contact rules by side and tag.
    void OnTriggerEnter2D(engine::Collider2D* other) override;
    /// Gives a homing kind its target; other kinds ignore it.
    virtual void SetTarget(game::IngameObject* /*target*/) {}
    /// Removes the projectile without letting it burst (a clearing hit).
    void RemoveWithoutSplit();

    /// The side the projectile hurts, taken from its weapon at launch.
    game::IngameType Side() const { return _side; }

protected:
    /// The base per-frame step; false when the projectile was removed by its age.
    bool Step(float dt);
    /// Moves the projectile along its own up axis by `distance` (negative: down).
    void MoveForward(float distance);
    /// Turns toward world `point` by the fraction `t` of the way (a spherical interpolation).
    void TurnToward(engine::Vector3 point, float t);
    /// Destroys the object outright (no pool), once.
    void DestroyOutright();
    /// Spawns the hit effect at `pos` under the projectile's parent, unrotated.
    void SpawnEffect(engine::Vector3 pos);
    /// Splits: `count` sub-projectiles of `subTemplate` from the pool at this position,
    /// sub-projectile i turned `start` + `step` × i degrees, each with the sprite (if
    /// set) and sorting order given here and a count-th of the weapon's damage. Nothing
    /// splits once the projectile is removed.
    void SpawnSubBullets(const engine::GameObject* subTemplate, const engine::Sprite* sprite, int count, int start,
                         int step);

    game::IngameType _side = game::IngameType::ENEMY;
    bool _noSplit = false;

private:
    void HitAsPlayerShot(engine::GameObject* other);
    void HitAsEnemyShot(engine::GameObject* other);
};

}  // namespace game
