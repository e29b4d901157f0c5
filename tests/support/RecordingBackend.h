// A render backend that draws nothing and keeps what it was asked to draw: every sprite
// and every piece of geometry since the last BeginFrame, on a 720 × 1280 output. Tests
// read the draw calls to check placement, order, colour and blending without pixels.
#pragma once

#include <string>
#include <vector>

#include "engine/render/RenderBackend.h"
#include "engine/render/Renderer.h"

namespace test_support {

class RecordingBackend final : public engine::RenderBackend {
public:
    /// One DrawGeometry call, its arrays copied.
    struct Geometry {
        const engine::Texture* texture;
        std::vector<engine::Vertex> vertices;
        std::vector<int> indices;
        engine::BlendMode blend;
    };
    std::vector<engine::SpriteDraw> sprites;
    std::vector<Geometry> geometry;

    /// Triangles drawn as geometry (three indices each).
    int Triangles() const {
        int n = 0;
        for (const Geometry& g : geometry) n += static_cast<int>(g.indices.size()) / 3;
        return n;
    }

    int width() const override { return 720; }
    int height() const override { return 1280; }
    void BeginFrame() override {
        sprites.clear();
        geometry.clear();
    }
    void Clear(engine::Color, const engine::IntRect*) override {}
    void SetClip(const engine::IntRect*) override {}
    void DrawSprite(const engine::SpriteDraw& d) override { sprites.push_back(d); }
    void DrawGeometry(const engine::Texture* t, const engine::Vertex* v, int vc, const int* idx, int ic,
                      engine::BlendMode blend) override {
        geometry.push_back({t, std::vector<engine::Vertex>(v, v + vc),
                            idx ? std::vector<int>(idx, idx + ic) : std::vector<int>{}, blend});
    }
    void EndFrame() override {}
    bool SaveScreenshot(const std::string&) override { return false; }
};

/// The reference camera: world (0, 0) at the centre of 720 × 1280, 100 pixels per unit.
inline engine::WorldToScreen ReferenceView() {
    engine::WorldToScreen v;
    v.centerX = 360;
    v.centerY = 640;
    v.pixelsPerUnit = 100;
    v.viewport = {0, 0, 720, 1280};
    return v;
}

}  // namespace test_support
