// RocketBullet: the bomb rocket the wave drivers drop on the player after a warning
// marker. It is not an ordinary projectile: it carries its own stats (PartInfo) and a
// level, falls along its down axis, hurts only the player's ship or the drone's bubble,
// and is destroyed outright (never pooled) when it hits, is cleared or times out.
//
// What must stay true: it hurts only when its PartInfo targets MAIN_FIGHTER; its
// damage is IncreaseDamage × level + Damage; it is removed once.
#pragma once

#include <cstdint>

#include "engine/core/Object.h"
#include "engine/math/Vector.h"
#include "game/app/BaseController.h"
#include "game/rules/PartInfo.h"

namespace engine {
class Collider2D;
class GameObject;
class Transform;
}  // namespace engine

namespace game {

class RocketBullet : public BaseController {
public:
    /// Damage, speed and side of the rocket.
    game::PartInfo PartInfo;
    /// Hit effect template.
    engine::Ref<engine::GameObject> BulletExplo;
    float TimeAlive = 3.0f;
    float TimeLife = 0.0f;
    int32_t _level = 0;
    float BulletSpeed = 0.0f;
    float _bulletAccel = 0.0f;
    float _bulletMaxSpeed = 0.0f;
    float _bulletMinSpeed = 0.0f;
    /// Set once removed.
    bool IsDestroy = false;

    /// Resets the rocket for a new fall at `level`.
    virtual void SetInfo(int level);
    void Update() override;
    void OnTriggerEnter2D(engine::Collider2D* other) override;
    /// Hit effect halfway between the rocket and `target`, under the rocket's parent.
    void EplosionEff(engine::Transform* target);
    /// Hit effect at `pos`.
    void EplosionEff(engine::Vector3 pos);
    /// Destroys the rocket outright (once).
    void Destruction();
    /// What a hit deals: IncreaseDamage × level + Damage.
    float GetDamage() const;

    /// Strength of the camera shake when a rocket hits the ship.
    static constexpr float SHAKE_FORCE = 0.05f;
};

}  // namespace game
