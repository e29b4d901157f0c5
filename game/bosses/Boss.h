// Boss: an enemy built from many separately destroyable parts mounted on an animated
// skeleton. It is beaten by destroying its parts, not by emptying one bar: it dies when
// every part that has hit points is dead. While it lives its parts (entries 1 onward of
// MainParts) ride the bones of the skeleton slots named in GunsSlotName, and every hit
// on a part may drop a pickup. Each boss kind stages its own fight on top of this: which
// parts are hidden at the start, when fire is allowed, which part deaths reveal which
// further parts. A death is a 20-blast sequence; only at its end does the boss leave
// play, which may end the stage.
//
// What must stay true:
// - Gun slots are resolved once, at start; each frame only reads bone positions. A name
//   without a slot leaves its part where the template placed it.
// - A destroyed part's wreck keeps riding its slot, so it follows the animation.
// - Decoration parts (MaxHearth 0) never keep a boss alive.
// - The death sequence runs once: the death check and the pooled damage both stop at
//   IsDead, and a second Destruction while it runs is ignored. During it the boss neither
//   moves nor fires, and its own staging routines are stopped.
// - The stage victory can only come from the end of the sequence (the boss stays in the
//   match's enemy list until then).
#pragma once

#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/math/Vector.h"
#include "engine/routine/Routine.h"
#include "game/combat/enemies/Enemy.h"

namespace engine {
class GameObject;
class SkeletonAnimation;
class Slot;
class Transform;
}  // namespace engine

namespace game {

class MainPart;

class Boss : public Enemy {
public:
    /// Blasts of the death sequence.
    static constexpr int DEATH_BLASTS = 20;
    /// Seconds: before the blasts, each red flash, the white gap (uniform), after the blasts.
    static constexpr float DEATH_FIRST_WAIT = 0.3f;
    static constexpr float DEATH_FLASH = 0.1f;
    static constexpr float DEATH_GAP_MIN = 0.05f;
    static constexpr float DEATH_GAP_MAX = 0.15f;
    static constexpr float DEATH_LAST_WAIT = 0.15f;
    /// Seconds a revealed part takes to grow to full size.
    static constexpr float APPEAR_TIME = 0.3f;

    /// Names of skeleton slots; entry k carries part k + 1.
    std::vector<std::string> GunsSlotName;
    /// The slots found for those names (null where no slot has the name); built at start.
    std::vector<engine::Slot*> GunsSlot;
    /// One blast of the death sequence (an effect template).
    engine::Ref<engine::GameObject> ExploEffect;
    /// The boss's animated body.
    engine::Ref<engine::SkeletonAnimation> SkeletonBody;
    /// Width and height of the area the death blasts are scattered over.
    engine::Vector2 Size{5, 4};

    /// The enemy start, then the gun slots resolved; kinds add their entrance after it.
    void Start() override;
    /// Parts, and the wrecks of destroyed ones, ride their slots' bones.
    void LateUpdate() override;

    /// Dies by damage once no part with hit points is left alive.
    void CheckDie() override;
    /// The pooled damage, then one drop roll at the damaged-drop rate.
    void TakeDamage2(float damage) override;
    /// Starts the death sequence (once).
    void Destruction() override;
    /// The enemy coins.
    void DropCoin() override;
    bool IsBoss() const override { return true; }

    /// Reveals part `id`: shows it, grows it to full size and restarts its weapon.
    void AppearMainPart(int id);
    /// Grows `mp` to scale (1, 1, 1) over APPEAR_TIME.
    void ScaleMainPart(engine::Transform* mp);

    /// Part `index` of MainParts while it exists and lives, else null.
    game::MainPart* Part(int index) const;
    /// True when part `index` is gone or dead (an index out of range counts as dead).
    bool IsPartDead(int index) const;
    /// True while the death sequence runs (or has run).
    bool IsDying() const { return _dying; }

protected:
    /// Makes part `index` inactive at scale 0 (a later phase's part).
    void HidePart(int index);
    /// Switches part `index`'s own collider.
    void SetPartCollider(int index, bool on);
    /// Restarts part `index`'s weapon (first volley DelayShooting later, an ordinary one).
    void ResetPartGun(int index);
    /// Hides parts `from` to the last.
    void HidePartsFrom(int from);
    /// Tint of the body's skeleton.
    void SetTint(float r, float g, float b);

private:
    void ResolveGunSlots();
    /// Moves `object` onto the bone of `slot`, keeping its z; false when it cannot.
    bool PlaceOnSlot(engine::GameObject* object, const engine::Slot& slot) const;
    engine::Routine _Destruction();

    /// Each part's wreck, recorded at start: the part's own reference dies with it.
    std::vector<engine::Ref<engine::GameObject>> _deadBodies;
    bool _dying = false;
};

}  // namespace game
