// The world variant of an animated skeleton: a renderer that owns a Skeleton and
// its AnimationState, built from a SkeletonData resource. Ships, bosses and
// pickups use it; their parts follow its bones (BoneFollower, or the bone
// position helpers below).
//
// Each frame: Update advances the state by Time::deltaTime × timeScale (callbacks
// run there), LateUpdate poses the skeleton from the state and computes the bone
// transforms, and the render phase draws every visible slot in draw order as the
// renderer's sub-order. Anything that reads bones during LateUpdate calls
// EnsurePosed() first, so it sees this frame's pose whatever the order of
// LateUpdates.
//
// What must stay true: skeleton() and state() are null until Initialize has run
// with skeleton data (Awake does it when the data is set). Bone*, Slot* and
// TrackEntry* taken from them are valid until an Initialize rebuilds the skeleton
// (serial() changes) or Clear; a boss resolving its gun slots once at start keeps
// them for its life. A steady frame allocates nothing.
#pragma once

#include <memory>
#include <string>

#include "engine/render/Renderer.h"
#include "engine/skeleton/AnimationState.h"
#include "engine/skeleton/Skeleton.h"
#include "engine/skeleton/SkeletonData.h"
#include "engine/skeleton/SkeletonInstance.h"

namespace engine {

class SkeletonAnimation : public Renderer {
public:
    SkeletonAnimation();
    ~SkeletonAnimation() override;

    /// The skeleton to show (a resource).
    const SkeletonData* skeletonData = nullptr;
    /// Skin set at initialisation; empty for the default skin.
    std::string initialSkinName;
    /// Animation started on track 0 at initialisation; empty for none.
    std::string animationName;
    /// Whether that animation loops.
    bool loop = true;
    /// Multiplies the game's deltaTime for this skeleton (0 freezes it).
    float timeScale = 1.0f;
    /// Draws in greyscale (locked items).
    bool greyscale = false;

    /// Builds the skeleton and state from skeletonData, sets the initial skin and
    /// animation and poses it. Without `overwrite`, a skeleton already built from
    /// the same data is kept as it is. With no data, clears.
    void Initialize(bool overwrite);
    /// Drops the skeleton and state (skeleton() and state() read null).
    void Clear();
    /// True when a skeleton is built.
    bool valid() const { return _instance.valid(); }
    Skeleton* skeleton() const { return _instance.skeleton(); }
    AnimationState* state() const { return _instance.state(); }
    /// Bumped by every Initialize that builds a new skeleton; lets followers re-resolve names.
    unsigned serial() const { return _serial; }

    /// Poses the skeleton from the state now and recomputes its bones.
    void ApplyPose();
    /// Poses if the state has advanced since the last pose.
    void EnsurePosed();

    /// World position of `bone` (its origin), through this object's transform.
    Vector3 BoneWorldPosition(const Bone& bone) const;
    /// World direction of `bone`'s x axis, degrees counter-clockwise.
    float BoneWorldRotation(const Bone& bone) const;
    /// World position of a slot's bone, or of the object itself for an unknown slot name.
    Vector3 SlotWorldPosition(std::string_view slotName) const;

    // Lifecycle: Awake initialises, Update advances, LateUpdate poses, Collect draws.
    void Awake() override;
    void Update() override;
    void LateUpdate() override;
    void Collect(DrawList& out, const WorldToScreen& view) override;

private:
    SkeletonInstance _instance;
    unsigned _serial = 0;
    bool _needsPose = false;
};

}  // namespace engine
