// LayerCollisions: which layers of the match meet in the physics step. Only pairs with
// a rule between them meet — the ship with enemies, enemy shots, pickups and meteors;
// enemies with the player's shots; the player's shots with enemy shots (clearing) and
// meteors — so the thousand projectiles of a heavy scene never test each other or the
// pickups. Layers the match does not name keep meeting everything.
//
// What must stay true: Apply is idempotent; every pair that some contact rule relies on
// stays on.
#pragma once

namespace game {

struct LayerCollisions {
    /// Sets the match's pairs on the current physics world.
    static void Apply();
};

}  // namespace game
