// A line drawn through a list of points: lasers, beams, lightning fences, the
// links between a ship and its drone. Width and colour run from the start to the
// end of the line; a texture runs along it, stretched or tiled, and its offset
// scrolls (a beam scales its texture to length ÷ 3 and moves the offset by
// −Δt × 6 every frame, which reads as energy flowing).
//
// Drawn as triangles (one draw item per line), since a ribbon of arbitrary shape
// has no cheaper sprite form. Changing the points keeps their storage, so a beam
// that is redrawn every frame allocates nothing.
#pragma once

#include <initializer_list>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector.h"
#include "engine/render/LineStrip.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"

namespace engine {

class LineRenderer : public Renderer {
public:
    /// The points of the line, in world space or in the object's own space (useWorldSpace).
    std::vector<Vector3> positions;
    /// True: positions are world positions; false: they move with the object.
    bool useWorldSpace = true;
    /// Width in world units at the first and at the last point, times widthMultiplier.
    float startWidth = 0.1f;
    float endWidth = 0.1f;
    float widthMultiplier = 1.0f;
    /// Colour at the first and at the last point, interpolated by distance along the line.
    Color startColor = Color::white;
    Color endColor = Color::white;
    /// The picture along the line (null: plain colour).
    const Sprite* sprite = nullptr;
    LineTextureMode textureMode = LineTextureMode::Stretch;
    /// Repeats of the texture along (x) and across (y) the line.
    Vector2 textureScale{1, 1};
    /// Shift of the texture, in repeats; scrolling moves textureOffset.x every frame.
    Vector2 textureOffset{0, 0};
    /// Default blends by alpha; Additive brightens what is behind (glows, beams).
    SpriteMaterial material = SpriteMaterial::Default;
    LineJoin joinType = LineJoin::Mitre;

    /// Number of points.
    int positionCount() const { return static_cast<int>(positions.size()); }
    /// Grows (new points at the origin) or shrinks the list of points; 0 hides the line.
    void SetPositionCount(int count);
    /// Sets one point; an index out of range is reported and ignored.
    void SetPosition(int index, Vector3 position);
    /// One point; the origin (and a report) for an index out of range.
    Vector3 GetPosition(int index) const;
    /// Replaces every point.
    void SetPositions(const Vector3* points, int count);
    void SetPositions(const std::vector<Vector3>& points) {
        SetPositions(points.data(), static_cast<int>(points.size()));
    }
    void SetPositions(std::initializer_list<Vector3> points) {
        SetPositions(points.begin(), static_cast<int>(points.size()));
    }
    /// Length of the line in world units (along its points).
    float length() const;

    void Collect(DrawList& out, const WorldToScreen& view) override;
};

}  // namespace engine
