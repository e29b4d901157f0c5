/*
 * Chains a bone's local position, rotation and scale onto its parent's matrix, then answers
 * queries about position, angle and lengths from that stored result without recomputing it.
 */
#include "engine/skeleton/Bone.h"

#include <cmath>

#include "engine/math/Mathf.h"

namespace engine {

void Bone::SetToSetupPose() {
    x = _data->x;
    y = _data->y;
    rotation = _data->rotation;
    scaleX = _data->scaleX;
    scaleY = _data->scaleY;
}

void Bone::UpdateWorldTransform(const Affine& root) {
    float r = rotation * Mathf::Deg2Rad;
    float c = std::cos(r), s = std::sin(r);
    Affine local;
    // The columns are the bone's turned and scaled axes: rotation 90 with scaleX 2 gives cx = (0,
    // 2).
    local.cx = {c * scaleX, s * scaleX, 0};
    local.cy = {-s * scaleY, c * scaleY, 0};
    local.t = {x, y, 0};
    _world = (_parent ? _parent->_world : root) * local;
}

// Measured on the transformed axis, so mirroring shows: 30 degrees under a root flipped in x reads
// 150.
float Bone::worldRotation() const { return std::atan2(_world.cx.y, _world.cx.x) * Mathf::Rad2Deg; }

Vector2 Bone::worldScale() const {
    return {Vector2{_world.cx.x, _world.cx.y}.magnitude(), Vector2{_world.cy.x, _world.cy.y}.magnitude()};
}

Vector2 Bone::LocalToWorld(Vector2 local) const {
    Vector3 p = _world.MultiplyPoint({local.x, local.y, 0});
    return {p.x, p.y};
}

Vector2 Bone::WorldToLocal(Vector2 world) const {
    Vector3 p = _world.Inverse().MultiplyPoint({world.x, world.y, 0});
    return {p.x, p.y};
}

}  // namespace engine
