// FrameTimesOverlay: the small timing panel of F3 and --show-fps, drawn over the top
// left of the game view after everything else: frames per second and the mean frame,
// simulation, render and present times in milliseconds (FrameTimes::Mean), one line
// each. It draws straight on the backend with a monospaced system face, so it adds no
// object to the world and shows on every screen alike.
//
// What must stay true: a hidden overlay draws nothing; with no font it draws its
// panel without text rather than failing the frame.
#pragma once

#include <memory>
#include <string>

#include "engine/render/RenderSystem.h"

namespace engine {

class FrameTimes;
class Font;

class FrameTimesOverlay final : public OverlayRenderer {
public:
    /// Above every canvas.
    static constexpr int ORDER = 1 << 30;
    /// Text height, in reference pixels (the 720 × 1280 canvas).
    static constexpr float TEXT_SIZE = 22.0f;

    FrameTimesOverlay(RenderSystem& render, const FrameTimes& times);
    ~FrameTimesOverlay() override;
    FrameTimesOverlay(const FrameTimesOverlay&) = delete;
    FrameTimesOverlay& operator=(const FrameTimesOverlay&) = delete;

    void SetVisible(bool on) { _visible = on; }
    bool visible() const { return _visible; }
    /// The lines the panel shows now.
    std::string Text() const;

    int OverlayOrder() const override { return ORDER; }
    void DrawOverlay(RenderBackend& backend, const IntRect& gameView) override;

private:
    RenderSystem& _render;
    const FrameTimes& _times;
    std::unique_ptr<Font> _font;
    bool _visible = false;
};

}  // namespace engine
