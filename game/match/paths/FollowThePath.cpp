/*
 * Moves an enemy along a list of points, one step per frame. A SetPath overload has to run first:
 * it fills the list, picks the starting index and reads the speed once, so a later change to
 * CharacterInfo.Speed does not reach a path already under way. Update then moves, measures what is
 * left to the current point and raises the index when that point is near. An index past the list
 * means the path is over, and the two flags decide what follows.
 */
#include "game/match/paths/FollowThePath.h"

#include <cmath>

#include "engine/core/ComponentType.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/math/Quaternion.h"
#include "game/combat/enemies/Enemy.h"
#include "game/match/paths/PathCurve.h"

namespace game {

QV_COMPONENT(FollowThePath, BaseController) {
    f.Add("Enemy", &FollowThePath::Enemy)
        .Add("Loop", &FollowThePath::Loop)
        .Add("RotationByPath", &FollowThePath::RotationByPath);
}

namespace {
engine::Vector3 Mirrored(engine::Vector3 p) { return {-p.x, p.y, p.z}; }
}  // namespace

// Without an enemy the speed is 0, so the object stays in place while points remain.
float FollowThePath::Speed() const {
    const game::Enemy* enemy = Enemy.get();
    return enemy ? enemy->CharacterInfo.Speed : 0.0f;
}

void FollowThePath::SetPath(const std::vector<engine::Transform*>& points, bool isFlipHorizontal) {
    std::vector<engine::Vector3> controls;
    controls.reserve(points.size());
    for (const engine::Transform* p : points) {
        if (!p) continue;
        engine::Vector3 position = p->position();
        controls.push_back(isFlipHorizontal ? Mirrored(position) : position);
    }
    if (controls.size() >= 2) {
        PathCurve::Sample(controls, PathCurve::FOLLOW_DENSITY, _paths);
    } else {
        _paths = std::move(controls);
    }
    // Placement comes before the velocity below, which is aimed from the new position. If no
    // usable node was given, the list is empty, nothing is placed and the next Update takes the
    // path as ended.
    if (!_paths.empty()) transform()->SetPosition(_paths[0]);
    _targetPath = 1;
    _speed = Speed();
    if (_paths.size() >= 2) _velocity = (_paths[1] - transform()->position()).normalized() * _speed;
}

void FollowThePath::SetPath(const std::vector<engine::Vector3>& paths, bool isFlipHorizontal) {
    _paths.clear();
    _paths.reserve(paths.size());
    for (const engine::Vector3& p : paths) _paths.push_back(isFlipHorizontal ? Mirrored(p) : p);
    _targetPath = LOOP_POINT;
    _speed = Speed();
    if (_paths.size() > static_cast<size_t>(LOOP_POINT))
        _velocity = (_paths[LOOP_POINT] - transform()->position()).normalized() * _speed;
}

// Two control points already give (2 + 2) * 10 = 40 samples, so a path sampled from them reaches
// index 11. The velocity is aimed again here because Update moves before it recalculates it;
// otherwise the first step of the new lap would still use the old direction.
void FollowThePath::SetLoop() {
    _targetPath = LOOP_POINT;
    if (_paths.size() > static_cast<size_t>(LOOP_POINT))
        _velocity = (_paths[LOOP_POINT] - transform()->position()).normalized() * _speed;
}

std::vector<engine::Vector3> FollowThePath::CreatePoints(const std::vector<engine::Vector3>& path) {
    std::vector<engine::Vector3> out;
    PathCurve::Sample(path, PathCurve::FOLLOW_DENSITY, out);
    return out;
}

engine::Vector3 FollowThePath::Interpolate(const std::vector<engine::Vector3>& path, float t) {
    return PathCurve::Interpolate(path, t);
}

float FollowThePath::Distance(float x1, float y1, float x2, float y2) {
    return std::sqrt((x1 - x2) * (x1 - x2) + (y1 - y2) * (y1 - y2));
}

float FollowThePath::Distance(float x, float y) { return std::sqrt(x * x + y * y); }

bool FollowThePath::InEntrance() const {
    if (_targetPath > ENTRANCE_END) return false;
    const game::Enemy* enemy = Enemy.get();
    return !(enemy && enemy->IsBoss());
}

void FollowThePath::Update() {
    const float dt = engine::Time::deltaTime;
    engine::Transform* self = transform();
    if (_targetPath >= 0 && static_cast<size_t>(_targetPath) < _paths.size()) {
        const engine::Vector3 target = _paths[static_cast<size_t>(_targetPath)];
        if (RotationByPath) {
            // The step uses the facing from the previous frame; the turn below takes effect on the
            // next one.
            self->SetPosition(self->position() - self->up() * (_speed * dt));
            _dir = target - self->position();
            // The counter-clockwise angle from straight down to the target: at that
            // rotation the enemy's nose (its down axis) points at the target.
            float angle = engine::Vector2::SignedAngle(engine::Vector2::down, engine::Vector2(_dir));
            // A target directly to the left gives -90, which becomes 270, keeping the angle within
            // 0 to 360.
            if (angle < 0.0f) angle += 360.0f;
            self->SetRotation(engine::Quaternion::Slerp(self->rotation(), engine::Quaternion::AroundZ(angle), 0.5f));
        } else {
            self->SetPosition(self->position() + _velocity * dt);
            _dir = target - self->position();
            _velocity = _dir.normalized() * _speed;
            // This velocity is used by the next frame's move, so the frame after sample 10 is
            // reached still flies at double speed.
            if (InEntrance()) _velocity = _velocity * 2.0f;
        }
        // At most one point is passed per frame, however far the step went.
        if (Distance(_dir.x, _dir.y) < REACHED_DISTANCE) ++_targetPath;
    } else if (Loop) {
        SetLoop();
    } else if (!RotationByPath) {
        // Without path rotation the enemy keeps flying along its own down axis until it is below
        // LEAVE_Y; with it, the enemy leaves as soon as the points run out.
        self->SetPosition(self->position() - self->up() * (_speed * dt));
        if (self->position().y < LEAVE_Y) Leave();
    } else {
        Leave();
    }
}

void FollowThePath::Leave() {
    engine::Destroy(gameObject());
    if (game::Enemy* enemy = Enemy.get()) enemy->Destruction();
    // With the component off, Update does not call Leave a second time.
    SetEnabled(false);
}

}  // namespace game
