/*
 * Turns a list of points into a coloured, optionally textured ribbon, submitted to the draw list
 * as a single piece of geometry. The setters just edit the point list and nothing derived from it
 * is cached, so Collect rebuilds the ribbon on each call. Collect gives each point its width and
 * colour, lets BuildStrip make triangles in output pixels, drops ribbons outside the viewport and
 * then picks the texture that matches the coordinates BuildStrip produced.
 */
#include "engine/render/LineRenderer.h"

#include <algorithm>
#include <string>

#include "engine/core/ComponentType.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Texture.h"

namespace engine {

QV_COMPONENT(LineRenderer, Renderer) {
    f.Add("positions", &LineRenderer::positions)
        .Add("useWorldSpace", &LineRenderer::useWorldSpace)
        .Add("startWidth", &LineRenderer::startWidth)
        .Add("endWidth", &LineRenderer::endWidth)
        .Add("widthMultiplier", &LineRenderer::widthMultiplier)
        .Add("startColor", &LineRenderer::startColor)
        .Add("endColor", &LineRenderer::endColor)
        .Add("sprite", &LineRenderer::sprite)
        .Add("textureMode", &LineRenderer::textureMode)
        .Add("textureScale", &LineRenderer::textureScale)
        .Add("textureOffset", &LineRenderer::textureOffset)
        .Add("material", &LineRenderer::material)
        .Add("joinType", &LineRenderer::joinType);
}


// A negative count is raised to 0 first; cast directly to size_t it would become a huge size.
void LineRenderer::SetPositionCount(int count) { positions.resize(static_cast<size_t>(std::max(count, 0))); }

void LineRenderer::SetPosition(int index, Vector3 position) {
    if (index < 0 || index >= positionCount()) {
        Log::Error("LineRenderer '" + gameObject()->name + "': SetPosition(" + std::to_string(index) +
                   ") outside the " + std::to_string(positionCount()) + " points");
        return;
    }
    positions[static_cast<size_t>(index)] = position;
}

Vector3 LineRenderer::GetPosition(int index) const {
    if (index < 0 || index >= positionCount()) {
        Log::Error("LineRenderer '" + gameObject()->name + "': GetPosition(" + std::to_string(index) +
                   ") outside the " + std::to_string(positionCount()) + " points");
        return {};
    }
    return positions[static_cast<size_t>(index)];
}

void LineRenderer::SetPositions(const Vector3* points, int count) {
    // `points` must not point into this line's own positions, because assign may overwrite the
    // range while reading it.
    positions.assign(points, points + std::max(count, 0));
}

float LineRenderer::length() const {
    float total = 0;
    for (size_t i = 1; i < positions.size(); ++i) total += Vector3::Distance(positions[i - 1], positions[i]);
    return total;
}

void LineRenderer::Collect(DrawList& out, const WorldToScreen& view) {
    if (positions.size() < 2 || widthMultiplier <= 0.0f) return;
    StripScratch& s = SharedStripScratch();
    // The buffers still hold the previous ribbon, and BuildStrip appends, so they must be emptied
    // here.
    s.points.clear();
    s.vertices.clear();
    s.indices.clear();

    const Affine* world = useWorldSpace ? nullptr : &transform()->localToWorldMatrix();
    // Width and colour follow the distance along the line, as the eye reads it.
    const float total = length();
    float along = 0;
    for (size_t i = 0; i < positions.size(); ++i) {
        // Measured on the stored points, before the transform, as length() does; both must use the
        // same space for t to end at 1.
        if (i > 0) along += Vector3::Distance(positions[i - 1], positions[i]);
        // Points at x = 0, 1 and 4 get t = 0, 0.25 and 1, so widths from 0.1 to 0.5 give 0.2 at
        // the middle one. When all points coincide, t stays 0 instead of dividing by zero.
        float t = total > 0 ? along / total : 0.0f;
        Vector3 p = world ? world->MultiplyPoint(positions[i]) : positions[i];
        s.points.push_back({Vector2{p.x, p.y}, Mathf::LerpUnclamped(startWidth, endWidth, t) * widthMultiplier,
                            Color::Lerp(startColor, endColor, t)});
    }
    StripStyle style;
    style.join = joinType;
    style.textureMode = textureMode;
    style.textureScale = textureScale;
    style.textureOffset = textureOffset;
    style.sprite = sprite && sprite->texture ? sprite : nullptr;
    style.allowTransposed = true;
    const bool transposed =
        BuildStrip(s.points.data(), static_cast<int>(s.points.size()), style, view, s.vertices, s.indices);
    // Points that coincide once z is dropped yield no vertices, and the bounds below read
    // vertices[0].
    if (s.vertices.empty()) return;

    // Skip lines wholly outside the camera.
    float minX = s.vertices[0].x, maxX = minX, minY = s.vertices[0].y, maxY = minY;
    for (const Vertex& v : s.vertices) {
        minX = std::min(minX, v.x);
        maxX = std::max(maxX, v.x);
        minY = std::min(minY, v.y);
        maxY = std::max(maxY, v.y);
    }
    const IntRect& vp = view.viewport;
    if (maxX < vp.x || minX > vp.x + vp.width || maxY < vp.y || minY > vp.y + vp.height) return;

    const Texture* texture = nullptr;
    if (style.sprite) {
        texture = material == SpriteMaterial::Greyscale ? &sprite->texture->Greyscale() : sprite->texture;
        // Transposes whichever texture was chosen above, so a greyscale line keeps its grey. The
        // coordinates already refer to that copy and would be wrong on the full page.
        if (transposed) texture = &texture->Transposed(sprite->rect);
    }
    out.AddGeometry(texture, s.vertices.data(), static_cast<int>(s.vertices.size()), s.indices.data(),
                    static_cast<int>(s.indices.size()),
                    material == SpriteMaterial::Additive ? BlendMode::Additive : BlendMode::Alpha);
}

}  // namespace engine
