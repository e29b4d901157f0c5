#include "game/match/Boundary.h"

#include "engine/core/ComponentType.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/Camera.h"
#include "game/combat/player/MainFighter.h"
#include "game/combat/player/Player.h"
#include "game/combat/player/PlayerMoving.h"
#include "game/match/CameraController.h"
#include "game/match/MatchQueries.h"
#include "game/match/MyShaker.h"
#include "game/match/PlayController.h"

namespace game {

QV_COMPONENT(Boundary, BaseController) { f.Add("boundareCollider", &Boundary::boundareCollider); }

namespace {

// The main ship while it is in play (its rig is hidden, not destroyed, when it dies).
game::MainFighter* LiveShip() {
    const game::Player* player = MatchQueries::Player();
    game::MainFighter* ship = player ? player->MainFighter.get() : nullptr;
    return ship && ship->gameObject()->activeInHierarchy() ? ship : nullptr;
}

}  // namespace

void Boundary::Start() {
    BaseController::Start();
    if (!boundareCollider) boundareCollider = GetComponent<engine::BoxCollider2D>();
    ResizeCollider();
}

void Boundary::ResizeCollider() {
    engine::BoxCollider2D* box = boundareCollider.get();
    if (!box) return;
    // Half the visible width and height, used when there is no main camera; the box then becomes
    // 10.8 × 19.2.
    engine::Vector2 topRight{3.6f, 6.4f};
    if (const engine::Camera* cam = engine::Camera::main()) {
        const engine::Vector3 corner = cam->ViewportToWorldPoint({1.0f, 1.0f, 0.0f});
        const engine::Vector3 centre = cam->transform()->position();
        // Subtracting the camera's position turns the corner into half extents, so the size
        // doesn't depend on where the camera stands.
        topRight = {corner.x - centre.x, corner.y - centre.y};
    }
    box->size = {2.0f * topRight.x * 1.5f, 2.0f * topRight.y * 1.5f};
}

void Boundary::UpdateKeySteering() {
    const engine::Vector2 axis = engine::Input::SteerAxis();
    const bool held = axis.x != 0.0f || axis.y != 0.0f;
    game::PlayController* play = MatchQueries::Play();
    game::MainFighter* ship = LiveShip();
    game::PlayerMoving* moving = ship ? ship->PlayerMoving.get() : nullptr;
    const bool playing = MatchQueries::IsPlaying(play);
    if (held && !_keySteering && playing && moving) {
        _keySteering = true;
        engine::Time::timeScale = 1.0f;
        moving->IsKeySteer = true;
        play->IsTouching = true;
        return;
    }
    if (!_keySteering || (held && playing && moving)) return;
    // Let go, or the match stopped playing under the held key (a pause, the end).
    _keySteering = false;
    if (moving) moving->IsKeySteer = false;
    if (!play) return;
    play->IsTouching = _pressed;
    if (playing && !_pressed) engine::Time::timeScale = PlayController::TIME_SCALE_SLOW;
}

void Boundary::Update() {
    UpdateKeySteering();
    const bool down = engine::Input::GetMouseButtonDown(0);
    const bool up = engine::Input::GetMouseButtonUp(0);
    if (!down && !up) return;
    const bool overUI = engine::Input::IsPointerOverUI();
    if (down) {
        const engine::Camera* cam = engine::Camera::main();
        const engine::Vector3 p =
            cam ? MyShaker::ScreenToWorldAtRest(*cam, engine::Input::mousePosition()) : engine::Vector3{};
        const engine::Vector2 world{p.x, p.y};
        const engine::BoxCollider2D* box = boundareCollider.get();
        if (!box || box->OverlapPoint(world)) {
            _pressed = true;
            OnTouchBegan(world, overUI);
        }
    }
    if (up && _pressed) {
        _pressed = false;
        OnTouchEnded(overUI);
    }
}

void Boundary::OnTouchBegan(engine::Vector2, bool overUI) {
    game::PlayController* play = MatchQueries::Play();
    game::MainFighter* ship = LiveShip();
    if (overUI || !ship || !MatchQueries::IsPlaying(play)) return;
    engine::Time::timeScale = 1.0f;
    if (game::PlayerMoving* moving = ship->PlayerMoving.get()) {
        moving->CaculOffset();
        moving->IsMove = true;
    }
    play->IsTouching = true;
}

void Boundary::OnTouchEnded(bool overUI) {
    if (game::MainFighter* ship = LiveShip())
        if (game::PlayerMoving* moving = ship->PlayerMoving.get()) moving->IsMove = false;
    game::PlayController* play = MatchQueries::Play();
    if (!play) return;
    play->IsTouching = false;
    if (!overUI && MatchQueries::IsPlaying(play)) engine::Time::timeScale = PlayController::TIME_SCALE_SLOW;
}

}  // namespace game
