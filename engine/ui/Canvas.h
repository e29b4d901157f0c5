// Canvas: the root of a screen-space interface, drawn over the cameras as one
// overlay of the render system. Its rectangle is the game view measured in canvas
// units: the 720 × 1280 reference resolution scaled to the screen by matching the
// height (scaleFactor = Screen::height / referenceResolution.y; the game view is
// always 9:16, so the width matches too, and a letterboxed view keeps the ratio).
// Elements are authored in reference pixels and appear at the same place and
// proportion on any screen; text is rasterised at the scaled size, so it stays crisp.
//
// What must stay true:
// - Root canvases draw in increasing sortingOrder (ties: the one enabled first
//   draws first); a canvas inside another canvas is drawn by it, in hierarchy
//   order, and its own sortingOrder is not used.
// - Inside a canvas, objects draw depth first, parent before children, siblings in
//   order: later is on top. The event system hit-tests in exactly the reverse order.
// - A root canvas drives its own RectTransform (position, size, scale); it should
//   be a root object of the scene.
// - Elements draw axis-aligned (the cheap sprite path): scale is honoured, a
//   rotated element draws as its bounding rectangle.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Vector.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Graphic.h"

namespace engine {

class RectTransform;

class Canvas : public Behaviour, public OverlayRenderer {
public:
    /// Draw order among root canvases; higher draws on top and is hit first.
    int sortingOrder = 0;
    /// The resolution the interface is authored at, reference pixels.
    Vector2 referenceResolution{720.0f, 1280.0f};
    /// Keys and controllers may move the focus onto this canvas's elements (off for an
    /// interface that the direction keys must not wander into, such as a match's HUD,
    /// where they steer).
    bool keyNavigation = true;

    /// Output pixels per canvas unit (matching the height of the reference resolution).
    float scaleFactor() const;
    /// True unless another canvas is above this one in the hierarchy.
    bool isRootCanvas() const;
    /// The root canvas this canvas belongs to (itself when it is one).
    Canvas* rootCanvas() const;
    RectTransform* rectTransform() const;
    /// Sizes and places a root canvas's rectangle for the current screen.
    void UpdateRootRect();

    /// Live canvases, root or not, in the order they were enabled.
    static const std::vector<Canvas*>& All();
    /// Live root canvases from the topmost down (the order the pointer tests them in).
    static const std::vector<Canvas*>& RootsTopFirst();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    int OverlayOrder() const override { return sortingOrder; }
    void DrawOverlay(RenderBackend& backend, const IntRect& gameView) override;

private:
    void DrawNode(GameObject* go, const Rect& parentRect, UiDrawContext context);
    bool _registered = false;
};

}  // namespace engine
