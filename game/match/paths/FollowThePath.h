// FollowThePath: the mover the wave drivers attach to every spawned enemy. It samples
// the path's control points into a dense polyline (PathCurve::FOLLOW_DENSITY samples per
// extended point) and steers the enemy along it frame by frame: either by velocity
// towards the next sample, or — RotationByPath — by turning half the remaining angle
// each frame and flying along its own facing. At the end it loops (skipping the
// entrance, samples 0 to ENTRANCE_END, on every later lap: it restarts at LOOP_POINT),
// flies off downwards or removes the enemy.
//
// Ordinary enemies fly their entrance at twice their speed;
// bosses never do. Switching the component off freezes the enemy where it is (stuns,
// boss entrances and deaths).
//
// What must stay true:
// - Mirroring negates every x about x = 0 before sampling.
// - A path of one point is not sampled: the enemy is placed on it and its path ends at
//   the next frame.
// - An enemy that reaches the end of its path leaves through Enemy::Destruction, which
//   takes it off the live-enemy list without counting a kill.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Object.h"
#include "engine/math/Vector.h"
#include "game/app/BaseController.h"

namespace engine {
class Transform;
}

namespace game {

class Enemy;

class FollowThePath : public BaseController {
public:
    /// Index of the first sample after the entrance: where loops and joined paths restart.
    static constexpr int LOOP_POINT = 11;
    /// Samples up to this index are the entrance, flown at twice the speed.
    static constexpr int ENTRANCE_END = 10;
    /// A sample closer than this (in the screen plane) counts as reached.
    static constexpr float REACHED_DISTANCE = 0.2f;
    /// Below this y an enemy flying off the end of its path is removed.
    static constexpr float LEAVE_Y = -8.0f;

    /// The sampled path the enemy follows.
    std::vector<engine::Vector3> _paths;
    /// The enemy being moved.
    engine::Ref<game::Enemy> Enemy;
    /// Copied from the WaveLine: restart the path at its end.
    bool Loop = false;
    /// Index in _paths of the point being steered to.
    int32_t _targetPath = 0;
    /// Units per second, the enemy's CharacterInfo.Speed when the path is set.
    float _speed = 0;
    /// Current velocity when not rotating by path.
    engine::Vector3 _velocity{};
    /// Copied from the WaveLine: turn along the path and fly along the facing.
    bool RotationByPath = false;
    /// From the object to the point being steered to.
    engine::Vector3 _dir{};

    /// Builds the path from control-point nodes (world positions, mirrored when asked),
    /// places the enemy at its start and aims at sample 1.
    void SetPath(const std::vector<engine::Transform*>& points, bool isFlipHorizontal);
    /// Takes an already sampled path (mirrored when asked) and joins it at LOOP_POINT from
    /// wherever the enemy is.
    void SetPath(const std::vector<engine::Vector3>& paths, bool isFlipHorizontal);
    /// Restarts the path at LOOP_POINT.
    void SetLoop();
    /// The sampled path.
    const std::vector<engine::Vector3>& GetPaths() const { return _paths; }

    /// The follower's sampling of `path` (PathCurve::FOLLOW_DENSITY samples per extended point); fewer
    /// than 2 points unchanged.
    static std::vector<engine::Vector3> CreatePoints(const std::vector<engine::Vector3>& path);
    /// The point at `t` of the spline through the extended array `path`.
    static engine::Vector3 Interpolate(const std::vector<engine::Vector3>& path, float t);
    static float Distance(float x1, float y1, float x2, float y2);
    static float Distance(float x, float y);

    /// One step along the path (game time).
    void Update() override;

private:
    /// The entrance doubling: true while steering to the first ten samples, bosses excepted.
    bool InEntrance() const;
    /// Takes the enemy out of the match at the end of its path.
    void Leave();
    float Speed() const;
};

}  // namespace game
