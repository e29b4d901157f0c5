#include "game/combat/player/PlayerMoving.h"

#include "engine/core/ComponentType.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/math/Rect.h"
#include "engine/render/Camera.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "game/app/ComfortSettings.h"
#include "game/match/MatchQueries.h"
#include "game/match/MyShaker.h"
#include "game/match/PlayController.h"
#include "game/record/DataGame.h"
#include "game/rules/DataManager.h"

namespace game {

QV_COMPONENT(PlayerMoving, BaseController) {
    f.Add("Borders", &PlayerMoving::Borders)
        .Add("RealBorders", &PlayerMoving::RealBorders)
        .Add("Skeleton", &PlayerMoving::Skeleton)
        .Add("_smooth", &PlayerMoving::_smooth)
        .Add("IsMove", &PlayerMoving::IsMove)
        .Add("_timeAnim", &PlayerMoving::_timeAnim);
}

void PlayerMoving::Start() {
    BaseController::Start();
    if (!Skeleton) Skeleton = GetComponentInChildren<engine::SkeletonAnimation>(true);
    FitBorders();
    _destination = transform()->position();
}

void PlayerMoving::FitBorders() {
    if (!_mainCamera) _mainCamera = engine::Camera::main();
    // The play field is always fitted to 9:16 (bars fill the rest of the screen), so its
    // width follows from the camera's height whatever the screen, and whichever of the
    // camera's fit and this start runs first.
    constexpr float PLAY_FIELD_ASPECT = 9.0f / 16.0f;
    // Without a camera the field is centred on the origin: a half height of 6.4 gives a half width
    // of 3.6, so x runs from -3.6 to 3.6.
    engine::Vector3 center{};
    float halfHeight = 6.4f;
    if (const engine::Camera* camera = _mainCamera.get()) {
        center = camera->transform()->position();
        halfHeight = camera->orthographicSize;
    }
    const float halfWidth = halfHeight * PLAY_FIELD_ASPECT;
    const engine::Rect view{center.x - halfWidth, center.y - halfHeight, 2.0f * halfWidth, 2.0f * halfHeight};
    Borders.Fit(view);
    RealBorders.Fit(view);
}

engine::Vector3 PlayerMoving::PointerWorld() const {
    const engine::Camera* camera = _mainCamera.get();
    if (!camera) return transform()->position();
    return MyShaker::ScreenToWorldAtRest(*camera, engine::Input::mousePosition());
}

void PlayerMoving::CaculOffset() {
    _fingerStart = PointerWorld();
    _offset = transform()->position() - _fingerStart;
}

engine::Vector3 PlayerMoving::FingerDestination(engine::Vector3 finger) const {
    const ComfortSettings& comfort = ComfortSettings::Current();
    if (DataManager::Instance().Record().ModeControl == 1) {
        // The ship's travel is the finger's, times the ratio, from where both were as it landed.
        if (comfort.MoveRatio == 1.0f) return finger + _offset;
        return _fingerStart + _offset + (finger - _fingerStart) * comfort.MoveRatio;
    }
    return finger + engine::Vector3{0.0f, comfort.FingerOffset, 0.0f};
}

engine::Vector3 PlayerMoving::FingerFor(engine::Vector3 destination) const {
    const ComfortSettings& comfort = ComfortSettings::Current();
    if (DataManager::Instance().Record().ModeControl == 1) {
        if (comfort.MoveRatio == 1.0f) return destination - _offset;
        return _fingerStart + (destination - _fingerStart - _offset) * (1.0f / comfort.MoveRatio);
    }
    return destination - engine::Vector3{0.0f, comfort.FingerOffset, 0.0f};
}

bool PlayerMoving::IsPointerOverInterface() const {
    return engine::Input::IsPointerOverUI() || engine::Input::touchCount() > 1;
}

void PlayerMoving::SetAnim(const std::string& animName) {
    // Update asks for the same pose frame after frame; returning here keeps the animation from
    // restarting and leaves the bank timer as it was.
    if (_currentAnim == animName) return;
    _currentAnim = animName;
    _animTimer = _timeAnim;
    // Banking holds its last pose; flying loops (its engines flicker and the ship bobs).
    BaseController::SetAnim(Skeleton.get(), animName, animName == "fly");
}

void PlayerMoving::Update() {
    using Status = game::PlayController::Game_Status;
    const game::PlayController* play = MatchQueries::Play();
    const Status status = play ? play->GameStatus : Status::PLAYING;
    if (status == Status::GAMEOVER) {
        engine::Time::timeScale = 1.0f;
        return;
    }
    if (status == Status::PAUSE) {
        engine::Time::timeScale = 0.0f;
        return;
    }

    engine::Transform* t = transform();
    const engine::Vector3 position = t->position();
    const bool steering = engine::Input::GetMouseButton(0) && IsMove && engine::Input::touchCount() <= 1;
    const engine::Vector2 axis = engine::Input::SteerAxis();
    // Unscaled: the first frame of a press still runs at the slow-motion scale it began in.
    const bool keySteering = !steering && IsKeySteer && (axis.x != 0.0f || axis.y != 0.0f);
    if (steering) {
        _destination = Borders.Clamp(FingerDestination(PointerWorld()));
    } else if (keySteering) {
        const float step = KEY_SPEED * engine::Time::unscaledDeltaTime;
        _destination = Borders.Clamp(position + engine::Vector3{axis.x * step, axis.y * step, 0.0f});
    }

    const float dx = steering || keySteering ? _destination.x - position.x : 0.0f;
    if (dx > BANK_THRESHOLD) {
        SetAnim("right");
    } else if (dx < -BANK_THRESHOLD) {
        SetAnim("left");
    } else {
        _animTimer -= engine::Time::deltaTime;
        if (_animTimer <= 0.0f) SetAnim("fly");
    }

    if (steering) {
        t->SetPosition({position.x + (_destination.x - position.x) * _smooth,
                        position.y + (_destination.y - position.y) * _smooth, 0.0f});
    } else if (keySteering) {
        t->SetPosition({_destination.x, _destination.y, 0.0f});
    }
}

}  // namespace game
