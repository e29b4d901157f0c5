// BeamLine: how every beam of the match is drawn — lasers, lightning bolts, enemy
// laser beams, lightning fences, the sub ship's periodic beam. A line renderer gets two
// points, its texture is stretched to (length ÷ lengthScale, 1) repeats and its offset
// moves by −Δt × scrollSpeed each frame, which reads as energy flowing along it.
//
// What must stay true: drawing keeps the line's point storage, so a beam redrawn every
// frame allocates nothing; the offset stays within one repeat, so it never loses
// precision however long a beam burns.
#pragma once

#include "engine/math/Vector.h"

namespace engine {
class LineRenderer;
class Transform;
}  // namespace engine

namespace game {

struct BeamLine {
    /// Draws `line` (if any) from `from` to `to`, scaled and scrolled by `dt`; shows it.
    static void Draw(engine::LineRenderer* line, engine::Vector3 from, engine::Vector3 to, float lengthScale,
                     float scrollSpeed, float dt);
    /// Redraws `line` through its current two points with the same scaling and scrolling.
    static void Refresh(engine::LineRenderer* line, float lengthScale, float scrollSpeed, float dt);
    /// Shows or hides the line renderer.
    static void Show(engine::LineRenderer* line, bool visible);
    /// Sets both widths of the line.
    static void SetWidth(engine::LineRenderer* line, float width);
    /// Shows or hides the object of an end point (a muzzle flash, a hit glow).
    static void ShowPoint(engine::Transform* point, bool visible);
};

}  // namespace game
