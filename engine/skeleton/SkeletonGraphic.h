// The interface variant of an animated skeleton: a Graphic drawn by its canvas in
// hierarchy order, among the other interface elements (ship previews of the upgrade
// screen, the home drone, stage map points). The skeleton's origin sits at the
// element's pivot; one skeleton unit is one world unit, i.e. 100 reference pixels,
// times `scale` and the element's own scale.
//
// Menus animate while the game is paused, so the state advances on unscaled time
// unless told otherwise.
#pragma once

#include <memory>
#include <string>

#include "engine/render/Renderer.h"
#include "engine/skeleton/AnimationState.h"
#include "engine/skeleton/Skeleton.h"
#include "engine/skeleton/SkeletonData.h"
#include "engine/skeleton/SkeletonInstance.h"
#include "engine/ui/Graphic.h"

namespace engine {

class SkeletonGraphic : public Graphic {
public:
    SkeletonGraphic();
    ~SkeletonGraphic() override;

    /// The skeleton to show (a resource).
    const SkeletonData* skeletonData = nullptr;
    /// Skin set at initialisation; empty for the default skin.
    std::string initialSkinName;
    /// Animation started on track 0 at initialisation; empty for none.
    std::string startingAnimation;
    bool startingLoop = true;
    /// Multiplies the frame time (0 freezes it).
    float timeScale = 1.0f;
    /// Advance on game time instead of real time.
    bool useGameTime = false;
    /// Reference pixels per skeleton unit, over the default 100.
    float scale = 1.0f;
    /// Draws in greyscale (locked parts and drones).
    bool greyscale = false;

    /// Builds the skeleton and state from skeletonData; without `overwrite` a skeleton
    /// already built from the same data is kept. With no data, clears.
    void Initialize(bool overwrite);
    void Clear();
    bool valid() const { return _instance.valid(); }
    Skeleton* skeleton() const { return _instance.skeleton(); }
    AnimationState* state() const { return _instance.state(); }

    void Awake() override;
    void Update() override;
    void Draw(const UiDrawContext& context) override;

private:
    SkeletonInstance _instance;
    DrawList _list;
};

}  // namespace engine
