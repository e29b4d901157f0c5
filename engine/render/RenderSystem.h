// Draws the frame: the live cameras in depth order, each with the world renderers
// of its layers sorted into one draw list, then the screen overlays (UI canvases)
// on top. The game view is the largest 9:16 rectangle of the output, centred, with
// black bars around it; Screen::width / height are its size.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/render/RenderBackend.h"
#include "engine/render/Renderer.h"

namespace engine {

class World;
class GameObject;
class Camera;

/// Something drawn in screen space after the cameras (a UI canvas).
class OverlayRenderer {
public:
    virtual ~OverlayRenderer() = default;
    /// Overlays draw in increasing order.
    virtual int OverlayOrder() const = 0;
    virtual void DrawOverlay(RenderBackend& backend, const IntRect& gameView) = 0;
};

class RenderSystem {
public:
    explicit RenderSystem(World& world);
    ~RenderSystem();
    static RenderSystem* Current() { return s_current; }

    /// The null backend until one is set.
    void SetBackend(std::unique_ptr<RenderBackend> backend);
    RenderBackend& backend() { return *_backend; }
    /// Width over height of the game view; 9:16 by default, 0 to use the whole output.
    void SetTargetAspect(float aspect) { _aspect = aspect; }
    /// The game view inside the output, in output pixels (origin top-left).
    IntRect gameView() const;
    /// Output pixel → screen position (origin bottom-left of the game view).
    Vector2 OutputToScreen(float x, float y) const;

    /// Phase 7 of the frame.
    void Render();
    /// While off, frames run without drawing (the last drawn frame stays in the backend):
    /// fast-forwarding a scene to the moment worth looking at.
    void SetDrawing(bool drawing) { _drawing = drawing; }
    bool drawing() const { return _drawing; }
    bool SaveScreenshot(const std::string& path);

    void AddOverlay(OverlayRenderer* o);
    void RemoveOverlay(OverlayRenderer* o);
    /// Items drawn by the cameras in the last frame.
    size_t lastItemCount() const { return _lastItems; }
    /// Screen overlays registered (UI canvases).
    size_t overlayCount() const { return _overlays.size(); }
    /// Seconds the last Render spent drawing, and handing the frame to the display.
    double lastDrawSeconds() const { return _lastDrawSeconds; }
    double lastPresentSeconds() const { return _lastPresentSeconds; }

private:
    void CollectFrom(GameObject* go, int cullingMask, const WorldToScreen& view);
    void UpdateScreenSize();

    static inline RenderSystem* s_current = nullptr;
    World& _world;
    std::unique_ptr<RenderBackend> _backend;
    float _aspect = 9.0f / 16.0f;
    bool _drawing = true;
    DrawList _list;
    std::vector<Camera*> _cameras;
    std::vector<OverlayRenderer*> _overlays;
    uint32_t _hierarchyIndex = 0;
    size_t _lastItems = 0;
    double _lastDrawSeconds = 0;
    double _lastPresentSeconds = 0;
};

}  // namespace engine
