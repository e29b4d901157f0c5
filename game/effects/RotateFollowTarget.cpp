#include "game/effects/RotateFollowTarget.h"

#include "engine/core/ComponentType.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/math/Quaternion.h"
#include "game/combat/player/MainFighter.h"
#include "game/match/MatchQueries.h"

namespace game {

QV_COMPONENT(RotateFollowTarget, BaseController) {
    f.Add("_target", &RotateFollowTarget::_target).Add("_rotateSpeed", &RotateFollowTarget::_rotateSpeed);
}

void RotateFollowTarget::Start() {
    BaseController::Start();
    FindShip();
}

void RotateFollowTarget::FindShip() {
    if (game::MainFighter* ship = MatchQueries::PlayerShip()) _target = ship->transform();
}

float RotateFollowTarget::AngleTo(engine::Vector3 from, engine::Vector3 to) {
    float angle = engine::Vector2::SignedAngle(engine::Vector2::down, engine::Vector2(to - from));
    if (angle < 0.0f) angle += 360.0f;
    return angle;
}

void RotateFollowTarget::Update() {
    const engine::Transform* target = _target.get();
    if (!target || target->IsDestroying()) {
        _time += engine::Time::deltaTime;
        if (_time >= SEARCH_INTERVAL) {
            _time = 0.0f;
            FindShip();
        }
        return;
    }
    engine::Transform* self = transform();
    const float angle = AngleTo(self->position(), target->position());
    self->SetRotation(engine::Quaternion::Slerp(self->rotation(), engine::Quaternion::AroundZ(angle),
                                                _rotateSpeed * engine::Time::deltaTime));
}

}  // namespace game
