#include "engine/skeleton/BoneFollower.h"

#include "engine/core/ComponentType.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace engine {

QV_COMPONENT(BoneFollower, Behaviour) {
    f.Add("skeletonAnimation", &BoneFollower::skeletonAnimation)
        .Add("boneName", &BoneFollower::boneName)
        .Add("slotName", &BoneFollower::slotName)
        .Add("followRotation", &BoneFollower::followRotation)
        .Add("rotationOffset", &BoneFollower::rotationOffset);
}

void BoneFollower::SetBone(std::string name) {
    boneName = std::move(name);
    // Resolve prefers a non-empty slotName, so leaving it set would hide the new bone.
    slotName.clear();
}

void BoneFollower::SetSlot(std::string name) { slotName = std::move(name); }

const Bone* BoneFollower::Resolve() {
    SkeletonAnimation* target = skeletonAnimation.get();
    Skeleton* skeleton = target ? target->skeleton() : nullptr;
    if (!skeleton) return nullptr;
    // Names are looked up once per built skeleton, or again when they change.
    if (_resolvedSkeleton != skeleton || _resolvedSerial != target->serial() || _resolvedBone != boneName ||
        _resolvedSlot != slotName) {
        // The keys are stored before the lookup, so a name that matches nothing is not searched
        // for or warned about again until a key changes. The serial is one of them because a
        // rebuilt skeleton may land at the old one's address.
        _resolvedSkeleton = skeleton;
        _resolvedSerial = target->serial();
        _resolvedBone = boneName;
        _resolvedSlot = slotName;
        _boneIndex = -1;
        if (!slotName.empty()) {
            if (const Slot* s = skeleton->FindSlot(slotName)) _boneIndex = s->bone().data().index;
        } else if (!boneName.empty()) {
            _boneIndex = skeleton->data().FindBone(boneName);
        }
        if (_boneIndex < 0) {
            Log::Warning(gameObject()->name + ": skeleton " + skeleton->data().name + " has no " +
                         (slotName.empty() ? "bone \"" + boneName : "slot \"" + slotName) + "\" to follow");
        }
    }
    return _boneIndex < 0 ? nullptr : &skeleton->bones()[static_cast<size_t>(_boneIndex)];
}

const Bone* BoneFollower::bone() { return Resolve(); }

bool BoneFollower::Follow() {
    SkeletonAnimation* target = skeletonAnimation.get();
    // A skeleton destroyed this frame is no longer drawn; its followers stay put.
    if (!target || target->gameObject()->IsDestroying()) return false;
    if (target->gameObject() == gameObject()) {
        if (!_warnedSelf)
            Log::Warning(gameObject()->name + ": a bone follower cannot follow its own object's skeleton");
        _warnedSelf = true;
        return false;
    }
    target->EnsurePosed();
    const Bone* b = Resolve();
    if (!b) return false;
    Vector3 p = target->BoneWorldPosition(*b);
    Transform* t = transform();
    p.z = t->position().z;
    if (followRotation) {
        t->SetPositionAndRotation(p, Quaternion::AroundZ(target->BoneWorldRotation(*b) + rotationOffset));
    } else {
        t->SetPosition(p);
    }
    return true;
}

void BoneFollower::LateUpdate() { Follow(); }

}  // namespace engine
