#include "engine/ui/EventSystem.h"

#include "engine/core/ComponentType.h"
#include "engine/core/Screen.h"
#include "engine/input/Input.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/FocusNavigation.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"

namespace engine {

QV_COMPONENT(EventSystem, Behaviour) { f.Add("dragThreshold", &EventSystem::dragThreshold); }

namespace {

// Flags combined from the groups on the path down; passed by value, so one branch cannot affect
// another.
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
            // Resets before this group's own flags are combined, so they still count while those
            // inherited from above are dropped.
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
    // Checked only after the children, because a group further down that ignores its parents can
    // block again.
    if (!state.blocks) return nullptr;
    // Backwards, because Canvas draws an object's graphics in component order and the last one
    // lies on top.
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

// With the default threshold of 10, a 1920 pixel high screen gives 15 pixels.
float EventSystem::dragThresholdPixels() const { return dragThreshold * static_cast<float>(Screen::height) / 1280.0f; }

// The ring around the focused element, drawn over every canvas.
class EventSystem::FocusRing final : public OverlayRenderer {
public:
    /// Above every canvas, below the timing overlay.
    static constexpr int ORDER = (1 << 30) - 1;
    /// Line width in reference pixels, and its colour.
    static constexpr float WIDTH = 5.0f;
    static constexpr Color COLOR{1.0f, 0.85f, 0.2f, 0.95f};

    explicit FocusRing(EventSystem& events) : _events(events) {}
    ~FocusRing() override { Detach(); }
    FocusRing(const FocusRing&) = delete;
    FocusRing& operator=(const FocusRing&) = delete;
    void Attach() {
        if (_render || !RenderSystem::Current()) return;
        _render = RenderSystem::Current();
        _render->AddOverlay(this);
    }
    void Detach() {
        if (_render) _render->RemoveOverlay(this);
        _render = nullptr;
    }
    int OverlayOrder() const override { return ORDER; }
    void DrawOverlay(RenderBackend& b, const IntRect& view) override {
        if (!_events.focusVisible()) return;
        auto* rt = dynamic_cast<RectTransform*>(_events.focused()->transform());
        if (!rt) return;
        const Rect r = rt->screenRect();
        const float w = WIDTH * static_cast<float>(view.height) / 1280.0f;
        // Screen positions have their origin at the bottom-left of the view; output pixels at the top-left.
        const float left = static_cast<float>(view.x) + r.x - w, right = static_cast<float>(view.x) + r.x + r.width + w;
        const float top = static_cast<float>(view.y + view.height) - (r.y + r.height) - w;
        const float bottom = static_cast<float>(view.y + view.height) - r.y + w;
        Bar(b, left, top, right - left, w);
        Bar(b, left, bottom - w, right - left, w);
        Bar(b, left, top, w, bottom - top);
        Bar(b, right - w, top, w, bottom - top);
    }

private:
    static void Bar(RenderBackend& b, float x, float y, float w, float h) {
        const Vertex v[4] = {{x, y, COLOR}, {x + w, y, COLOR}, {x + w, y + h, COLOR}, {x, y + h, COLOR}};
        const int index[6] = {0, 1, 2, 0, 2, 3};
        b.DrawGeometry(nullptr, v, 4, index, 6, BlendMode::Alpha);
    }
    EventSystem& _events;
    RenderSystem* _render = nullptr;
};

EventSystem::EventSystem() : _ring(std::make_unique<FocusRing>(*this)) {}

EventSystem::~EventSystem() = default;

void EventSystem::SetFocus(GameObject* go) {
    _focused = go;
    _focusVisible = go != nullptr;
}

void EventSystem::Navigate() {
    struct Binding {
        Key key;
        FocusMove move;
    };
    static constexpr Binding MOVES[] = {{Key::Up, FocusMove::Up},     {Key::Down, FocusMove::Down},
                                        {Key::Left, FocusMove::Left}, {Key::Right, FocusMove::Right},
                                        {Key::Tab, FocusMove::Next},  {Key::BackTab, FocusMove::Previous}};
    const FocusMove* move = nullptr;
    for (const Binding& b : MOVES)
        if (Input::GetKeyDown(b.key)) move = &b.move;
    const bool press = Input::GetKeyDown(Key::Enter) || Input::GetKeyDown(Key::Space);
    // Nothing to do unless a key asks, or the ring shows and its element may have gone.
    if (!move && !press && !_focusVisible) return;
    std::vector<FocusCandidate> candidates = FocusCandidates();
    int current = -1;
    for (size_t i = 0; i < candidates.size(); ++i)
        if (candidates[i].object == _focused.get()) current = static_cast<int>(i);
    if (current < 0 && _focused.get() && _focusVisible) {
        // Covered (a dialog opened over it) or gone: the focus moves to what is in front.
        SetFocus(candidates.empty() ? nullptr : candidates.front().object);
        current = candidates.empty() ? -1 : 0;
        if (move) return;  // this key press only brought the ring back
    }
    if (move) {
        if (!_focusVisible && current >= 0) {
            _focusVisible = true;  // the first key press shows where the focus is
            return;
        }
        std::vector<Rect> rects;
        rects.reserve(candidates.size());
        for (const FocusCandidate& c : candidates) rects.push_back(c.rect);
        const int next = PickFocus(rects, current, *move);
        if (next >= 0) SetFocus(candidates[static_cast<size_t>(next)].object);
        return;
    }
    if (!press) return;
    if (!_focusVisible || current < 0) {
        // A press with no ring shown first shows it, so a press never lands unseen.
        if (!candidates.empty()) SetFocus(candidates[static_cast<size_t>(std::max(current, 0))].object);
        return;
    }
    GameObject* target = _focused.get();
    bool pressed = false;
    for (const auto& c : target->components()) {
        if (auto* b = dynamic_cast<Button*>(c.get()); b && detail::LiveComponent(b)) pressed = b->Press() || pressed;
    }
    if (!pressed) {
        PointerEventData data;
        data.eligibleForClick = true;
        data.pointerPress = target;
        ExecuteHierarchy<IPointerClickHandler>(target, [&](IPointerClickHandler& h) { h.OnPointerClick(data); });
    }
}

void EventSystem::OnEnable() {
    s_current = this;
    _ring->Attach();
    Input::SetPointerOverUIQuery([](Vector2 p) { return EventSystem::Raycast(p) != nullptr; });
}

void EventSystem::OnDisable() {
    _ring->Detach();  // a disabled event system shows no focus, current or not
    _focusVisible = false;
    if (s_current != this) return;
    s_current = nullptr;
    Input::SetPointerOverUIQuery(nullptr);
    _pressed = false;
}

void EventSystem::Update() {
    const Vector3 m = Input::mousePosition();
    const Vector2 position{m.x, m.y};
    if (Input::GetMouseButtonDown(0)) {
        _focusVisible = false;  // the pointer is in use: the ring hides until a key is used again
        Press(position);
    }
    Navigate();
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
    // _pressed stays true with no press or drag owner, so the rest of the gesture is followed but
    // delivers nothing.
    if (!hit || !usable) return;  // nothing there, or swallowed by a group that is not interactable
    GameObject* pressed =
        ExecuteHierarchy<IPointerDownHandler>(hit, [&](IPointerDownHandler& h) { h.OnPointerDown(_data); });
    // An element that handles clicks but not presses still becomes the press owner, which Release
    // needs for the click.
    if (!pressed) pressed = FindEventHandler<IPointerClickHandler>(hit);
    _data.pointerPress = pressed;
    GameObject* drag = FindEventHandler<IDragHandler>(hit);
    _data.pointerDrag = drag;
    if (drag) {
        ExecuteHierarchy<IInitializePotentialDragHandler>(
            drag, [&](IInitializePotentialDragHandler& h) { h.OnInitializePotentialDrag(_data); });
    }
}

namespace {
/// True when `go` has drag handlers that all refuse a drag along `direction`.
bool RefusesDrag(GameObject* go, Vector2 direction) {
    bool filtered = false;
    for (const auto& c : go->components()) {
        auto* filter = dynamic_cast<IDragDirectionFilter*>(c.get());
        if (!filter || !detail::LiveComponent(c.get())) continue;
        if (filter->AcceptsDrag(direction)) return false;
        filtered = true;
    }
    return filtered;
}
/// The object that takes a drag starting along `direction` on `drag`: `drag` itself, or
/// the nearest drag handler above it when `drag` moves along other directions only.
GameObject* DragTargetFor(GameObject* drag, Vector2 direction) {
    for (GameObject* go = drag; go && RefusesDrag(go, direction);) {
        Transform* parent = go->transform()->parent();
        go = parent ? FindEventHandler<IDragHandler>(parent->gameObject()) : nullptr;
        if (go && !RefusesDrag(go, direction)) return go;
    }
    return drag;
}
}  // namespace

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
        if (GameObject* above = DragTargetFor(drag, position - _data.pressPosition); above != drag) {
            drag = above;
            _data.pointerDrag = drag;
            ExecuteHierarchy<IInitializePotentialDragHandler>(
                drag, [&](IInitializePotentialDragHandler& h) { h.OnInitializePotentialDrag(_data); });
        }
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
        // Compares click handlers, not the objects hit: pressing a button's label and releasing on
        // its background still clicks, as both lead up to the same button. Releasing over nothing
        // finds null, which never equals pressed.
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
