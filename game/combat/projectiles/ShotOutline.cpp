#include "game/combat/projectiles/ShotOutline.h"

#include "engine/Engine.h"
#include "engine/core/ComponentType.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/SpriteRenderer.h"
#include "game/app/ComfortSettings.h"

namespace game {

QV_COMPONENT(ShotOutline, BaseController) { f.Add("Shot", &ShotOutline::Shot); }

void ShotOutline::Awake() {
    BaseController::Awake();
    if (!Shot) Shot = GetComponentInChildren<engine::SpriteRenderer>(true);
    const engine::SpriteRenderer* shot = Shot.get();
    if (!shot) return;
    // Made once, with the shot (a pooled shot keeps it), under the shot's own object.
    engine::GameObject* outline = engine::GameObject::Create("Outline", shot->transform());
    outline->transform()->SetLocalScale({SCALE, SCALE, 1.0f});
    engine::SpriteRenderer* r = outline->AddComponent<engine::SpriteRenderer>();
    r->color = COLOR;
    _silhouette = r;
    outline->SetActive(false);
    // Made all the same, so every later object of the match is numbered as in a drawn game.
    _drawn = !engine::Engine::CurrentIsSimulationOnly();
}

void ShotOutline::LateUpdate() {
    if (!_drawn) return;  // nobody will see it
    engine::SpriteRenderer* silhouette = _silhouette.get();
    const engine::SpriteRenderer* shot = Shot.get();
    if (!silhouette || !shot) return;
    const bool show = ComfortSettings::Current().StrongOutlines && shot->enabled() && shot->sprite;
    if (silhouette->gameObject()->activeSelf() != show) silhouette->gameObject()->SetActive(show);
    if (!show) return;
    silhouette->sprite = shot->sprite;
    silhouette->flipX = shot->flipX;
    silhouette->flipY = shot->flipY;
    silhouette->sortingLayerName = shot->sortingLayerName;
    silhouette->sortingOrder = shot->sortingOrder - 1;
}

}  // namespace game
