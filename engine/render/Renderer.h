// Renderers: components that draw in the world. Each frame the render system walks
// the live hierarchy in order and asks every live renderer to add its draw items
// for each camera; items are sorted by sorting layer, order in layer, hierarchy
// order and finally the renderer's own sub-order (slots of a skeleton, particles).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Affine.h"
#include "engine/render/RenderBackend.h"

namespace engine {

class Camera;
class DrawList;

/// Maps world positions to output pixels for one camera.
struct WorldToScreen {
    float centerX = 0, centerY = 0;  // output pixel of the camera position
    float camX = 0, camY = 0;        // camera position in world units
    float pixelsPerUnit = 100;       // output pixels per world unit
    IntRect viewport;                // the camera's output rectangle, for culling
    float ToX(float wx) const { return centerX + (wx - camX) * pixelsPerUnit; }
    float ToY(float wy) const { return centerY - (wy - camY) * pixelsPerUnit; }
};

class Renderer : public Behaviour {
public:
    Renderer() { AddCategory(CATEGORY_RENDERER); }

    /// The sorting layer, by name (see SortingLayers).
    std::string sortingLayerName = "Default";
    /// Order within the sorting layer; higher draws on top.
    int sortingOrder = 0;

    /// Position of the sorting layer in draw order (cached per name).
    int SortingLayerIndex();

    /// Adds this renderer's items for the camera described by `view`.
    virtual void Collect(DrawList& out, const WorldToScreen& view) = 0;

private:
    std::string _resolvedName;
    int _resolvedIndex = -1;
};

/// The frame's draw items, filled by renderers and sorted before drawing.
class DrawList {
public:
    /// Adds a sprite quad; `sub` orders the items of one renderer.
    void AddSprite(const SpriteDraw& draw, int sub = 0);
    /// Adds triangles; vertices are copied into the list's shared buffer.
    void AddGeometry(const Texture* texture, const Vertex* vertices, int vertexCount, const int* indices,
                     int indexCount, BlendMode blend, int sub = 0);
    /// Adds a world-space sprite: the quad of `sprite` (pivot, size) under `world`.
    void AddWorldSprite(const Sprite& sprite, const Affine& world, const WorldToScreen& view, Color color,
                        BlendMode blend, bool greyscale, bool flipX, bool flipY, int sub = 0);

    // Used by the render system.
    void Begin(int sortingLayer, int sortingOrder, uint32_t hierarchyIndex);
    void Clear();
    void Sort();
    void Draw(RenderBackend& backend) const;
    size_t size() const { return _items.size(); }

private:
    struct Item {
        uint64_t key;
        uint32_t seq;  // insertion order breaks ties
        bool geometry;
        SpriteDraw sprite;
        const Texture* texture;
        BlendMode blend;
        int firstVertex, vertexCount, firstIndex, indexCount;
    };
    uint64_t Key(int sub) const;
    std::vector<Item> _items;
    std::vector<Vertex> _vertices;
    std::vector<int> _indices;
    int _layer = 0, _order = 0;
    uint32_t _hierarchy = 0;
};

}  // namespace engine
