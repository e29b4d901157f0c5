// RotateObject: turns about its own z axis at Speed degrees per second of game time —
// the menus' name for the steady turn the match's objects already have (Spin).
#pragma once

#include "game/combat/player/Spin.h"

namespace game {

class RotateObject : public Spin {};

}  // namespace game
