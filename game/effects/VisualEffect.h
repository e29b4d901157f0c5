// VisualEffect: an effect that shows for destructionTime seconds of game time each time
// it is enabled, then goes (back to the pool, if it came from one). It is the removal
// count of AutoDestroy under the name the effect templates write (destructionTime):
// disabling stops the count and enabling starts a new one.
#pragma once

#include "game/app/AutoDestroy.h"

namespace game {

class VisualEffect : public AutoDestroy {};

}  // namespace game
