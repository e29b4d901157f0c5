#include "engine/render/Renderer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/ComponentType.h"
#include "engine/math/Mathf.h"
#include "engine/render/SortingLayers.h"

namespace engine {

int Renderer::SortingLayerIndex() {
    // Looks the name up again only when it has changed or when the last lookup gave a negative
    // index.
    if (_resolvedIndex < 0 || _resolvedName != sortingLayerName) {
        _resolvedName = sortingLayerName;
        _resolvedIndex = SortingLayers::IndexOf(sortingLayerName);
    }
    return _resolvedIndex;
}

QV_COMPONENT(Renderer, Behaviour) {
    f.Add("sortingLayerName", &Renderer::sortingLayerName).Add("sortingOrder", &Renderer::sortingOrder);
}

void DrawList::Begin(int layer, int order, uint32_t hierarchyIndex) {
    _layer = layer;
    _order = order;
    _hierarchy = hierarchyIndex;
}

void DrawList::Clear() {
    _items.clear();
    _vertices.clear();
    _indices.clear();
}

// Packs 8 bits of layer, 16 of order, 24 of hierarchy index and 16 of sub-order, most significant
// first, so one integer comparison sorts by all four. Adding 32768 keeps negative values below
// positive ones. Layer 1, order 0, index 7, sub 0 gives 0x0180000000078000. Values out of range
// are clamped and may tie.
uint64_t DrawList::Key(int sub) const {
    uint64_t layer = static_cast<uint64_t>(std::clamp(_layer, 0, 255));
    uint64_t order = static_cast<uint64_t>(std::clamp(_order + 32768, 0, 65535));
    uint64_t hier = std::min<uint64_t>(_hierarchy, 0xFFFFFF);
    uint64_t s = static_cast<uint64_t>(std::clamp(sub + 32768, 0, 65535));
    return (layer << 56) | (order << 40) | (hier << 16) | s;
}

void DrawList::AddSprite(const SpriteDraw& draw, int sub) {
    _items.push_back(
        Item{Key(sub), static_cast<uint32_t>(_items.size()), false, draw, nullptr, draw.blend, 0, 0, 0, 0});
}

void DrawList::AddGeometry(const Texture* texture, const Vertex* vertices, int vertexCount, const int* indices,
                           int indexCount, BlendMode blend, int sub) {
    if (vertexCount <= 0) return;
    Item it{Key(sub),
            static_cast<uint32_t>(_items.size()),
            true,
            {},
            texture,
            blend,
            static_cast<int>(_vertices.size()),
            vertexCount,
            static_cast<int>(_indices.size()),
            indexCount};
    _vertices.insert(_vertices.end(), vertices, vertices + vertexCount);
    if (indices) _indices.insert(_indices.end(), indices, indices + indexCount);
    if (!indices) it.indexCount = 0;
    _items.push_back(it);
}

void DrawList::AddWorldSprite(const Sprite& asked, const Affine& world, const WorldToScreen& view, Color color,
                              BlendMode blend, bool greyscale, bool flipX, bool flipY, int sub) {
    const Sprite& sprite = asked.Drawn();
    color.a *= asked.drawnAlpha;
    if (!sprite.texture || color.a <= 0.0f) return;
    Vector2 size = sprite.size();
    Vector3 centerLocal{(0.5f - sprite.pivot.x) * size.x, (0.5f - sprite.pivot.y) * size.y, 0};
    Vector3 c = world.MultiplyPoint(centerLocal);
    Vector2 ax{world.cx.x, world.cx.y}, ay{world.cy.x, world.cy.y};
    float scaleX = ax.magnitude();
    if (scaleX < 1e-6f) return;
    float det = ax.x * ay.y - ax.y * ay.x;
    float scaleY = det / scaleX;
    float angle = std::atan2(ax.y, ax.x) * Mathf::Rad2Deg;
    float w = size.x * scaleX * view.pixelsPerUnit;
    float h = size.y * std::fabs(scaleY) * view.pixelsPerUnit;
    if (w < 0.01f || h < 0.01f) return;
    float sx = view.ToX(c.x), sy = view.ToY(c.y);
    // Cull by the bounding circle.
    float r = 0.5f * std::sqrt(w * w + h * h);
    const IntRect& vp = view.viewport;
    if (sx + r < vp.x || sx - r > vp.x + vp.width || sy + r < vp.y || sy - r > vp.y + vp.height) return;
    SpriteDraw d;
    d.texture = sprite.texture;
    d.src = sprite.rect;
    d.x = sx - w * 0.5f;
    d.y = sy - h * 0.5f;
    d.w = w;
    d.h = h;
    d.angle = angle == 0.0f ? 0.0f : -angle;
    d.flipX = flipX;
    d.flipY = flipY != (scaleY < 0.0f);
    d.color = color;
    d.blend = blend;
    d.greyscale = greyscale;
    AddSprite(d, sub);
}

void DrawList::Sort() {
    std::sort(_items.begin(), _items.end(),
              [](const Item& a, const Item& b) { return a.key != b.key ? a.key < b.key : a.seq < b.seq; });
}

void DrawList::Draw(RenderBackend& backend) const {
    for (const Item& it : _items) {
        if (!it.geometry) {
            backend.DrawSprite(it.sprite);
        } else {
            // Indices count from the batch's own first vertex, so they are passed on unchanged
            // beside the shifted vertex pointer.
            backend.DrawGeometry(it.texture, _vertices.data() + it.firstVertex, it.vertexCount,
                                 it.indexCount ? _indices.data() + it.firstIndex : nullptr, it.indexCount, it.blend);
        }
    }
}

}  // namespace engine
