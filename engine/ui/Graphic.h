// Graphic: the base of everything an interface draws (Image, Text). A graphic has
// a colour, can be a raycast target (something the pointer hits), and draws itself
// when its canvas walks the hierarchy, as axis-aligned sprite draws in the cheap
// case and triangles only where a shape needs them (radial fills).
//
// What must stay true: a graphic needs a RectTransform; Awake gives its object
// one if it still has a plain Transform. Colour and alpha are plain fields read at
// draw time, so fades and colour tweens are a setter away.
#pragma once

#include "engine/core/Component.h"
#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/render/Sprite.h"

namespace engine {

class RenderBackend;
class RectTransform;

/// What a graphic needs to draw itself: the output, the clip and the inherited fade.
struct UiDrawContext {
    RenderBackend* backend = nullptr;
    /// The game view in output pixels; screen y grows up from its bottom.
    IntRect view;
    /// The visible area (masks intersected), output pixels.
    IntRect clip;
    /// Product of the canvas groups above.
    float alpha = 1.0f;
    /// Canvas scale factor: output pixels per canvas unit.
    float scale = 1.0f;
    /// Screen rectangle → output pixels (left, top, width, height).
    Rect ToOutput(const Rect& screen) const {
        return {static_cast<float>(view.x) + screen.x, static_cast<float>(view.y + view.height) - screen.yMax(),
                screen.width, screen.height};
    }
    /// True when an output rectangle lies entirely outside the clip.
    bool Culled(const Rect& out) const {
        return out.x >= static_cast<float>(clip.x + clip.width) || out.x + out.width <= static_cast<float>(clip.x) ||
               out.y >= static_cast<float>(clip.y + clip.height) || out.y + out.height <= static_cast<float>(clip.y);
    }
};

class Graphic : public Behaviour {
public:
    /// Tint of the whole graphic; alpha fades it.
    Color color = Color::white;
    /// Whether the pointer can hit this graphic.
    bool raycastTarget = true;
    /// Multiplies the colour at draw time; set by a Button for its state, so that it
    /// never fights a colour tween.
    Color stateTint = Color::white;

    void SetColor(const Color& c) { color = c; }
    float alpha() const { return color.a; }
    void SetAlpha(float a) { color.a = a; }

    /// The element's RectTransform (null until Awake on an object that had a plain Transform).
    RectTransform* rectTransform() const;
    /// The graphic's rectangle in screen pixels.
    Rect screenRect() const;
    /// True if the graphic counts as hit at a screen position (default: inside its rectangle).
    virtual bool Raycast(Vector2 screen) const;
    /// Draws the graphic; called by its canvas in hierarchy order.
    virtual void Draw(const UiDrawContext& context) = 0;

    void Awake() override;
    /// The colour to draw with: colour × state tint × the inherited alpha.
    Color DrawColor(const UiDrawContext& context) const {
        Color c = color * stateTint;
        c.a *= context.alpha;
        return c;
    }
};

/// Makes sure `go` has a RectTransform and returns it.
RectTransform* RequireRectTransform(GameObject* go);

}  // namespace engine
