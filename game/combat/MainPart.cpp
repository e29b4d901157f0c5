#include "game/combat/MainPart.h"

#include <algorithm>
#include <cmath>

#include "engine/core/ComponentType.h"
#include "engine/core/GameObject.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "game/combat/Character.h"
#include "game/combat/FlownParts.h"
#include "game/combat/weapons/CharacterShooting.h"
#include "game/rules/DataManager.h"

namespace game {

QV_COMPONENT(MainPart, CharacterPart) {
    f.Add("ShieldPart", &MainPart::ShieldPart)
        .Add("ShieldAmount", &MainPart::ShieldAmount)
        .Add("SkeletonBody", &MainPart::SkeletonBody);
}
QV_COMPONENT(WeaponMainPlayer, MainPart) {}

void MainPart::Setup(game::Character* character) {
    CharacterPart::Setup(character);
    // Whole fifths: the shield grows by a fifth of the part's hit-point step per level, rounded down.
    const int64_t shieldGrowth = (int64_t{PartLevel} * PartInfo.IncreaseHp) / 5;  // NOLINT(bugprone-integer-division)
    _shieldAmount = ShieldAmount + static_cast<float>(shieldGrowth);
    // A bubble broken before a reassembly comes back with its points: never an unseen shield.
    if (engine::GameObject* bubble = ShieldPart.get()) bubble->SetActive(_shieldAmount > 0);
    CharacterShooting = GetComponentInChildren<game::CharacterShooting>(true);
    if (game::CharacterShooting* weapon = CharacterShooting.get()) weapon->Setup(this, character);
}

void MainPart::OnHit(float damage, bool isImpact) {
    // A missing, broken or off-screen bubble lets the hit through to CharacterPart::OnHit.
    if (engine::GameObject* bubble = ShieldPart.get(); bubble && _shieldAmount > 0 && IsInsideCamera()) {
        // The bubble takes the whole hit, however large; what it could not hold is lost.
        _shieldAmount -= damage;
        if (_shieldAmount <= 0) bubble->SetActive(false);
        return;
    }
    CharacterPart::OnHit(damage, isImpact);
}

bool MainPart::IsPlayerPart() const {
    const game::Character* owner = Character.get();
    return owner && owner->CharacterInfo.CharacterType == CharacterType::SHIP;
}

bool MainPart::OwnerIsAura() const {
    const game::Character* owner = Character.get();
    return owner && owner->IsAura;
}

float MainPart::GetDamage() const {
    float d = static_cast<float>(PartInfo.Damage) + PartInfo.IncreaseDamage * static_cast<float>(PartLevel);
    if (!IsPlayerPart()) return d;
    const PartType type = PartInfo.PartType;
    if (type != PartType::MAIN && type != PartType::SUB) return d;
    DataManager& data = DataManager::Instance();
    const FlownParts flown = FlownParts::Current();
    const bool main = type == PartType::MAIN;
    d += d * data.GetTotalBuffCard(main ? CardType::MAIN_SHIP_DAMAGE : CardType::SUB_SHIP_DAMAGE) / 100.0f;
    const int ownRank = main ? flown.ShipRank() : flown.TinyShipRank();
    const int otherRank = main ? flown.TinyShipRank() : flown.ShipRank();
    if (ownRank > 0) d *= OWN_RANK_DAMAGE_FACTOR;
    if (otherRank >= 2) d *= PARTNER_SS_DAMAGE_FACTOR;
    if (flown.PowerCoreRank() >= 2) d *= CORE_SS_DAMAGE_FACTOR;
    return d;
}

int MainPart::GetBulletAmount() const {
    if (OwnerIsAura()) return PartInfo.MaxBulletAmount;
    const game::Character* owner = Character.get();
    // The owner can be dereferenced here because IsPlayerPart is true only when there is one.
    const int n = IsPlayerPart() ? owner->_currentBooster : PartLevel;
    const float amount =
        static_cast<float>(PartInfo.BulletAmount) + PartInfo.BulletIncreaseAmount * static_cast<float>(n);
    // The fraction is dropped after the cap: 1 + 0.5 * 3 = 2.5 gives 2 projectiles.
    return static_cast<int>(std::min(amount, static_cast<float>(PartInfo.MaxBulletAmount)));
}

float MainPart::GetFireRate() const {
    float rate = std::max(PartInfo.AttackSpeed - PartInfo.IncreaseAttackSpeed * static_cast<float>(PartLevel),
                          PartInfo.MaxAttackSpeed);
    if (OwnerIsAura() && dynamic_cast<const WeaponMainPlayer*>(this)) rate /= SUPER_MODE_RATE_DIVISOR;
    return rate;
}

float MainPart::GetButlletSpeed() const {
    return PartInfo.BulletSpeed + PartInfo.BulletIncreaseSpeed * static_cast<float>(PartLevel);
}

}  // namespace game
