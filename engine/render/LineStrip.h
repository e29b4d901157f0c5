// The ribbon through a polyline, shared by line renderers and trails: everything
// from their points to the draw list. A renderer only says how its points are made
// (a line's along its positions, a trail's from its ring of dropped points) and
// where each lies on its ramp; Strip turns them into widths and colours, BuildStrip
// into triangles, and Strip::Submit picks the texture and blend and hands them on.
// Joins are mitred (shared corner vertices, the mitre clamped so sharp turns stay
// short) or simple (every segment its own quad).
//
// What must stay true: every texture coordinate handed to the backend lies in
// [0, 1] (the platform's geometry call refuses others), so a texture that repeats
// along the length or scrolls is drawn as one quad per repeat, split exactly where
// its coordinate wraps. Building allocates nothing once the caller's buffers and the
// builder's scratch have grown to the size of the longest ribbon seen.
//
// The software renderer blits a textured quad that is an axis-aligned rectangle
// instead of filling two triangles (about five times faster), but only reads the
// texture with its x along the screen's x. A ribbon running straight up or down is
// therefore drawn, when allowed, from a transposed copy of its picture.
#pragma once

#include <vector>

#include "engine/core/Fields.h"
#include "engine/math/Color.h"
#include "engine/math/Mathf.h"
#include "engine/math/Vector.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/SpriteRenderer.h"

namespace engine {

class DrawList;
struct WorldToScreen;

/// How a line's texture runs along its length.
enum class LineTextureMode {
    Stretch,  // once over the whole length (times textureScale.x)
    Tile,     // once per world unit of length (times textureScale.x)
};

/// How consecutive segments meet.
enum class LineJoin {
    Simple,  // each segment its own quad; corners overlap on the inside, open on the outside
    Mitre,   // corners share vertices on the bisector
};

template <>
struct detail::EnumNames<LineTextureMode> {
    static std::vector<std::pair<std::string, int64_t>> Get() { return {{"Stretch", 0}, {"Tile", 1}}; }
};
template <>
struct detail::EnumNames<LineJoin> {
    static std::vector<std::pair<std::string, int64_t>> Get() { return {{"Simple", 0}, {"Mitre", 1}}; }
};

/// One point of a ribbon, in world units.
struct StripPoint {
    Vector2 position;
    float width = 0.1f;
    Color color = Color::white;
};

/// How width and colour run along a ribbon, from its start (t = 0) to its end (t = 1):
/// a line's by distance along it, a trail's by age.
struct StripRamp {
    /// Width in world units at each end, times widthMultiplier (extrapolated outside [0, 1]).
    float startWidth = 0.1f;
    float endWidth = 0.1f;
    float widthMultiplier = 1.0f;
    /// Colour at each end (clamped to them outside [0, 1]).
    Color startColor = Color::white;
    Color endColor = Color::white;
};

/// Everything about a ribbon that is not per point.
struct StripStyle {
    LineJoin join = LineJoin::Mitre;
    LineTextureMode textureMode = LineTextureMode::Stretch;
    Vector2 textureScale{1, 1};
    Vector2 textureOffset{0, 0};
    /// The picture mapped onto the ribbon (its rectangle of an atlas page); null for plain colour.
    const Sprite* sprite = nullptr;
    /// Longest mitre, in half widths; sharper corners are clamped to it.
    float mitreLimit = 4.0f;
    /// May map the texture onto sprite->texture->Transposed(sprite->rect) instead (see BuildStrip).
    bool allowTransposed = false;
};

/// Whether a ribbon wholly outside the camera still goes to the draw list.
enum class StripCulling {
    Keep,            // always handed on
    SkipOutsideView  // dropped when its vertices all lie beyond one side of the viewport
};

/// One ribbon on its way to the draw list. Its points go into buffers shared by every
/// line and trail and reused frame after frame (the draw list copies what it is given),
/// so one Strip is made, filled and submitted at a time, within one Collect.
class Strip {
public:
    /// Empties the shared buffers; points added later take width and colour from `ramp`.
    explicit Strip(const StripRamp& ramp);
    Strip(const Strip&) = delete;
    Strip& operator=(const Strip&) = delete;

    /// Appends the point at `position` (world units), `t` along the ramp.
    void Add(Vector2 position, float t) {
        _buffers.points.push_back({position,
                                   Mathf::LerpUnclamped(_ramp.startWidth, _ramp.endWidth, t) * _ramp.widthMultiplier,
                                   Color::Lerp(_ramp.startColor, _ramp.endColor, t)});
    }
    /// Builds the ribbon through the points added (BuildStrip, transposed pictures
    /// allowed) and hands it to `out`: textured with style.sprite in `material` (a
    /// sprite without a texture draws plain colour), blended additively for Additive
    /// and by alpha otherwise. Nothing goes when fewer than two distinct points were
    /// added, or when `culling` drops it.
    void Submit(DrawList& out, const WorldToScreen& view, StripStyle style, SpriteMaterial material,
                StripCulling culling);

private:
    // The buffers every Strip fills and hands to the draw list (which copies them).
    struct Buffers {
        std::vector<StripPoint> points;
        std::vector<Vertex> vertices;
        std::vector<int> indices;
    };
    static Buffers& Shared();

    StripRamp _ramp;
    Buffers& _buffers;
};

/// Appends the ribbon through `points` to `vertices` / `indices` (output pixels,
/// through `view`). Points closer than a ten-thousandth of a unit to the previous
/// one are skipped; fewer than two distinct points produce nothing. Returns true
/// when the texture coordinates are those of the transposed copy of the sprite (a
/// textured, upright ribbon of even width, with allowTransposed set).
bool BuildStrip(const StripPoint* points, int count, const StripStyle& style, const WorldToScreen& view,
                std::vector<Vertex>& vertices, std::vector<int>& indices);

}  // namespace engine
