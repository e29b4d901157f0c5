#include "game/match/ParallaxBackground.h"

#include "engine/core/ComponentType.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "game/combat/player/MainFighter.h"
#include "game/combat/player/Player.h"
#include "game/match/CameraController.h"
#include "game/match/MatchQueries.h"

namespace game {

QV_COMPONENT(ParallaxBackground, BaseController) {
    f.Add("_smooth", &ParallaxBackground::_smooth)
        .Add("Land", &ParallaxBackground::Land)
        .Add("Cloud1", &ParallaxBackground::Cloud1)
        .Add("Cloud2", &ParallaxBackground::Cloud2)
        .Add("BorderColor", &ParallaxBackground::BorderColor);
}

namespace {

engine::Transform* MainShip() {
    const game::MainFighter* ship = MatchQueries::PlayerShip();
    return ship ? ship->transform() : nullptr;
}

void Follow(engine::Transform* layer, float target, float smooth) {
    if (!layer) return;
    engine::Vector3 p = layer->localPosition();
    // With a factor of 0.3, a layer at 0 whose target is 1 moves to 0.3, then to 0.51.
    p.x = engine::Mathf::Lerp(p.x, target, smooth);
    layer->SetLocalPosition(p);
}

}  // namespace

void ParallaxBackground::Start() {
    BaseController::Start();
    _mainFighter = MainShip();
    if (const game::CameraController* cam = engine::FindObjectOfType<game::CameraController>())
        _screenSize = {cam->Width, cam->Height};
}

void ParallaxBackground::Update() {
    // The main ship is replaced when a ship pickup is collected: follow the new one.
    if (!_mainFighter) _mainFighter = MainShip();
    const engine::Transform* ship = _mainFighter.get();
    if (!ship) return;
    const float x = ship->position().x;
    // A ship at x = 3 gives targets of -0.15, -0.2 and -0.3, so the smallest divisor shifts its
    // layer farthest.
    Follow(Land.get(), Clamp(-x / 20.0f), _smooth);
    Follow(Cloud1.get(), Clamp(-x / 15.0f), _smooth);
    Follow(Cloud2.get(), Clamp(-x / 10.0f), _smooth);
}

}  // namespace game
