// A skeleton built from its data together with its animation state: what the world
// and the interface skeleton components both own, and how both (re)build it.
#pragma once

#include <memory>
#include <string>

#include "engine/skeleton/AnimationState.h"
#include "engine/skeleton/Skeleton.h"
#include "engine/skeleton/SkeletonData.h"

namespace engine {

class SkeletonInstance {
public:
    /// Builds from `data` with `skin` and `animation` on track 0, and poses it. Without
    /// `overwrite` a skeleton already built from the same data is kept. Null data
    /// clears. Returns true when a new skeleton was built. `who` names the owner in
    /// warnings about an unknown skin or animation.
    bool Build(const SkeletonData* data, bool overwrite, const std::string& skin, const std::string& animation,
               bool loop, const std::string& who);
    void Clear();
    /// Applies the state to the skeleton and recomputes the bones.
    void Pose();

    bool valid() const { return _skeleton != nullptr; }
    Skeleton* skeleton() const { return _skeleton.get(); }
    AnimationState* state() const { return _state.get(); }

private:
    std::unique_ptr<Skeleton> _skeleton;
    std::unique_ptr<AnimationState> _state;
    const SkeletonData* _builtFrom = nullptr;
};

}  // namespace engine
