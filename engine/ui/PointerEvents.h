// The pointer events the EventSystem delivers, and the handler interfaces an
// interface component implements to receive them. A component implements any of
// them alongside its Behaviour base:
//
//   class Button : public Behaviour, public IPointerDownHandler, public IPointerClickHandler { ... };
//
// Events go to the topmost raycast target under the pointer, or, if that object has
// no live handler of the kind, to its nearest ancestor that has one (a button's
// label passes its press to the button). Positions are screen pixels, origin at the
// bottom-left of the game view.
#pragma once

#include "engine/core/Object.h"
#include "engine/math/Vector.h"

namespace engine {

class GameObject;

/// The state of the pointer as a handler sees it.
struct PointerEventData {
    /// Where the pointer is now, and how far it moved since the last event.
    Vector2 position{};
    Vector2 delta{};
    /// Where it went down.
    Vector2 pressPosition{};
    /// The raycast target that was hit when the pointer went down.
    Ref<GameObject> rawPointerPress;
    /// The object that received the press (and will receive the click).
    Ref<GameObject> pointerPress;
    /// The object receiving drag events.
    Ref<GameObject> pointerDrag;
    /// The raycast target under the pointer now.
    Ref<GameObject> pointerCurrentRaycast;
    /// True once the pointer moved past the drag threshold with a drag handler found.
    bool dragging = false;
    /// False once a drag took over the press: no click will follow.
    bool eligibleForClick = false;
};

class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    /// The pointer went down on this element.
    virtual void OnPointerDown(const PointerEventData& data) = 0;
};

class IPointerUpHandler {
public:
    virtual ~IPointerUpHandler() = default;
    /// The pointer that went down on this element was released (anywhere).
    virtual void OnPointerUp(const PointerEventData& data) = 0;
};

class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    /// Pressed and released on this element, without a drag in between.
    virtual void OnPointerClick(const PointerEventData& data) = 0;
};

class IInitializePotentialDragHandler {
public:
    virtual ~IInitializePotentialDragHandler() = default;
    /// The pointer went down on something this element may drag (a scroll view stops moving).
    virtual void OnInitializePotentialDrag(const PointerEventData& data) = 0;
};

/// A drag handler that moves along some directions only. A drag that starts along
/// another direction goes to the nearest drag handler above it instead — a vertical list
/// inside a page swiped sideways scrolls up and down, and the sideways swipe still turns
/// the page.
class IDragDirectionFilter {
public:
    virtual ~IDragDirectionFilter() = default;
    /// True when a drag starting along `direction` (screen pixels) is this handler's.
    virtual bool AcceptsDrag(Vector2 direction) const = 0;
};

class IBeginDragHandler {
public:
    virtual ~IBeginDragHandler() = default;
    /// The pointer moved past the drag threshold.
    virtual void OnBeginDrag(const PointerEventData& data) = 0;
};

class IDragHandler {
public:
    virtual ~IDragHandler() = default;
    /// The pointer moved while dragging (also called right after OnBeginDrag).
    virtual void OnDrag(const PointerEventData& data) = 0;
};

class IEndDragHandler {
public:
    virtual ~IEndDragHandler() = default;
    /// The pointer was released after a drag.
    virtual void OnEndDrag(const PointerEventData& data) = 0;
};

}  // namespace engine
