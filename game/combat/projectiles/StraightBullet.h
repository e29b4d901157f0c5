// StraightBullet: the player's ordinary shot; flies along its own up axis at its
// current speed. The bursting kinds (ExploBullet, AutoExploBullet) build on it.
#pragma once

#include "game/combat/projectiles/Bullet.h"

namespace game {

class StraightBullet : public Bullet {
public:
    void Update() override;
};

}  // namespace game
