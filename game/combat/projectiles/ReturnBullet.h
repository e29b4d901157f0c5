// ReturnBullet: a boomerang shot. It flies out along its up axis for the first quarter
// of its lifetime, then back along its down axis for the rest, at its current speed.
#pragma once

#include "game/combat/projectiles/Bullet.h"

namespace game {

class ReturnBullet : public Bullet {
public:
    void Update() override;
};

}  // namespace game
