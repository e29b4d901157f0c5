#include "engine/render/LineRenderer.h"

#include <algorithm>
#include <string>

#include "engine/core/ComponentType.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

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
    const Affine* world = useWorldSpace ? nullptr : &transform()->localToWorldMatrix();
    Strip strip({startWidth, endWidth, widthMultiplier, startColor, endColor});
    // Width and colour follow the distance along the line, as the eye reads it.
    const float total = length();
    float along = 0;
    for (size_t i = 0; i < positions.size(); ++i) {
        if (i > 0) along += Vector3::Distance(positions[i - 1], positions[i]);
        Vector3 p = world ? world->MultiplyPoint(positions[i]) : positions[i];
        strip.Add({p.x, p.y}, total > 0 ? along / total : 0.0f);
    }
    StripStyle style;
    style.join = joinType;
    style.textureMode = textureMode;
    style.textureScale = textureScale;
    style.textureOffset = textureOffset;
    style.sprite = sprite;
    strip.Submit(out, view, style, material, StripCulling::SkipOutsideView);
}

}  // namespace engine
