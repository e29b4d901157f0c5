#include "game/match/hazards/ClearEnemy.h"

#include "engine/core/ComponentType.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/TransformTweens.h"
#include "game/app/GameTags.h"
#include "game/combat/enemies/Enemy.h"
#include "game/combat/projectiles/Bullet.h"
#include "game/match/MatchQueries.h"
#include "game/match/hazards/Meteorite.h"
#include "game/match/pickups/SpriteFade.h"

namespace game {

QV_COMPONENT(ClearEnemy, BaseController) { f.Add("SpriteView", &ClearEnemy::SpriteView); }

void ClearEnemy::Start() {
    BaseController::Start();
    StartCoroutine(Sweep());
}

engine::Routine ClearEnemy::Sweep() {
    engine::DOScale(transform(), GROW_SCALE, GROW_TIME);
    co_await engine::WaitForSeconds(GROW_TIME);
    DOFade(SpriteView.get(), 0.0f, FADE_TIME);
    co_await engine::WaitForSeconds(FADE_TIME);
    engine::Destroy(gameObject());
}

void ClearEnemy::OnTriggerEnter2D(engine::Collider2D* other) { Clear(other); }
void ClearEnemy::OnTriggerStay2D(engine::Collider2D* other) { Clear(other); }

void ClearEnemy::Clear(engine::Collider2D* other) {
    if (!other || gameObject()->IsDestroying()) return;
    engine::GameObject* go = other->gameObject();
    if (go->IsDestroying() || !go->activeInHierarchy()) return;
    if (go->CompareTag(GameTags::ENEMY)) {
        auto* enemy = go->GetComponentInParent<Enemy>();
        if (enemy && !enemy->IsDead && enemy->Kind() == CharacterType::ENEMY_SMALL)
            enemy->OnHit(enemy->CurrentHearth + 1.0f, false);
        return;
    }
    if (go->CompareTag(GameTags::PROJECTILE)) {
        auto* shot = go->GetComponent<Bullet>();
        if (!shot || shot->IsDestroy || shot->Side() != IngameType::MAIN_FIGHTER) return;
        shot->EplosionEff(go->transform()->position());
        shot->RemoveWithoutSplit();
        return;
    }
    if (go->CompareTag(GameTags::METEORITE)) {
        auto* rock = go->GetComponent<Meteorite>();
        if (rock && rock->IsDead) return;
        MatchQueries::ClearMeteorite(go->GetComponent<IngameObject>());
    }
}

}  // namespace game
