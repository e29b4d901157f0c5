// The pickup lives with the other pickups, in game/match/pickups/ItemObject.h; this
// path stays so that code written against the first stand-in keeps compiling.
#pragma once

#include "game/match/pickups/ItemObject.h"
