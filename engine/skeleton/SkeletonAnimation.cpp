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
    if (!skeletonData) {
        Clear();
        return;
    }
    if (_skeleton && !overwrite && _builtFrom == skeletonData) return;
    _skeleton = std::make_unique<Skeleton>(*skeletonData);
    _state = std::make_unique<AnimationState>(*skeletonData);
    _builtFrom = skeletonData;
    ++_serial;
    std::string who = gameObject() ? gameObject()->name : std::string("?");
    if (!initialSkinName.empty() && !_skeleton->SetSkin(initialSkinName))
        Log::Warning(who + ": skeleton " + skeletonData->name + " has no skin \"" + initialSkinName + "\"");
    _skeleton->SetSlotsToSetupPose();
    if (!animationName.empty() && !_state->SetAnimation(0, animationName, loop))
        Log::Warning(who + ": skeleton " + skeletonData->name + " has no animation \"" + animationName + "\"");
    ApplyPose();
}

void SkeletonAnimation::Clear() {
    _skeleton.reset();
    _state.reset();
    _builtFrom = nullptr;
    _needsPose = false;
}

void SkeletonAnimation::ApplyPose() {
    if (!_skeleton) return;
    _state->Apply(*_skeleton);
    _skeleton->UpdateWorldTransform();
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
    Vector3 axis = transform()->localToWorldMatrix().MultiplyVector(bone.worldMatrix().cx);
    return std::atan2(axis.y, axis.x) * Mathf::Rad2Deg;
}

Vector3 SkeletonAnimation::SlotWorldPosition(std::string_view slotName) const {
    const Slot* slot = _skeleton ? _skeleton->FindSlot(slotName) : nullptr;
    return slot ? BoneWorldPosition(slot->bone()) : transform()->position();
}

void SkeletonAnimation::Awake() { Initialize(false); }

void SkeletonAnimation::Update() {
    if (!_state) return;
    _state->Update(Time::deltaTime * timeScale);
    _needsPose = true;
}

void SkeletonAnimation::LateUpdate() { EnsurePosed(); }

void SkeletonAnimation::Collect(DrawList& out, const WorldToScreen& view) {
    if (!_skeleton) return;
    SkeletonDrawOptions options;
    options.greyscale = greyscale;
    DrawSkeleton(out, *_skeleton, transform()->localToWorldMatrix(), view, options);
}

}  // namespace engine
