// IngameObject: the base of everything in a match that can be hit — combatants,
// their parts, hazards. It knows its own collider, its hit points, whether it is
// dead, the match controller, and which side it is on; and it owns the drop table
// that destroyed or damaged enemies roll (OnDropItem).
//
// Virtual operations keep the slot order of the design: the creation hook (Awake),
// Init, Reset, the three OnHit overloads, GetCurrentHpPercentage, OnDropItem.
//
// What must stay true: IsInsideCamera is false for an inactive object and whenever the
// play rectangle (the ship steering's RealBorders) cannot be reached; the drop table
// makes at most one pickup per roll and adds it to the match's ListItem.
#pragma once

#include "engine/core/GameObject.h"
#include "engine/math/Vector.h"
#include "game/app/BaseController.h"
#include "game/app/GameTypes.h"

namespace engine {
class Collider2D;
}

namespace game {

class PlayController;

class IngameObject : public BaseController {
public:
    /// The object's own collider, looked up when the object is created.
    engine::Ref<engine::Collider2D> OwnCollider;
    float CurrentHearth = 0;
    /// 0 when the object has no pool.
    float MaxHearth = 0;
    bool IsDead = false;
    /// The match controller, found when the object is created.
    engine::Ref<game::PlayController> PlayController;
    /// Authored side or kind; read and written through IngameType() / SetIngameType().
    game::IngameType m_IngameType = game::IngameType::ENEMY;

    game::IngameType IngameType() const { return m_IngameType; }
    void SetIngameType(game::IngameType t) { m_IngameType = t; }

    /// The creation hook: finds the match controller and the own collider.
    void Awake() override;
    virtual void Init() {}
    /// Clears IsDead.
    virtual void Reset();
    virtual void OnHit(float damage, engine::Vector3 hitPos);
    virtual void OnHit(float damage, bool isImpact);
    /// `effect` is a hit-effect template spawned where the hit lands (may be null).
    virtual void OnHit(float damage, const engine::GameObject* effect);
    virtual float GetCurrentHpPercentage() { return 100.0f; }
    /// Rolls the drop table and makes at most one pickup at the object's position.
    virtual void OnDropItem();

    /// Active and inside the play rectangle (the player's steering borders).
    bool IsInsideCamera() const;
    /// Distance in the screen plane from the object to `position`.
    float Distance(engine::Vector3 position) const;

protected:
    /// The match controller: the one found at creation, else the current one (null without a match).
    game::PlayController* MatchController() const;
    /// True while the match state is PLAYING (false without a match).
    bool IsMatchPlaying() const;
};

}  // namespace game
