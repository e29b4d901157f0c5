#include "engine/ui/EventSystem.h"

#include "engine/core/ComponentType.h"
#include "engine/core/Screen.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"

namespace engine {

QV_COMPONENT(EventSystem, Behaviour) { f.Add("dragThreshold", &EventSystem::dragThreshold); }

namespace {

struct HitState {
    bool blocks = true;
    bool interactable = true;
};

// Depth first in reverse draw order: children (last first) before their parent.
GameObject* HitNode(GameObject* go, Vector2 p, const Rect& parentRect, HitState state, bool& interactable) {
    if (!go->activeInHierarchy() || go->IsDestroying()) return nullptr;
    auto* rt = dynamic_cast<RectTransform*>(go->transform());
    const Rect own = rt ? rt->LayoutFrom(parentRect) : Rect{};
    const auto& comps = go->components();
    for (size_t i = 1; i < comps.size(); ++i) {
        Component* c = comps[i].get();
        if (auto* g = dynamic_cast<CanvasGroup*>(c)) {
            if (!g->enabled()) continue;
            if (g->ignoreParentGroups) state = HitState{};
            state.blocks = state.blocks && g->blocksRaycasts;
            state.interactable = state.interactable && g->interactable;
        } else if (auto* m = dynamic_cast<RectMask2D*>(c)) {
            if (m->enabled() && rt && !rt->ContainsScreenPoint(p)) return nullptr;  // clipped away
        }
    }
    const auto& children = go->transform()->children();
    for (size_t i = children.size(); i-- > 0;) {
        if (GameObject* hit = HitNode(children[i]->gameObject(), p, own, state, interactable)) return hit;
    }
    if (!state.blocks) return nullptr;
    for (size_t i = comps.size(); i-- > 1;) {
        auto* g = dynamic_cast<Graphic*>(comps[i].get());
        if (g && g->raycastTarget && g->isActiveAndEnabled() && g->Raycast(p)) {
            interactable = state.interactable;
            return go;
        }
    }
    return nullptr;
}

}  // namespace

GameObject* EventSystem::Raycast(Vector2 screen, bool* interactable) {
    for (Canvas* canvas : Canvas::RootsTopFirst()) {
        canvas->UpdateRootRect();
        bool usable = true;
        if (GameObject* hit = HitNode(canvas->gameObject(), screen, Rect{}, HitState{}, usable)) {
            if (interactable) *interactable = usable;
            return hit;
        }
    }
    return nullptr;
}

bool EventSystem::IsPointerOverGameObject() const {
    return Raycast({Input::mousePosition().x, Input::mousePosition().y}) != nullptr;
}

float EventSystem::dragThresholdPixels() const { return dragThreshold * static_cast<float>(Screen::height) / 1280.0f; }

void EventSystem::OnEnable() {
    s_current = this;
    Input::SetPointerOverUIQuery([](Vector2 p) { return EventSystem::Raycast(p) != nullptr; });
}

void EventSystem::OnDisable() {
    if (s_current != this) return;
    s_current = nullptr;
    Input::SetPointerOverUIQuery(nullptr);
    _pressed = false;
}

void EventSystem::Update() {
    const Vector3 m = Input::mousePosition();
    const Vector2 position{m.x, m.y};
    if (Input::GetMouseButtonDown(0)) Press(position);
    if (_pressed) Move(position);
    if (_pressed && (Input::GetMouseButtonUp(0) || !Input::GetMouseButton(0))) Release(position);
}

void EventSystem::Press(Vector2 position) {
    if (_pressed) Release(position);  // a press without its release (focus lost)
    _pressed = true;
    bool usable = true;
    GameObject* hit = Raycast(position, &usable);
    _data = PointerEventData{};
    _data.position = position;
    _data.pressPosition = position;
    _data.rawPointerPress = hit;
    _data.pointerCurrentRaycast = hit;
    _data.eligibleForClick = true;
    if (!hit || !usable) return;  // nothing there, or swallowed by a group that is not interactable
    GameObject* pressed =
        ExecuteHierarchy<IPointerDownHandler>(hit, [&](IPointerDownHandler& h) { h.OnPointerDown(_data); });
    if (!pressed) pressed = FindEventHandler<IPointerClickHandler>(hit);
    _data.pointerPress = pressed;
    GameObject* drag = FindEventHandler<IDragHandler>(hit);
    _data.pointerDrag = drag;
    if (drag) {
        ExecuteHierarchy<IInitializePotentialDragHandler>(
            drag, [&](IInitializePotentialDragHandler& h) { h.OnInitializePotentialDrag(_data); });
    }
}

void EventSystem::Move(Vector2 position) {
    _data.delta = position - _data.position;
    _data.position = position;
    GameObject* drag = _data.pointerDrag.get();
    if (!drag) return;
    bool begun = false;
    if (!_data.dragging) {
        if ((position - _data.pressPosition).magnitude() < dragThresholdPixels()) return;
        _data.dragging = true;
        begun = true;
        ExecuteHierarchy<IBeginDragHandler>(drag, [&](IBeginDragHandler& h) { h.OnBeginDrag(_data); });
        // The drag takes the press over: whatever was pressed is released, without a click.
        if (GameObject* pressed = _data.pointerPress.get(); pressed && pressed != drag) {
            ExecuteHierarchy<IPointerUpHandler>(pressed, [&](IPointerUpHandler& h) { h.OnPointerUp(_data); });
            _data.pointerPress = nullptr;
        }
        _data.eligibleForClick = false;
    }
    if (!begun && _data.delta == Vector2{}) return;  // drag events follow movement
    if (GameObject* d = _data.pointerDrag.get())
        ExecuteHierarchy<IDragHandler>(d, [&](IDragHandler& h) { h.OnDrag(_data); });
}

void EventSystem::Release(Vector2 position) {
    _pressed = false;
    _data.position = position;
    GameObject* under = Raycast(position);
    _data.pointerCurrentRaycast = under;
    if (GameObject* pressed = _data.pointerPress.get()) {
        ExecuteHierarchy<IPointerUpHandler>(pressed, [&](IPointerUpHandler& h) { h.OnPointerUp(_data); });
        if (_data.eligibleForClick && FindEventHandler<IPointerClickHandler>(under) == pressed)
            ExecuteHierarchy<IPointerClickHandler>(pressed, [&](IPointerClickHandler& h) { h.OnPointerClick(_data); });
    }
    if (_data.dragging) {
        if (GameObject* d = _data.pointerDrag.get())
            ExecuteHierarchy<IEndDragHandler>(d, [&](IEndDragHandler& h) { h.OnEndDrag(_data); });
    }
    _data.dragging = false;
    _data.pointerPress = nullptr;
    _data.pointerDrag = nullptr;
}

}  // namespace engine
