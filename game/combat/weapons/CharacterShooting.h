// CharacterShooting: the base of every weapon pattern. A weapon sits below a part
// (MainPart) and decides when to fire — its volley cadence, from the part's fire
// interval — and where — the part's muzzles (Guns), once per muzzle per volley. Each
// pattern only says what one volley of one muzzle is (MakeAShot). Projectiles come
// from the object pool and are launched with the part's stats (CreateBullet).
//
// The cadence, each frame while the owner exists and may shoot:
//   - during the last second before a volley: the warning effect shows and OnPrepare
//     runs (and the alternate volley's OnPrepare when the next volley is alternate);
//   - at the volley: OnStartShoot, then either the alternate volley or MakeAShot for
//     every muzzle; ordinary and alternate volleys take turns, ordinary first;
//   - the next volley is GetFireRate() seconds of game time later.
//
// What must stay true:
// - Setup schedules the first volley half an interval plus DelayShooting later;
//   ResetGun schedules the next one DelayShooting later and makes it ordinary.
// - Switching the owner's IsShoot off freezes the cadence without resetting it.
// - Delayed shots are routines owned by the weapon: they die with it, so a destroyed
//   part's pending shots never launch. A weapon whose owner is gone spawns nothing.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/Object.h"
#include "engine/math/Vector.h"
#include "game/app/BaseController.h"
#include "game/app/CallBack.h"

namespace engine {
class GameObject;
class Transform;
struct Sprite;
}  // namespace engine

namespace game {

class Bullet;
class Character;
class IngameObject;
class MainPart;
class SecondShooting;

class CharacterShooting : public BaseController {
public:
    /// Replaces the sprite of every projectile this weapon spawns (optional).
    const engine::Sprite* BulletSprite = nullptr;
    /// The projectile template.
    engine::Ref<engine::GameObject> BulletTemplate;
    /// The owning combatant and the part the weapon belongs to; set by Setup.
    engine::Ref<game::Character> CharacterParent;
    engine::Ref<game::MainPart> WeaponParent;
    /// Projectiles are homing and get a target at launch.
    bool IsAutoTracking = false;
    /// Game time of the next volley.
    float _nextFire = 0.0f;
    /// Invoked at every volley (optional).
    CallBack ShootCallBack;
    /// Extra delay before the first volley and after a restart.
    float DelayShooting = 0.0f;
    /// Projectiles draw above enemies (SORTING_ABOVE_ENEMY) instead of below (SORTING_BELOW_ENEMY).
    bool AboveEnemy = false;
    /// Warning effect shown during the last second before a volley (optional).
    engine::Ref<engine::GameObject> EffectBeforeShoot;
    /// The alternate volley (optional).
    engine::Ref<game::SecondShooting> SecondShooting;
    /// The next volley is the alternate one.
    bool _secondShooting = false;

    /// Binds the weapon to its part and owner and schedules the first volley.
    virtual void Setup(game::MainPart* weaponParent, game::Character* characterParent);
    /// The volley cadence.
    void Update() override;
    /// Every frame of the last second before a volley.
    virtual void OnPrepare() {}
    /// At each volley: the shoot callback, the warning effect hidden.
    virtual void OnStartShoot();
    virtual void OnShootDone() {}
    /// One volley of one muzzle.
    virtual void MakeAShot(engine::Transform* gun, int indexGun);
    /// An immediate special volley (only the orb has one).
    virtual void ActiveShoot() {}

    /// Next volley DelayShooting from now, and an ordinary one.
    void ResetGun();
    /// Spawns `bulletTemplate` from the pool under the owner's parent at `pos`, turned
    /// by the Euler angles `rot`, with this weapon's sprite and sorting order, and
    /// launches it; null when the owner is gone.
    Bullet* CreateBullet(const engine::GameObject* bulletTemplate, engine::Vector3 pos, engine::Vector3 rot);
    /// Projectiles per muzzle per volley, from the part.
    int GetBulletAmount() const;
    /// Seconds between volleys, from the part.
    float GetFireRate() const;
    /// Every enemy of the match (bosses excepted) within `distance` of `position`, in list order.
    static std::vector<game::Character*> FindNearEnemy(engine::Vector3 position, float distance);
    /// The same into `out` (cleared first), for per-frame use.
    static void FindNearEnemy(engine::Vector3 position, float distance, std::vector<game::Character*>& out);
    /// The weakest-target search of the match.
    game::IngameObject* FindWeakEnemy(bool isRandom) const;

    /// Seconds before a volley during which the weapon prepares.
    static constexpr float WARNING_TIME = 1.0f;
    /// Sorting orders of projectiles above and below enemies.
    static constexpr int SORTING_ABOVE_ENEMY = 10;
    static constexpr int SORTING_BELOW_ENEMY = -2;

    /// The rotation pointing from `from` to `to`, as the aimed patterns compute it:
    /// atan(dy ÷ dx) in degrees, plus 90 when dx < 0, else minus 90.
    static float AimAngle(engine::Vector3 from, engine::Vector3 to);

protected:
    /// The owner, while it exists.
    game::Character* Owner() const;
    /// The owner exists and may shoot.
    bool OwnerShoots() const;
    /// The owner is the player's ship.
    bool IsPlayerOwner() const;
    /// The part is the player's sub ship `id` (PartType SUB with that Id).
    bool IsSubShip(int id) const;
    /// Plays a sound effect.
    static void Play(std::string_view path);
};

}  // namespace game
