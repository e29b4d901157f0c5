// Button: runs its onClick listeners when pressed and released on it. While held
// it shrinks a little (quick press feedback, in unscaled time so it works in a
// paused game); when it cannot be used — `interactable` off, or a CanvasGroup above
// it not interactable — its target graphic is tinted with disabledColor and it
// ignores the pointer.
#pragma once

#include <functional>

#include "engine/core/Component.h"
#include "engine/math/Color.h"
#include "engine/math/Vector.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class Button : public Behaviour, public IPointerDownHandler, public IPointerUpHandler, public IPointerClickHandler {
public:
    bool interactable = true;
    /// The graphic tinted by the button's state (default: the Graphic on the same object).
    Ref<Graphic> targetGraphic;
    /// Tint of the target graphic while the button cannot be used.
    Color disabledColor = Color(0.45f, 0.45f, 0.5f, 0.8f);
    /// Scale while held, relative to the button's own scale.
    float pressedScale = 0.92f;
    /// Seconds to reach the pressed scale (and to come back).
    float pressDuration = 0.06f;

    UiEvent<> onClick;
    /// Runs before the listeners of every button pressed (the game's click sound).
    static inline std::function<void()> onAnyPress;

    /// Usable now: interactable, live, and every canvas group above interactable.
    bool IsInteractable() const;
    bool isPressed() const { return _pressed; }
    /// Runs onClick as a click would, when the button is usable now (keys press buttons
    /// this way); true when it ran.
    bool Press();

    void Awake() override;
    void OnDisable() override;
    void Update() override;
    void OnPointerDown(const PointerEventData& data) override;
    void OnPointerUp(const PointerEventData& data) override;
    void OnPointerClick(const PointerEventData& data) override;

private:
    void ApplyScale();
    bool _pressed = false;
    float _press = 0;  // 0 released … 1 fully pressed
    Vector3 _restScale{1, 1, 1};
    bool _scaling = false;  // the button owns its scale while the feedback runs
};

}  // namespace engine
