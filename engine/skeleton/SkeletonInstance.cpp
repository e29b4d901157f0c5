/*
 * Creates, poses and drops a skeleton and its animation state as a pair, so a test of one pointer
 * covers both.
 */
#include "engine/skeleton/SkeletonInstance.h"

#include "engine/core/Log.h"

namespace engine {

bool SkeletonInstance::Build(const SkeletonData* data, bool overwrite, const std::string& skin,
                             const std::string& animation, bool loop, const std::string& who) {
    if (!data) {
        Clear();
        return false;
    }
    // The kept skeleton ignores the skin, animation and loop passed here; they apply only with
    // overwrite or different data.
    if (_skeleton && !overwrite && _builtFrom == data) return false;
    _skeleton = std::make_unique<Skeleton>(*data);
    _state = std::make_unique<AnimationState>(*data);
    _builtFrom = data;
    if (!skin.empty() && !_skeleton->SetSkin(skin))
        Log::Warning(who + ": skeleton " + data->name + " has no skin \"" + skin + "\"");
    // Comes after SetSkin, so the setup pose is taken with the chosen skin in place; an unknown
    // name only warns.
    _skeleton->SetSlotsToSetupPose();
    if (!animation.empty() && !_state->SetAnimation(0, animation, loop))
        Log::Warning(who + ": skeleton " + data->name + " has no animation \"" + animation + "\"");
    Pose();
    return true;
}

void SkeletonInstance::Clear() {
    _skeleton.reset();
    _state.reset();
    _builtFrom = nullptr;
}

void SkeletonInstance::Pose() {
    if (!_skeleton) return;
    _state->Apply(*_skeleton);
    _skeleton->UpdateWorldTransform();
}

}  // namespace engine
