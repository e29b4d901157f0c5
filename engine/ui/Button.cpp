#include "engine/ui/Button.h"

#include "engine/core/ComponentType.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/CanvasGroup.h"

namespace engine {

QV_COMPONENT(Button, Behaviour) {
    f.Add("interactable", &Button::interactable)
        .Add("targetGraphic", &Button::targetGraphic)
        .Add("disabledColor", &Button::disabledColor)
        .Add("pressedScale", &Button::pressedScale)
        .Add("pressDuration", &Button::pressDuration);
}

bool Button::IsInteractable() const {
    return interactable && isActiveAndEnabled() && CanvasGroup::CombinedInteractable(gameObject());
}

void Button::Awake() {
    if (!targetGraphic) targetGraphic = GetComponent<Graphic>();
}

void Button::OnDisable() {
    _pressed = false;
    _press = 0;
    // Must come before _scaling is cleared, as ApplyScale does nothing without it; with _press at
    // 0 it puts the rest scale back.
    ApplyScale();
    _scaling = false;
    if (Graphic* g = targetGraphic.get()) g->stateTint = Color::white;
}

void Button::Update() {
    if (Graphic* g = targetGraphic.get()) g->stateTint = IsInteractable() ? Color::white : disabledColor;
    const float target = _pressed ? 1.0f : 0.0f;
    if (_press == target) return;
    const float step = pressDuration > 0 ? Time::unscaledDeltaTime / pressDuration : 1.0f;
    _press = Mathf::MoveTowards(_press, target, step);
    ApplyScale();
    if (_press == 0.0f) _scaling = false;
}

void Button::ApplyScale() {
    if (!_scaling) return;
    const float k = Mathf::LerpUnclamped(1.0f, pressedScale, _press);
    transform()->SetLocalScale(_restScale * k);
}

void Button::OnPointerDown(const PointerEventData&) {
    if (!IsInteractable()) return;
    // A press that lands while the button is still growing back keeps the earlier rest scale;
    // reading localScale then would capture a shrunken one.
    if (!_scaling) {
        _restScale = transform()->localScale();
        _scaling = true;
    }
    _pressed = true;
}

void Button::OnPointerUp(const PointerEventData&) { _pressed = false; }

void Button::OnPointerClick(const PointerEventData&) { Press(); }

bool Button::Press() {
    if (!IsInteractable()) return false;
    if (onAnyPress) onAnyPress();
    onClick.Invoke();
    return true;
}

}  // namespace engine
