// EnemyLaserShooting: a weapon made of enemy laser beams. During the warning second
// every beam shows its warning line; at the volley the laser sound plays once and
// every beam fires. The beams fire with the part's first muzzle.
#pragma once

#include <vector>

#include "engine/core/Object.h"
#include "game/combat/weapons/CharacterShooting.h"

namespace game {

class EnemyLaser;

class EnemyLaserShooting : public CharacterShooting {
public:
    std::vector<engine::Ref<game::EnemyLaser>> EnemyLasers;

    void OnPrepare() override;
    void MakeAShot(engine::Transform* gun, int indexGun) override;
};

}  // namespace game
