/*
 * Adds area damage to the removal of a homing shot: nearby enemies are collected through
 * CharacterShooting, each is hit, and the base class then finishes the removal.
 */
#include "game/combat/projectiles/FollowTargetBulletAdvance.h"

#include <vector>

#include "engine/core/ComponentType.h"
#include "game/combat/Character.h"
#include "game/combat/MainPart.h"
#include "game/combat/weapons/CharacterShooting.h"

namespace game {

QV_COMPONENT(FollowTargetBulletAdvance, FollowTargetBullet) { f.Add("OtherHit", &FollowTargetBulletAdvance::OtherHit); }

void FollowTargetBulletAdvance::Destruction() {
    // A shot already marked as destroyed must not splash a second time.
    if (IsDestroy) return;
    MainPart* weapon = WeaponParrent.IsAlive() ? WeaponParrent.get() : nullptr;
    if (weapon) {
        static std::vector<Character*> s_near;  // reused: the splash allocates nothing once warm
        CharacterShooting::FindNearEnemy(transform()->position(), SPLASH_RADIUS, s_near);
        const float damage = weapon->GetDamage();
        for (Character* enemy : s_near) enemy->OnHit(damage, OtherHit.get());
    }
    // Runs even without a weapon, and after the splash, which still reads this shot's position and
    // weapon.
    FollowTargetBullet::Destruction();
}

}  // namespace game
