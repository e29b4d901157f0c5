/*
 * Drives a skeleton through the frame: Update advances the animation state and marks the pose
 * stale, and EnsurePosed poses once on the first request after that, whether from a follower or
 * from LateUpdate. Collect then draws the result through the object's transform. The bone helpers
 * read whatever pose is current and don't refresh it, so callers that need this frame's must call
 * EnsurePosed first.
 */
#include "engine/skeleton/SkeletonAnimation.h"

#include <cmath>

#include "engine/core/ComponentType.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/skeleton/SkeletonDraw.h"

namespace engine {

QV_COMPONENT(SkeletonAnimation, Renderer) {
    f.Add("skeletonData", &SkeletonAnimation::skeletonData)
        .Add("initialSkinName", &SkeletonAnimation::initialSkinName)
        .Add("animationName", &SkeletonAnimation::animationName)
        .Add("loop", &SkeletonAnimation::loop)
        .Add("timeScale", &SkeletonAnimation::timeScale)
        .Add("greyscale", &SkeletonAnimation::greyscale);
}

SkeletonAnimation::SkeletonAnimation() = default;
SkeletonAnimation::~SkeletonAnimation() = default;

void SkeletonAnimation::Initialize(bool overwrite) {
    std::string who = gameObject() ? gameObject()->name : std::string("?");
    if (_instance.Build(skeletonData, overwrite, initialSkinName, animationName, loop, who)) ++_serial;
    _needsPose = false;
}

void SkeletonAnimation::Clear() {
    _instance.Clear();
    _needsPose = false;
}

void SkeletonAnimation::ApplyPose() {
    _instance.Pose();
    _needsPose = false;
}

void SkeletonAnimation::EnsurePosed() {
    if (_needsPose) ApplyPose();
}

Vector3 SkeletonAnimation::BoneWorldPosition(const Bone& bone) const {
    Vector2 p = bone.worldPosition();
    return transform()->TransformPoint({p.x, p.y, 0});
}

float SkeletonAnimation::BoneWorldRotation(const Bone& bone) const {
    // Turning the axis through the matrix, instead of adding angles, takes mirroring into account:
    // a bone at 30 degrees on an object scaled by -1 in x points at 150.
    Vector3 axis = transform()->localToWorldMatrix().MultiplyVector(bone.worldMatrix().cx);
    return std::atan2(axis.y, axis.x) * Mathf::Rad2Deg;
}

Vector3 SkeletonAnimation::SlotWorldPosition(std::string_view slotName) const {
    const Slot* slot = skeleton() ? skeleton()->FindSlot(slotName) : nullptr;
    return slot ? BoneWorldPosition(slot->bone()) : transform()->position();
}

void SkeletonAnimation::Awake() { Initialize(false); }

void SkeletonAnimation::Update() {
    if (!state()) return;
    state()->Update(Time::deltaTime * timeScale);
    // Set after the callbacks inside the state's Update have run, so a pose taken by one of them
    // is not mistaken for the frame's final one.
    _needsPose = true;
}

void SkeletonAnimation::LateUpdate() { EnsurePosed(); }

void SkeletonAnimation::Collect(DrawList& out, const WorldToScreen& view) {
    if (!skeleton()) return;
    SkeletonDrawOptions options;
    options.greyscale = greyscale;
    DrawSkeleton(out, *skeleton(), transform()->localToWorldMatrix(), view, options);
}

}  // namespace engine
