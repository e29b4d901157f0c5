// The triangles of a ribbon through a polyline: the geometry shared by line
// renderers and trails. Each point carries its own width and colour; joins are
// mitred (shared corner vertices, the mitre clamped so sharp turns stay short) or
// simple (every segment its own quad).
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
#include "engine/math/Vector.h"
#include "engine/render/RenderBackend.h"

namespace engine {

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

/// Buffers a renderer fills and hands to the draw list (which copies them); one set
/// shared by every line and trail, reused frame after frame.
struct StripScratch {
    std::vector<StripPoint> points;
    std::vector<Vertex> vertices;
    std::vector<int> indices;
};
StripScratch& SharedStripScratch();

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

/// Appends the ribbon through `points` to `vertices` / `indices` (output pixels,
/// through `view`). Points closer than a ten-thousandth of a unit to the previous
/// one are skipped; fewer than two distinct points produce nothing. Returns true
/// when the texture coordinates are those of the transposed copy of the sprite (a
/// textured, upright ribbon of even width, with allowTransposed set).
bool BuildStrip(const StripPoint* points, int count, const StripStyle& style, const WorldToScreen& view,
                std::vector<Vertex>& vertices, std::vector<int>& indices);

}  // namespace engine
