// HitEffect: a short effect (a spark where a shot lands, a flash at a beam's end) that
// projectiles and beams take from the object pool and that goes back to it by itself
// LifeTime seconds of game time after it was spawned. Its particle systems replay each
// time it is spawned again, so a warm pool of hit effects allocates nothing.
//
// What must stay true: each activation starts the count afresh; an effect that did not
// come from a pool is destroyed instead.
#pragma once

#include "engine/core/Component.h"

namespace game {

class HitEffect : public engine::Behaviour {
public:
    /// Seconds of game time from spawn to the return to the pool.
    float LifeTime = 0.5f;

    void OnEnable() override;
    void Update() override;

private:
    float _age = 0.0f;
};

}  // namespace game
