// Boss: an enemy built from many separately destroyable parts mounted on an animated
// skeleton. It is beaten by destroying its parts, not by emptying one bar: it dies when
// every part that has hit points is dead. While it lives its parts (entries 1 onward of
// MainParts) ride the bones of the skeleton slots named in GunsSlotName, and every hit
// on a part may drop a pickup. Each boss kind stages its own fight on top of this, as a
// script of routines: which parts are hidden at the start, when fire is allowed, which
// part deaths start which phase (OnPartDeath, OnPartsDeath, OnFirstPartDeath), which
// parts a phase reveals (AppearMainPart). A death is a 20-blast sequence; only at its
// end does the boss leave play, which may end the stage.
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
// - A phase hung on part deaths starts once, at the death that leaves none of its parts
//   alive (OnPartsDeath) or at the first death among them (OnFirstPartDeath), and only
//   while the boss lives; it runs as the boss's own routine, so it stops with the boss
//   (and with the death sequence).
#pragma once

#include <functional>
#include <initializer_list>
#include <string>
#include <type_traits>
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
    // The timings of the death sequence and of a reveal, defined beside the routines that
    // use them (Boss.cpp).
    static const int DEATH_BLASTS;
    static const float DEATH_FIRST_WAIT;
    static const float DEATH_FLASH;
    static const float DEATH_FLASH_DEPTH;
    static const float DEATH_GAP_MIN;
    static const float DEATH_GAP_MAX;
    static const float DEATH_LAST_WAIT;
    static const float APPEAR_TIME;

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
    /// True while the death sequence runs (or has run).
    bool IsDying() const { return _dying; }

protected:
    /// A phase of a boss kind's fight: one of its own routines, started on this boss.
    template <class Kind>
    using Phase = engine::Routine (Kind::*)();

    /// When part `index` dies, starts `phase` on this boss (it dies with the boss); nothing
    /// once the boss itself is dead. Several phases may wait on one part.
    template <class Kind>
    void OnPartDeath(int index, Phase<Kind> phase) {
        OnPartsDeath<Kind>({index}, phase);
    }
    /// When the last living part of `indices` dies, starts `phase` on this boss; nothing once
    /// the boss itself is dead. Parts already gone do not count; with none alive it never starts.
    template <class Kind>
    void OnPartsDeath(std::initializer_list<int> indices, Phase<Kind> phase) {
        static_assert(std::is_base_of_v<Boss, Kind>, "a phase is a routine of a boss kind");
        WhenPartsDie(indices, false, [phase](Boss& boss) { return (static_cast<Kind&>(boss).*phase)(); });
    }
    /// When the first of `indices` dies while all the others still live, starts `phase` on
    /// this boss; the deaths after it start nothing, however close together they come.
    template <class Kind>
    void OnFirstPartDeath(std::initializer_list<int> indices, Phase<Kind> phase) {
        static_assert(std::is_base_of_v<Boss, Kind>, "a phase is a routine of a boss kind");
        WhenPartsDie(indices, true, [phase](Boss& boss) { return (static_cast<Kind&>(boss).*phase)(); });
    }

    /// Makes part `index` inactive at scale 0 (a later phase's part).
    void HidePart(int index);
    /// Hides parts `first` to the last.
    void HidePartsFrom(int first);
    /// Switches part `index`'s own collider.
    void SetPartCollider(int index, bool on);
    /// Restarts part `index`'s weapon (first volley DelayShooting later, an ordinary one).
    void ResetPartGun(int index);
    /// Tint of the body's skeleton (a kind with a second skeleton tints both).
    virtual void SetTint(float r, float g, float b);
    /// Where the death blasts are scattered round: the boss's position.
    virtual engine::Vector3 BlastCentre() const;
    /// Moves `object` onto the bone of `slot` of `skeleton`, keeping its z; false when it cannot.
    static bool PlaceOnSlot(engine::GameObject* object, const engine::SkeletonAnimation* skeleton,
                            const engine::Slot& slot);

private:
    /// Hangs `start` on the death of every living part of `indices`; it runs at the last one,
    /// or with `first` at the first one.
    void WhenPartsDie(std::initializer_list<int> indices, bool first,
                      const std::function<engine::Routine(Boss&)>& start);
    void ResolveGunSlots();
    engine::Routine _Destruction();

    /// Each part's wreck, recorded at start: the part's own reference dies with it.
    std::vector<engine::Ref<engine::GameObject>> _deadBodies;
    bool _dying = false;
};

}  // namespace game
