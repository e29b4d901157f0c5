/*
 * Collects the nodes that shape a flight path and draws a preview of the curve through them.
 * ControlPoints walks the hierarchy below a node, while DrawPath turns nodes into positions,
 * samples them through CreatePoints and hands the result to a line renderer.
 */
#include "game/match/paths/WaveLine.h"

#include "engine/core/ComponentType.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/LineRenderer.h"
#include "game/match/paths/PathCurve.h"

namespace game {

QV_COMPONENT(WaveLine, BaseController) {
    f.Add("Description", &WaveLine::Description)
        .Add("Loop", &WaveLine::Loop)
        .Add("RotationByPath", &WaveLine::RotationByPath)
        .Add("IsBoss", &WaveLine::IsBoss)
        .Add("PathColor", &WaveLine::PathColor);
}

namespace {
// Adding the child before descending into it gives the parent-first order, and that order is the
// order of flight.
void CollectDescendants(const engine::Transform* node, std::vector<engine::Transform*>& out) {
    for (engine::Transform* child : node->children()) {
        out.push_back(child);
        CollectDescendants(child, out);
    }
}
}  // namespace

void WaveLine::ControlPoints(const engine::Transform* path, std::vector<engine::Transform*>& out) {
    // A null path adds nothing and leaves `out` as it was.
    if (path) CollectDescendants(path, out);
}

std::vector<engine::Transform*> WaveLine::ControlPoints() const {
    std::vector<engine::Transform*> out;
    ControlPoints(transform(), out);
    return out;
}

std::vector<engine::Vector3> WaveLine::CreatePoints(const std::vector<engine::Vector3>& path) const {
    std::vector<engine::Vector3> out;
    PathCurve::Sample(path, PathCurve::PREVIEW_DENSITY, out);
    return out;
}

engine::Vector3 WaveLine::Interpolate(const std::vector<engine::Vector3>& path, float t) const {
    return PathCurve::Interpolate(path, t);
}

std::vector<engine::Vector3> WaveLine::DrawPath(const std::vector<engine::Transform*>& points) {
    PathPoints.assign(points.begin(), points.end());
    std::vector<engine::Vector3> controls;
    controls.reserve(points.size());
    // Each node must be non-null here, as its position is read without a check.
    for (const engine::Transform* p : points) controls.push_back(p->position());
    // Three nodes give (3 + 2) * 5 = 25 preview points.
    std::vector<engine::Vector3> polyline = CreatePoints(controls);
    if (engine::LineRenderer* line = GetComponent<engine::LineRenderer>()) {
        // The samples are world positions, so the line must not apply this object's own transform
        // to them.
        line->useWorldSpace = true;
        line->startColor = line->endColor = PathColor;
        line->SetPositions(polyline);
    }
    return polyline;
}

}  // namespace game
