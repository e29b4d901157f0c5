#include "engine/ui/Graphic.h"

#include "engine/core/ComponentType.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace engine {

QV_COMPONENT(Graphic, Behaviour) { f.Add("color", &Graphic::color).Add("raycastTarget", &Graphic::raycastTarget); }

RectTransform* RequireRectTransform(GameObject* go) {
    if (auto* rt = dynamic_cast<RectTransform*>(go->transform())) return rt;
    // Reached when the object's transform is not a RectTransform.
    return go->AddComponent<RectTransform>();
}

RectTransform* Graphic::rectTransform() const { return dynamic_cast<RectTransform*>(transform()); }

Rect Graphic::screenRect() const {
    const RectTransform* rt = rectTransform();
    return rt ? rt->screenRect() : Rect{};
}

bool Graphic::Raycast(Vector2 screen) const {
    const RectTransform* rt = rectTransform();
    return rt && rt->ContainsScreenPoint(screen);
}

void Graphic::Awake() { RequireRectTransform(gameObject()); }

}  // namespace engine
