// EventSystem: routes the pointer to the interface. Each frame (in its Update) it
// reads the primary pointer from Input, finds the topmost raycast target under it
// and delivers down / up / click / begin-drag / drag / end-drag to the handlers
// (PointerEvents.h). It also answers Input::IsPointerOverUI().
//
// It also keeps the key focus (FocusNavigation.h): the direction keys (a controller's
// d-pad and stick too), Tab and Shift+Tab move it, Enter and Space (a controller's A)
// press the focused element as a click would, and a ring drawn around it shows where
// it is. The ring shows once a key moves the focus and hides when the pointer is
// used; a focused element that is covered or gone hands the focus to the first one
// left in reading order.
//
// Hit order is the reverse of draw order: root canvases from the highest
// sortingOrder down, and inside a canvas later siblings and children before their
// parents. A RectMask2D hides what it clips; a CanvasGroup with blocksRaycasts off
// lets the pointer through; one that is not interactable swallows the press.
//
// What must stay true:
// - A click needs the press and the release on the same element, with no drag
//   taking the press over in between.
// - A drag starts once the pointer has moved dragThreshold reference pixels (scaled
//   to the screen) from where it went down, and goes to the nearest drag handler
//   above the pressed element (a button inside a scroll view lets the view scroll).
// - Handlers are held by Ref: an element destroyed mid-gesture simply stops
//   receiving events.
#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/ui/PointerEvents.h"

namespace engine {

class EventSystem : public Behaviour {
public:
    /// Reference pixels the pointer must travel before a press becomes a drag.
    float dragThreshold = 10.0f;

    /// The live event system (the last one enabled), or null.
    static EventSystem* current() { return s_current; }

    /// The topmost raycast target at a screen position, or null; `interactable`
    /// (optional) receives whether the groups above it let it be used.
    static GameObject* Raycast(Vector2 screen, bool* interactable = nullptr);
    /// True if the primary pointer is over an interface element.
    bool IsPointerOverGameObject() const;
    /// The current pointer state (what handlers were last given).
    const PointerEventData& pointer() const { return _data; }
    /// The drag threshold in screen pixels.
    float dragThresholdPixels() const;

    /// The element holding the key focus, or null.
    GameObject* focused() const { return _focused.get(); }
    /// True while the focus ring shows (keys were used since the pointer last was).
    bool focusVisible() const { return _focusVisible && _focused.get() != nullptr; }
    /// Gives the key focus to `go` (null: nobody) and shows the ring.
    void SetFocus(GameObject* go);

    EventSystem();
    ~EventSystem() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    class FocusRing;
    void Navigate();
    void Press(Vector2 position);
    void Move(Vector2 position);
    void Release(Vector2 position);

    static inline EventSystem* s_current = nullptr;
    PointerEventData _data;
    bool _pressed = false;
    Ref<GameObject> _focused;
    bool _focusVisible = false;
    std::unique_ptr<FocusRing> _ring;
};

/// The nearest object, from `go` up, with a live component implementing `H`; null if none.
template <class H>
GameObject* FindEventHandler(GameObject* go);

/// Calls `fn(H&)` on every live `H` of the nearest object (from `go` up) that has one;
/// returns that object, or null.
template <class H, class Fn>
GameObject* ExecuteHierarchy(GameObject* go, Fn&& fn);

// ---------------------------------------------------------------------------
// Template definitions.

namespace detail {
inline bool LiveComponent(Component* c) {
    auto* b = dynamic_cast<Behaviour*>(c);
    return !c->IsDestroying() && (!b || b->isActiveAndEnabled());
}
}  // namespace detail

template <class H>
GameObject* FindEventHandler(GameObject* go) {
    for (Transform* t = go ? go->transform() : nullptr; t; t = t->parent()) {
        for (const auto& c : t->gameObject()->components()) {
            if (dynamic_cast<H*>(c.get()) && detail::LiveComponent(c.get())) return t->gameObject();
        }
    }
    return nullptr;
}

template <class H, class Fn>
GameObject* ExecuteHierarchy(GameObject* go, Fn&& fn) {
    GameObject* target = FindEventHandler<H>(go);
    if (!target) return nullptr;
    Ref<GameObject> keep(target);
    // Index loop: a handler may add components (or destroy the object).
    for (size_t i = 0; keep && i < target->components().size(); ++i) {
        Component* c = target->components()[i].get();
        if (auto* h = dynamic_cast<H*>(c); h && detail::LiveComponent(c)) fn(*h);
    }
    return target;
}

}  // namespace engine
