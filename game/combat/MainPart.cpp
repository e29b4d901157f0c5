// Bodies to be completed by the match core (combatant model); compile-only for now.
#include "game/combat/MainPart.h"

#include "engine/core/ComponentType.h"
#include "engine/skeleton/SkeletonAnimation.h"

namespace game {

QV_COMPONENT(MainPart, CharacterPart) {
    f.Add("ShieldPart", &MainPart::ShieldPart).Add("ShieldAmount", &MainPart::ShieldAmount).Add("SkeletonBody", &MainPart::SkeletonBody);
}
QV_COMPONENT(WeaponMainPlayer, MainPart) {}

void MainPart::Setup(game::Character* character) { CharacterPart::Setup(character); }
void MainPart::OnHit(float damage, bool isImpact) { CharacterPart::OnHit(damage, isImpact); }
float MainPart::GetDamage() const { return 0; }
int MainPart::GetBulletAmount() const { return 0; }
float MainPart::GetFireRate() const { return 1; }
float MainPart::GetButlletSpeed() const { return 0; }

}  // namespace game
