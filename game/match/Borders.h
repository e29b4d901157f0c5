// Borders: a rectangle of the play field, inset from the camera's visible edges by four
// authored margins. The player's steering keeps two of them — where the ship may go and
// the play rectangle that decides whether something is on screen (and may be hurt) —
// and meteors and pickups are placed with them.
//
// What must stay true: the limits are only ever computed from a visible rectangle by
// Fit (left and bottom edges plus their margins, right and top edges minus theirs);
// Contains is inclusive of the minimum edges and exclusive of the maximum ones.
#pragma once

#include "engine/core/Fields.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector.h"

namespace game {

struct Borders {
    /// Insets from the visible edges, in world units.
    float MinXOffset = 0.5f;
    float MaxXOffset = 0.5f;
    float MinYOffset = 0.5f;
    float MaxYOffset = 0.5f;
    /// The resulting rectangle.
    float MinX = 0.0f;
    float MaxX = 0.0f;
    float MinY = 0.0f;
    float MaxY = 0.0f;

    /// Computes the limits from the visible world rectangle `view`.
    void Fit(const engine::Rect& view) {
        MinX = view.xMin() + MinXOffset;
        MinY = view.yMin() + MinYOffset;
        MaxX = view.xMax() - MaxXOffset;
        MaxY = view.yMax() - MaxYOffset;
    }
    /// (MinX, MinY, MaxX − MinX, MaxY − MinY).
    engine::Rect Rect() const { return engine::Rect::MinMax(MinX, MinY, MaxX, MaxY); }
    /// x in [MinX, MaxX) and y in [MinY, MaxY).
    bool Contains(engine::Vector2 p) const { return p.x >= MinX && p.x < MaxX && p.y >= MinY && p.y < MaxY; }
    /// `p` moved into the rectangle (edges included), z set to 0.
    engine::Vector3 Clamp(engine::Vector3 p) const {
        return {p.x < MinX ? MinX : (p.x > MaxX ? MaxX : p.x), p.y < MinY ? MinY : (p.y > MaxY ? MaxY : p.y), 0.0f};
    }

    static void Describe(engine::Fields<Borders>& f) {
        f.Add("MinXOffset", &Borders::MinXOffset)
            .Add("MaxXOffset", &Borders::MaxXOffset)
            .Add("MinYOffset", &Borders::MinYOffset)
            .Add("MaxYOffset", &Borders::MaxYOffset);
    }
};

}  // namespace game
