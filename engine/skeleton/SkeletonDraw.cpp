#include "engine/skeleton/SkeletonDraw.h"

#include "engine/math/Mathf.h"
#include "engine/skeleton/Skeleton.h"

namespace engine {
namespace {

Color Clamp01(Color c) { return {Mathf::Clamp01(c.r), Mathf::Clamp01(c.g), Mathf::Clamp01(c.b), Mathf::Clamp01(c.a)}; }

}  // namespace

int DrawSkeleton(DrawList& out, const Skeleton& skeleton, const Affine& toTarget, const WorldToScreen& view,
                 const SkeletonDrawOptions& options) {
    size_t before = out.size();
    Color tint = skeleton.color * options.tint;
    const std::vector<Slot*>& order = skeleton.drawOrder();
    for (size_t i = 0; i < order.size(); ++i) {
        const Slot& slot = *order[i];
        const RegionAttachment* a = slot.attachment();
        if (!a || !a->sprite) continue;
        Color c = Clamp01(tint * slot.color * a->color);
        if (c.a <= 0.0f) continue;
        Affine world = toTarget * slot.bone().worldMatrix() * a->local;
        BlendMode blend = slot.data().blend == SlotBlend::ADDITIVE ? BlendMode::Additive : BlendMode::Alpha;
        // The sub-order is the draw-order position, not a count of items: if only positions 0 and
        // 2 are visible, they get base + 0 and base + 2.
        out.AddWorldSprite(*a->sprite, world, view, c, blend, options.greyscale, false, false,
                           options.subOrderBase + static_cast<int>(i));
    }
    return static_cast<int>(out.size() - before);
}

WorldToScreen ScreenSpaceView(const IntRect& gameView) {
    WorldToScreen v;
    v.centerX = static_cast<float>(gameView.x);
    // The bottom edge, measured from the top: y 100 with height 600 gives 700.
    v.centerY = static_cast<float>(gameView.y + gameView.height);
    v.camX = v.camY = 0.0f;
    v.pixelsPerUnit = 1.0f;
    v.viewport = gameView;
    return v;
}

}  // namespace engine
