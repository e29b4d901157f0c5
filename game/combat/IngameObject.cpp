// Bodies to be completed by the match core (combatant model); compile-only for now.
#include "game/combat/IngameObject.h"

#include "engine/core/ComponentType.h"
#include "engine/physics/Collider2D.h"

namespace game {

QV_COMPONENT(IngameObject, BaseController) { f.Add("m_IngameType", &IngameObject::m_IngameType); }

void IngameObject::Awake() { OwnCollider = GetComponent<engine::Collider2D>(); }
void IngameObject::Reset() { IsDead = false; }
void IngameObject::OnHit(float, engine::Vector3) {}
void IngameObject::OnHit(float, bool) {}
void IngameObject::OnHit(float, const engine::GameObject*) {}
void IngameObject::OnDropItem() {}
bool IngameObject::IsInsideCamera() const { return false; }
float IngameObject::Distance(engine::Vector3 position) const {
    engine::Vector3 p = transform()->position();
    return engine::Vector2::Distance({p.x, p.y}, {position.x, position.y});
}

}  // namespace game
