// CharacterPart: a separately destroyable piece of a combatant (a turret, a wing, a
// boss arm, the player's main gun or a sub ship). It points to its owner; a hit on
// a part lowers the owner's pool by no more than the part still had.
//
// What must stay true: a part is hit while it or its owner is on screen (a part without
// owner whenever it lives); a dead part takes nothing; destruction happens once, leaves
// the wreck (DeadBody) under the part's former parent, and the owner's entry in place.
#pragma once

#include <vector>

#include "game/app/CallBack.h"
#include "game/combat/IngameObject.h"
#include "game/rules/PartInfo.h"

namespace engine {
class Transform;
}

namespace game {

class Character;
class HPBar;

class CharacterPart : public IngameObject {
public:
    /// Camera shake of a destroyed part whose PartInfo.IsShakeCamBullet is set.
    static constexpr float SHAKE_ON_DESTRUCTION = 0.05f;

    /// Effect template spawned where the part dies.
    engine::Ref<engine::GameObject> DestructionVFX;
    /// Wreck shown after the part dies (hidden while it lives), and the living body.
    engine::Ref<engine::GameObject> DeadBody;
    engine::Ref<engine::GameObject> AliveBody;
    engine::Ref<game::HPBar> HpBar;
    /// Invoked once when the part dies; bosses stage their next phase with it.
    CallBack DeadCallBack;
    /// Muzzle points: the part's weapon fires once per muzzle per volley.
    std::vector<engine::Ref<engine::Transform>> Guns;
    int32_t PartLevel = 0;
    int32_t PartRank = 0;
    game::PartInfo PartInfo;
    /// Keep the bar above the part every frame.
    bool IsPermanentHpBar = false;
    /// The owning combatant, set by Setup.
    engine::Ref<game::Character> Character;

    void Awake() override;
    void Reset() override;
    void OnHit(float damage, bool isImpact) override;
    using IngameObject::OnHit;
    float GetCurrentHpPercentage() override;
    void LateUpdate() override;

    /// Resets the part, then binds it to `character`.
    virtual void Setup(game::Character* character);
    virtual void Destruction();

    float GetMaxHP() const;
};

}  // namespace game
