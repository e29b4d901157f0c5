// Skeleton files as the game loads them: each input is written as a skeleton resource
// (skeletons/, .skel.json) and read by the skeleton loader, its sprite paths resolved
// through the sprite loader over the game's real art. Data that loads is then played as
// the game plays it: an instance in every skin, every animation on a track — looping,
// then crossfaded into the next and queued — posed and transformed over a few frames
// and past its end.
#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzSupport.h"
#include "engine/assets/Resources.h"
#include "engine/skeleton/AnimationState.h"
#include "engine/skeleton/Skeleton.h"
#include "engine/skeleton/SkeletonData.h"

namespace {

const std::string SKELETON = "skeletons/fuzz/input";

fuzz::ScratchRoot* scratch = nullptr;
engine::Engine* running = nullptr;

void Frames(engine::AnimationState& state, engine::Skeleton& skeleton, float step, int frames) {
    for (int i = 0; i < frames; ++i) {
        state.Update(step);
        state.Apply(skeleton);
        skeleton.UpdateWorldTransform();
    }
}

void Play(const engine::SkeletonData& data) {
    engine::Skeleton skeleton(data);
    for (const engine::Skin& skin : data.skins) skeleton.SetSkin(&skin);
    engine::AnimationState state(data);
    const engine::Animation* previous = nullptr;
    for (const engine::Animation& animation : data.animations) {
        state.SetAnimation(0, &animation, true);
        Frames(state, skeleton, 1.0f / 60.0f, 3);
        Frames(state, skeleton, animation.duration() * 0.5f + 0.01f, 3);
        if (previous) {
            state.SetAnimation(1, previous, false);
            state.AddAnimation(1, &animation, false, -0.1f);
            Frames(state, skeleton, 1.0f / 30.0f, 4);
        }
        previous = &animation;
    }
    state.ClearTracks();
    Frames(state, skeleton, 1.0f / 60.0f, 1);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    scratch = new fuzz::ScratchRoot();
    running = fuzz::GameEngine(*scratch).release();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    engine::Resources& resources = running->resources();
    scratch->Write(SKELETON + ".skel.json", fuzz::Bytes(data, size));
    if (const auto* skeleton = resources.Get<engine::SkeletonData>(SKELETON)) Play(*skeleton);
    resources.Unload(SKELETON);
    return 0;
}
