#include "game/effects/SpriteSheetEff.h"

#include "engine/core/ComponentType.h"
#include "engine/core/Time.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Image.h"

namespace game {

QV_COMPONENT(SpriteSheetEff, BaseController) {
    f.Add("SpriteView", &SpriteSheetEff::SpriteView)
        .Add("Image", &SpriteSheetEff::Image)
        .Add("Sprites", &SpriteSheetEff::Sprites)
        .Add("Speed", &SpriteSheetEff::Speed);
}

void SpriteSheetEff::Update() {
    _time += engine::Time::deltaTime;
    // A small tolerance keeps the sum of fixed steps from missing the change by a rounding.
    if (_time + 1e-5f < Speed || Sprites.empty()) return;
    _time = 0.0f;
    _currentSprite = (_currentSprite + 1) % static_cast<int>(Sprites.size());
    const engine::Sprite* sprite = Sprites[static_cast<size_t>(_currentSprite)];
    if (engine::SpriteRenderer* view = SpriteView.get()) view->sprite = sprite;
    if (engine::Image* image = Image.get()) image->sprite = sprite;
}

}  // namespace game
