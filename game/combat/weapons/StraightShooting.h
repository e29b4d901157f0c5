// StraightShooting: a row of parallel shots straight up from each muzzle, all at once.
// The shots are spaced SPACE apart (closer when the row would be wider than MAX_WIDTH;
// both in StraightShooting.cpp) and arched: the middle ones lead by up to 0.6.
#pragma once

#include "engine/math/Vector.h"
#include "game/combat/weapons/CharacterShooting.h"

namespace game {

class StraightShooting : public CharacterShooting {
public:
    void MakeAShot(engine::Transform* gun, int indexGun) override;

    /// Spacing of a row of `a` shots.
    static float Spacing(int a);
    /// Offset of shot `i` of a row of `a` from the muzzle.
    static engine::Vector2 Offset(int a, int i);
};

}  // namespace game
