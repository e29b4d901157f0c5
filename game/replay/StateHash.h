// StateHash: one 64-bit number for the state of the match simulation at the current
// step — every live combatant, projectile, pickup and hazard (their transforms, hit
// points, activity), the match's statistics and state, the screen's clock (Time::levelTime)
// and the random generator — so two runs can be compared step for step without comparing everything.
//
// What must stay true: it reads only what the simulation computes, never what depends
// on the window (the interface canvases and their layout, the camera's view rectangle,
// drawing), so a windowed run and a headless one of the same replay hash the same; it
// changes nothing; it allocates nothing (it may run every few steps).
#pragma once

#include <cstdint>

namespace game {

/// The hash of the current match (of the world and the game clock when no match plays).
uint64_t HashMatchState();

}  // namespace game
