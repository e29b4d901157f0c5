// The drawing interface between the render system and the machine: an SDL2
// renderer (hardware in a window, software offscreen for headless screenshots and
// tests) or nothing at all (the null backend of plain headless runs).
//
// Coordinates are output pixels with the origin at the top-left.
#pragma once

#include <memory>
#include <string>

#include "engine/math/Color.h"
#include "engine/render/Sprite.h"

namespace engine {

class Texture;

enum class BlendMode { Alpha, Additive };

/// One sprite quad, already placed on the output.
struct SpriteDraw {
    const Texture* texture = nullptr;
    IntRect src;
    /// Destination rectangle before rotation (top-left corner and size, pixels).
    float x = 0, y = 0, w = 0, h = 0;
    /// Clockwise degrees about the rectangle's centre.
    float angle = 0;
    bool flipX = false;
    bool flipY = false;
    Color color = Color::white;
    BlendMode blend = BlendMode::Alpha;
    bool greyscale = false;
};

/// A vertex of textured or coloured triangles (lines, trails, meshes, UI).
struct Vertex {
    float x = 0, y = 0;
    Color color = Color::white;
    float u = 0, v = 0;  // normalised texture coordinates
};

class RenderBackend {
public:
    virtual ~RenderBackend() = default;

    /// Size of the output in pixels.
    virtual int width() const = 0;
    virtual int height() const = 0;
    virtual bool isNull() const { return false; }

    virtual void BeginFrame() = 0;
    /// Fills an area (the whole output when null) with a colour, ignoring the clip.
    virtual void Clear(Color color, const IntRect* area = nullptr) = 0;
    /// Restricts drawing to a rectangle (null: the whole output).
    virtual void SetClip(const IntRect* clip) = 0;
    virtual void DrawSprite(const SpriteDraw& draw) = 0;
    /// Triangles; `texture` may be null for plain colour.
    virtual void DrawGeometry(const Texture* texture, const Vertex* vertices, int vertexCount, const int* indices,
                              int indexCount, BlendMode blend) = 0;
    virtual void EndFrame() = 0;
    /// Writes the last finished frame to a PNG file.
    virtual bool SaveScreenshot(const std::string& path) = 0;

    /// What the last frame cost, for benchmarks and tests.
    struct Stats {
        int sprites = 0;
        int spritesFromCache = 0;  // drawn from pre-rotated frames
        int geometryBatches = 0;
    };
    const Stats& stats() const { return _stats; }

protected:
    Stats _stats;
};

/// Draws nothing; the backend of headless runs that take no screenshots.
class NullRenderBackend final : public RenderBackend {
public:
    NullRenderBackend(int w, int h) : _w(w), _h(h) {}
    int width() const override { return _w; }
    int height() const override { return _h; }
    bool isNull() const override { return true; }
    void BeginFrame() override { _stats = {}; }
    void Clear(Color, const IntRect*) override {}
    void SetClip(const IntRect*) override {}
    void DrawSprite(const SpriteDraw&) override { ++_stats.sprites; }
    void DrawGeometry(const Texture*, const Vertex*, int, const int*, int, BlendMode) override {
        ++_stats.geometryBatches;
    }
    void EndFrame() override {}
    bool SaveScreenshot(const std::string&) override { return false; }

private:
    int _w, _h;
};

}  // namespace engine
