// Keeps an object on a bone of a SkeletonAnimation: every LateUpdate the object is
// moved to the bone's world position (keeping its own z) and, if asked, turned
// with the bone. Naming a slot follows that slot's bone, which is how a boss's
// destroyable parts and their wrecks ride the slots they are mounted on.
//
// What must stay true: names are resolved once per built skeleton or name change
// (not per frame); a name that matches nothing leaves the object where it is, with
// one warning; a skeleton that is gone or being destroyed is not followed.
// The follower must not sit on the skeleton's own object (it would move it).
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/skeleton/SkeletonAnimation.h"

namespace engine {

class BoneFollower : public Behaviour {
public:
    /// The skeleton followed.
    Ref<SkeletonAnimation> skeletonAnimation;
    /// The bone followed; ignored when slotName is set.
    std::string boneName;
    /// The slot whose bone is followed.
    std::string slotName;
    /// Also turn the object so its right axis lies along the bone.
    bool followRotation = false;
    /// Degrees added to the bone's rotation when followRotation is on.
    float rotationOffset = 0.0f;

    /// Follows `bone` (clears slotName).
    void SetBone(std::string name);
    /// Follows the bone of `slot`.
    void SetSlot(std::string name);
    /// The bone followed now, or null when the names match nothing.
    const Bone* bone();
    /// Moves the object onto the bone now; false when there is nothing to follow.
    bool Follow();

    /// Follows, once the skeleton has its pose for the frame.
    void LateUpdate() override;

private:
    const Bone* Resolve();
    unsigned _resolvedSerial = 0;
    const Skeleton* _resolvedSkeleton = nullptr;
    std::string _resolvedBone, _resolvedSlot;
    int _boneIndex = -1;
    bool _warnedSelf = false;
};

}  // namespace engine
