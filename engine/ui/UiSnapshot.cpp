#include "engine/ui/UiSnapshot.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace engine {

namespace {

struct Walk {
    UiSnapshot* out = nullptr;
    float scale = 1.0f;  // screen pixels per canvas pixel
};

struct NodeState {
    float alpha = 1.0f;
    Rect clip{};  // screen pixels
    bool clipped = false;
    std::string path;
};

bool TakesPresses(const GameObject* go) {
    for (size_t i = 1; i < go->components().size(); ++i) {
        Component* c = go->components()[i].get();
        if (!detail::LiveComponent(c)) continue;
        if (dynamic_cast<IPointerClickHandler*>(c) || dynamic_cast<IPointerDownHandler*>(c)) return true;
    }
    return false;
}

// A button is usable when it says so; any other press handler when its groups allow it.
bool Usable(const GameObject* go) {
    for (size_t i = 1; i < go->components().size(); ++i)
        if (auto* b = dynamic_cast<Button*>(go->components()[i].get()); b && detail::LiveComponent(b))
            return b->IsInteractable();
    return CanvasGroup::CombinedInteractable(go);
}

const Text* VisibleText(const GameObject* go) {
    for (size_t i = 1; i < go->components().size(); ++i)
        if (auto* t = dynamic_cast<Text*>(go->components()[i].get());
            t && t->isActiveAndEnabled() && !t->text.empty() && t->color.a > 0.0f)
            return t;
    return nullptr;
}

// The first visible text at or below `go`, depth first.
const Text* LabelOf(const GameObject* go) {
    if (!go->activeInHierarchy()) return nullptr;
    if (const Text* t = VisibleText(go)) return t;
    for (const Transform* child : go->transform()->children())
        if (const Text* t = LabelOf(child->gameObject())) return t;
    return nullptr;
}

Rect Intersection(const Rect& a, const Rect& b) {
    const float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    const float x1 = std::min(a.x + a.width, b.x + b.width), y1 = std::min(a.y + a.height, b.y + b.height);
    return Rect{x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

void Visit(GameObject* go, NodeState state, const Walk& walk) {
    if (!go->activeInHierarchy() || go->IsDestroying()) return;
    state.path = state.path.empty() ? go->name : state.path + "/" + go->name;
    auto* rt = dynamic_cast<RectTransform*>(go->transform());
    for (size_t i = 1; i < go->components().size(); ++i) {
        Component* c = go->components()[i].get();
        if (auto* g = dynamic_cast<CanvasGroup*>(c); g && g->enabled()) {
            state.alpha = g->ignoreParentGroups ? g->alpha : state.alpha * g->alpha;
        } else if (auto* m = dynamic_cast<RectMask2D*>(c); m && m->enabled() && rt) {
            state.clip = state.clipped ? Intersection(state.clip, rt->screenRect()) : rt->screenRect();
            state.clipped = true;
        }
    }
    if (state.alpha <= 0.0f) return;
    if (rt) {
        const Rect screen = rt->screenRect();
        const Rect onScreen =
            Intersection(state.clipped ? Intersection(screen, state.clip) : screen,
                         Rect{0, 0, static_cast<float>(Screen::width), static_cast<float>(Screen::height)});
        const bool clickable = TakesPresses(go);
        const Text* own = VisibleText(go);
        if ((clickable || own) && onScreen.width > 0 && onScreen.height > 0) {
            UiElement e;
            e.path = state.path;
            e.clickable = clickable;
            if (const Text* label = clickable ? LabelOf(go) : own) e.text = StripRichText(label->text);
            const float s = walk.scale;
            e.rect = Rect{screen.x / s, (static_cast<float>(Screen::height) - (screen.y + screen.height)) / s,
                          screen.width / s, screen.height / s};
            // A press lands at the centre of what can be seen of the element.
            e.screenCentre = {onScreen.x + onScreen.width * 0.5f, onScreen.y + onScreen.height * 0.5f};
            if (clickable && Usable(go)) {
                bool reachable = true;
                GameObject* hit = EventSystem::Raycast(e.screenCentre, &reachable);
                GameObject* receiver = hit ? FindEventHandler<IPointerClickHandler>(hit) : nullptr;
                if (!receiver && hit) receiver = FindEventHandler<IPointerDownHandler>(hit);
                e.interactable = reachable && receiver == go;
            }
            walk.out->elements.push_back(std::move(e));
        }
    }
    for (const Transform* child : go->transform()->children()) Visit(child->gameObject(), state, walk);
}

}  // namespace

std::string StripRichText(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '<') {
            const size_t close = text.find('>', i);
            const std::string_view tag =
                close == std::string_view::npos ? std::string_view{} : text.substr(i, close - i + 1);
            // Only the tags the text module understands are markup; a lone '<' is text.
            const bool markup = tag.starts_with("<color") || tag.starts_with("</color") || tag.starts_with("<b>") ||
                                tag.starts_with("</b>") || tag.starts_with("<i>") || tag.starts_with("</i>") ||
                                tag.starts_with("<size") || tag.starts_with("</size");
            if (markup) {
                i = close;
                continue;
            }
        }
        out += text[i];
    }
    return out;
}

UiSnapshot TakeUiSnapshot(std::string screen) {
    UiSnapshot snapshot;
    snapshot.screen = std::move(screen);
    const std::vector<Canvas*>& top = Canvas::RootsTopFirst();
    // Bottom first, so the list reads in draw order.
    for (auto it = top.rbegin(); it != top.rend(); ++it) {
        Canvas* canvas = *it;
        if (!canvas->isActiveAndEnabled()) continue;
        canvas->UpdateRootRect();
        Walk walk{&snapshot, canvas->scaleFactor()};
        if (walk.scale <= 0.0f) walk.scale = 1.0f;
        Visit(canvas->gameObject(), NodeState{}, walk);
    }
    return snapshot;
}

const UiElement* UiSnapshot::FindPath(std::string_view path) const {
    const UiElement* found = nullptr;
    for (const UiElement& e : elements)
        if (e.path == path) found = &e;
    return found;
}

const UiElement* UiSnapshot::FindText(std::string_view text) const {
    for (auto it = elements.rbegin(); it != elements.rend(); ++it)
        if (it->interactable && it->text == text) return &*it;
    return nullptr;
}

std::string UiSnapshot::ToJson() const {
    nlohmann::ordered_json root;
    root["screen"] = screen;
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (const UiElement& e : elements) {
        nlohmann::ordered_json item;
        item["path"] = e.path;
        item["text"] = e.text;
        item["rect"] = {std::lround(e.rect.x), std::lround(e.rect.y), std::lround(e.rect.width),
                        std::lround(e.rect.height)};
        item["interactable"] = e.interactable;
        list.push_back(std::move(item));
    }
    root["elements"] = std::move(list);
    return root.dump(2);
}

}  // namespace engine
