// A bone of a posed skeleton: its local pose (animated every frame) and its
// transform in skeleton space, computed from the hierarchy by
// Skeleton::UpdateWorldTransform. Skeleton space is the space of the object that
// shows the skeleton: x right, y up, world units.
//
// What must stay true: world values are those of the last UpdateWorldTransform;
// change a local value and they are stale until the next one.
#pragma once

#include "engine/math/Affine.h"
#include "engine/math/Vector.h"
#include "engine/skeleton/SkeletonData.h"

namespace engine {

class Bone {
public:
    Bone(const BoneData& data, Bone* parent) : _data(&data), _parent(parent) { SetToSetupPose(); }

    const BoneData& data() const { return *_data; }
    const std::string& name() const { return _data->name; }
    /// The parent bone, null for the root.
    Bone* parent() const { return _parent; }

    // Local pose, relative to the parent.
    float x = 0, y = 0;
    /// Degrees, counter-clockwise.
    float rotation = 0;
    float scaleX = 1, scaleY = 1;

    /// Back to the setup pose of the data.
    void SetToSetupPose();
    /// Recomputes the skeleton-space transform from the parent's (or from `root`
    /// for the root bone). Parents must be up to date.
    void UpdateWorldTransform(const Affine& root);

    /// Skeleton-space transform of the bone (x axis along the bone).
    const Affine& worldMatrix() const { return _world; }
    /// Skeleton-space position of the bone's origin.
    Vector2 worldPosition() const { return {_world.t.x, _world.t.y}; }
    /// Skeleton-space direction of the bone's x axis, in degrees counter-clockwise.
    float worldRotation() const;
    /// Lengths of the bone's axes in skeleton space.
    Vector2 worldScale() const;
    /// Skeleton-space position of the bone's tip (its length along x).
    Vector2 tipPosition() const { return LocalToWorld({_data->length, 0}); }
    /// A point in the bone's space to skeleton space, and back.
    Vector2 LocalToWorld(Vector2 local) const;
    Vector2 WorldToLocal(Vector2 world) const;

private:
    const BoneData* _data;
    Bone* _parent;
    Affine _world;
};

}  // namespace engine
