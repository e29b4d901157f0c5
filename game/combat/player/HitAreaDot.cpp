#include "game/combat/player/HitAreaDot.h"

#include <algorithm>

#include "engine/assets/Resources.h"
#include "engine/core/ComponentType.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "game/app/ComfortSettings.h"

namespace game {

QV_COMPONENT(HitAreaDot, BaseController) {}

void HitAreaDot::Start() {
    BaseController::Start();
    // The ship's own collider: the first one on its object (the magnet sits on a child).
    const engine::Collider2D* hull = GetComponent<engine::Collider2D>();
    const engine::Sprite* sprite = engine::Resources::Load<engine::Sprite>("art/effects/hit_area");
    if (!hull || !sprite) return;
    const engine::Rect area = hull->bounds();
    const engine::Vector2 native = sprite->nativeSize();
    if (native.x <= 0.0f || native.y <= 0.0f) return;
    const engine::Vector3 scale = transform()->lossyScale();
    engine::GameObject* dot = engine::GameObject::Create("HitArea", transform());
    dot->transform()->SetPosition({area.x + area.width * 0.5f, area.y + area.height * 0.5f, 0.0f});
    dot->transform()->SetLocalScale(
        {area.width * engine::Sprite::PIXELS_PER_UNIT / native.x / std::max(1e-3f, std::abs(scale.x)),
         area.height * engine::Sprite::PIXELS_PER_UNIT / native.y / std::max(1e-3f, std::abs(scale.y)), 1.0f});
    engine::SpriteRenderer* r = dot->AddComponent<engine::SpriteRenderer>();
    r->sprite = sprite;
    r->color = {1.0f, 1.0f, 1.0f, 0.95f};
    r->sortingOrder = SORTING_ORDER;
    _dot = r;
    dot->SetActive(ComfortSettings::Current().ShowHitArea);
}

engine::SpriteRenderer* HitAreaDot::Dot() const { return _dot.get(); }

void HitAreaDot::LateUpdate() {
    engine::SpriteRenderer* dot = _dot.get();
    if (!dot) return;
    const bool show = ComfortSettings::Current().ShowHitArea;
    if (dot->gameObject()->activeSelf() != show) dot->gameObject()->SetActive(show);
}

}  // namespace game
