// Projectile: an empty marker behaviour that some projectile templates carry; it has
// no logic of its own.
#pragma once

#include "engine/core/Component.h"

namespace game {

class Projectile : public engine::Behaviour {};

}  // namespace game
