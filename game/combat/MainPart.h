// MainPart: the concrete damageable part; every weapon part of the player, the
// enemies and the bosses is one. It carries the part's weapon (found among its
// children at setup), an optional shield bubble, and computes the weapon statistics
// from its PartInfo, its level, ranks and cards.
//
// What must stay true: the statistics depend on the owner only through its kind (the
// player's ship gets the card and rank bonuses and counts projectiles by its power
// level), its super mode and its power level; a part without owner is an enemy's. The
// shield bubble, while it lasts and the part is on screen, takes whole hits.
#pragma once

#include "game/combat/CharacterPart.h"

namespace engine {
class SkeletonAnimation;
}

namespace game {

class CharacterShooting;

class MainPart : public CharacterPart {
public:
    /// Damage factor of a player's main or sub ship evolved to rank S or beyond.
    static constexpr float OWN_RANK_DAMAGE_FACTOR = 2.0f;
    /// Further factor when the other ship of the pair (main or sub) is rank SS.
    static constexpr float PARTNER_SS_DAMAGE_FACTOR = 1.3f;
    /// Further factor when the flown power core is rank SS.
    static constexpr float CORE_SS_DAMAGE_FACTOR = 1.2f;
    /// The main ship's volley interval is divided by this in super mode.
    static constexpr float SUPER_MODE_RATE_DIVISOR = 2.0f;

    /// The first weapon component among the part's children, found at setup.
    engine::Ref<game::CharacterShooting> CharacterShooting;
    /// A shield bubble that absorbs hits while it lasts.
    engine::Ref<engine::GameObject> ShieldPart;
    float ShieldAmount = 300;
    float _shieldAmount = 0;
    engine::Ref<engine::SkeletonAnimation> SkeletonBody;

    void Setup(game::Character* character) override;
    void OnHit(float damage, bool isImpact) override;
    using CharacterPart::OnHit;

    float GetDamage() const;
    int GetBulletAmount() const;
    /// Seconds between volleys.
    float GetFireRate() const;
    float GetButlletSpeed() const;

private:
    /// The owner is the player's ship.
    bool IsPlayerPart() const;
    bool OwnerIsAura() const;
};

/// The main ship's guns: their volley interval halves in super mode.
class WeaponMainPlayer : public MainPart {};

}  // namespace game
