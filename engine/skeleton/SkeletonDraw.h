// Drawing a posed skeleton: every slot with a sprite attachment, in draw order,
// as one axis-aligned-or-rotated sprite copy each (never triangles), placed by
// target × bone world × attachment local. The world component passes its object's
// transform and the camera's view; an interface element passes a screen-space
// affine and ScreenSpaceView, which is how a UI variant draws into its DrawList.
//
// What must stay true: a slot's position in the draw order is its item's sub-order,
// so the skeleton's slots sort among themselves and stay together as one renderer.
// Drawing allocates nothing beyond the draw list's own growth.
//
// Limits: a sprite copy cannot skew, so a bone chain that scales non-uniformly
// under a rotation draws its attachments rotated and scaled, not sheared.
#pragma once

#include "engine/math/Affine.h"
#include "engine/render/Renderer.h"

namespace engine {

class Skeleton;

/// How a skeleton is drawn beyond its own colours.
struct SkeletonDrawOptions {
    /// Draws in greyscale (locked items in menus).
    bool greyscale = false;
    /// Multiplied into every slot after the skeleton's own tint (a canvas group's alpha).
    Color tint = Color::white;
    /// Added to every item's sub-order (the slot's draw-order index).
    int subOrderBase = 0;
};

/// Adds the visible slots of `skeleton` (posed, world transforms up to date) to
/// `out`. `toTarget` maps skeleton space to the space `view` maps to output pixels.
/// Returns the number of items added.
int DrawSkeleton(DrawList& out, const Skeleton& skeleton, const Affine& toTarget, const WorldToScreen& view,
                 const SkeletonDrawOptions& options = {});

/// The view for screen space: positions in pixels from the bottom-left of the game
/// view `gameView` (output pixels, origin top-left), one unit per pixel.
WorldToScreen ScreenSpaceView(const IntRect& gameView);

}  // namespace engine
