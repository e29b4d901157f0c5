/*
 * Passes the weapon's cadence on to a list of beams, skipping those that no longer exist.
 */
#include "game/combat/weapons/EnemyLaserShooting.h"

#include "engine/core/ComponentType.h"
#include "game/app/AudioVocabulary.h"
#include "game/combat/weapons/EnemyLaser.h"

namespace game {

QV_COMPONENT(EnemyLaserShooting, CharacterShooting) { f.Add("EnemyLasers", &EnemyLaserShooting::EnemyLasers); }

// The beams are prepared silently, because MakeAShot plays the one shared sound.
void EnemyLaserShooting::OnPrepare() {
    for (const engine::Ref<EnemyLaser>& laser : EnemyLasers)
        if (EnemyLaser* l = laser.get()) l->OnPrepare(false);
}

void EnemyLaserShooting::MakeAShot(engine::Transform*, int indexGun) {
    // The cadence calls this once per muzzle; without the check, three muzzles would fire every
    // beam three times.
    if (indexGun != 0) return;
    Play(AUDIO::BOSS_LASER);
    for (const engine::Ref<EnemyLaser>& laser : EnemyLasers)
        if (EnemyLaser* l = laser.get()) l->OnShoot();
}

}  // namespace game
