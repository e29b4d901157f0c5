// SpriteFlip: plays a list of pictures on its object's sprite renderer in a loop — the
// coin's spin. Game time; an empty list leaves the picture alone.
#pragma once

#include <vector>

#include "engine/core/Component.h"

namespace engine {
struct Sprite;
}

namespace game {

class SpriteFlip : public engine::Behaviour {
public:
    /// The frames, in order.
    std::vector<const engine::Sprite*> Frames;
    /// Seconds each frame shows.
    float FrameTime = 0.08f;

    /// Starts again from the first frame (a pooled coin spins like a new one).
    void OnEnable() override;
    void Update() override;

private:
    float _time = 0.0f;
    size_t _frame = 0;
};

}  // namespace game
