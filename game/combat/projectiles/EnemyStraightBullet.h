// EnemyStraightBullet: an enemy's ordinary shot; flies along its own up axis (weapons
// turn it to point down the screen). The splitting big bullet builds on it.
#pragma once

#include "game/combat/projectiles/Bullet.h"

namespace game {

class EnemyStraightBullet : public Bullet {
public:
    void Update() override;
};

}  // namespace game
