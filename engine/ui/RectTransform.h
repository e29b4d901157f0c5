// RectTransform: the transform of an interface element, a rectangle placed
// relative to its parent's rectangle by anchors, a pivot, an anchored position and
// a size delta (all in canvas units: reference pixels of the 720 × 1280 canvas).
//
//   size           = parentSize × (anchorMax − anchorMin) + sizeDelta
//   localPosition  = parentRect.min + parentSize × lerp(anchorMin, anchorMax, pivot) + anchoredPosition
//   rect           = (−pivot × size, size), in the element's own space
//
// What must stay true:
// - The layout is recomputed when its fields or its parent's rectangle changed
//   (fields are public because templates write them): every getter here, and the
//   canvas walk that draws and hit-tests each frame, bring it up to date first.
// - Moving the element through Transform (SetLocalPosition, SetPosition, a move
//   tween) is honoured: the layout folds the move into anchoredPosition.
// - AddComponent<RectTransform>() replaces an object's plain Transform (children,
//   parent and sibling order kept); the rect starts at the defaults below.
#pragma once

#include "engine/core/Transform.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector.h"

namespace engine {

/// An axis of a rectangle.
enum class RectAxis { Horizontal, Vertical };

class RectTransform : public Transform {
public:
    /// Anchors: fractions of the parent's rectangle the corners are tied to.
    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    /// The point of the rectangle that sits on the anchor point (fractions of its size).
    Vector2 pivot{0.5f, 0.5f};
    /// Offset of the pivot from the anchor point, canvas units.
    Vector2 anchoredPosition{0.0f, 0.0f};
    /// Size beyond what the anchors span, canvas units.
    Vector2 sizeDelta{100.0f, 100.0f};

    // Setters that lay out at once (tweens use these).
    void SetAnchorMin(Vector2 v) {
        anchorMin = v;
        EnsureLayout();
    }
    void SetAnchorMax(Vector2 v) {
        anchorMax = v;
        EnsureLayout();
    }
    void SetPivot(Vector2 v) {
        pivot = v;
        EnsureLayout();
    }
    void SetAnchoredPosition(Vector2 v) {
        anchoredPosition = v;
        EnsureLayout();
    }
    void SetSizeDelta(Vector2 v) {
        sizeDelta = v;
        EnsureLayout();
    }
    /// Sets the size along one axis to `size`, keeping the anchors (changes sizeDelta).
    void SetSizeWithCurrentAnchors(RectAxis axis, float size);

    /// The rectangle in the element's own space (origin at the pivot), canvas units.
    Rect rect() const;
    /// The four corners in screen pixels: bottom-left, top-left, top-right, bottom-right.
    void GetWorldCorners(Vector3 corners[4]) const;
    /// The screen-pixel bounds of the corners (origin bottom-left of the game view).
    Rect screenRect() const;
    /// True if a screen position lies inside the rectangle.
    bool ContainsScreenPoint(Vector2 screen) const;
    /// A screen position in the element's own space (the space of rect()).
    Vector2 ScreenToLocal(Vector2 screen) const;

    /// Brings the layout up to date (after the fields or the parent changed); returns rect().
    Rect EnsureLayout() const;
    /// Lays out against a known parent rectangle (the canvas walk passes it down).
    Rect LayoutFrom(const Rect& parentRect) const;

private:
    struct Inputs {
        Rect parentRect;
        Vector2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
        bool operator==(const Inputs&) const = default;
    };
    Rect ParentRect() const;

    mutable Inputs _inputs{};
    mutable Rect _rect{};
    mutable Vector2 _applied{};  // the local position the last layout wrote
    mutable bool _laidOut = false;
};

}  // namespace engine
