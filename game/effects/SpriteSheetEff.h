// SpriteSheetEff: a flip-book. Every Speed seconds of game time it shows the next of
// Sprites (after the last, the first again) on whichever of SpriteView and Image it has.
//
// What must stay true: each sprite shows for Speed seconds; an empty sheet draws nothing new.
#pragma once

#include <vector>

#include "engine/core/Object.h"
#include "game/app/BaseController.h"

namespace engine {
class Image;
class SpriteRenderer;
struct Sprite;
}  // namespace engine

namespace game {

class SpriteSheetEff : public BaseController {
public:
    engine::Ref<engine::SpriteRenderer> SpriteView;
    engine::Ref<engine::Image> Image;
    std::vector<const engine::Sprite*> Sprites;
    int _currentSprite = 0;
    /// Seconds each sprite shows.
    float Speed = 0.1f;
    float _time = 0.0f;

    void Update() override;
};

}  // namespace game
