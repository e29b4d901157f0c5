// FlashEfffect: a shine that sweeps across an area from right to left, again and
// again: it waits timeDelay, then slides linearly from SHINE_MARGIN beyond the area's
// right edge to one area width left of its origin over `time`, and starts over.
//
// What must stay true: the sweep never stops on its own and dies with its object.
#pragma once

#include "engine/core/Object.h"
#include "game/app/BaseController.h"

namespace engine {
class Image;
}

namespace game {

class FlashEfffect : public BaseController {
public:
    /// The area swept.
    engine::Ref<engine::Image> Image;
    /// The shine that moves.
    engine::Ref<engine::Image> Flash;
    float time = 1.5f;
    float timeDelay = 1.5f;

    void Start() override;

    static constexpr float SHINE_MARGIN = 20.0f;

private:
    void Sweep();
};

}  // namespace game
