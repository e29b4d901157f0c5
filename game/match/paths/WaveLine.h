// WaveLine: the authored description of one flight path. Its control points are all of
// its descendant nodes — inactive ones included, depth first, parent before children,
// without its own node — read as world positions when a wave spawns an enemy on it.
// The flags say how an enemy rides it (loop, turn along the path) and whether the
// wave that uses it is a boss wave (the wave driver announces the boss first).
//
// The preview (DrawPath) samples the same curve as the follower at a lower density and
// draws it in PathColor on a line renderer on the path object, if it has one; the game
// never calls it, authoring and inspection tools do.
//
// What must stay true: the control points are exactly the descendants, in hierarchy
// order; a path with fewer than two points is not a curve (CreatePoints returns it as is).
#pragma once

#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/math/Color.h"
#include "engine/math/Vector.h"
#include "game/app/BaseController.h"

namespace engine {
class Transform;
}

namespace game {

class WaveLine : public BaseController {
public:
    /// Free text for the author.
    std::string Description;
    /// The enemy restarts the path when it reaches the end.
    bool Loop = false;
    /// The enemy turns to face along the path and moves along its own facing.
    bool RotationByPath = false;
    /// The wave that uses this path is a boss wave.
    bool IsBoss = false;
    /// Colour of the preview drawing.
    engine::Color PathColor = engine::Color::yellow;
    /// Working list of the preview; created empty.
    std::vector<engine::Ref<engine::Transform>> PathPoints;

    /// The control-point nodes of `path`: every descendant, inactive ones included, in
    /// hierarchy order, without `path` itself (appended to `out`).
    static void ControlPoints(const engine::Transform* path, std::vector<engine::Transform*>& out);
    /// This path's control-point nodes.
    std::vector<engine::Transform*> ControlPoints() const;

    /// The preview curve through `path` (5 samples per extended point); fewer than 2 points unchanged.
    std::vector<engine::Vector3> CreatePoints(const std::vector<engine::Vector3>& path) const;
    /// The point at `t` of the spline through the extended array `path`.
    engine::Vector3 Interpolate(const std::vector<engine::Vector3>& path, float t) const;
    /// Draws the preview of the curve through `points` in PathColor (on the object's line
    /// renderer, if any); the drawn polyline is also returned.
    std::vector<engine::Vector3> DrawPath(const std::vector<engine::Transform*>& points);
};

}  // namespace game
