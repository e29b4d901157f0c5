#include "game/combat/CharacterPart.h"

#include <algorithm>

#include "engine/core/ComponentType.h"
#include "engine/core/World.h"
#include "engine/physics/Collider2D.h"
#include "game/app/AudioController.h"
#include "game/app/AudioVocabulary.h"
#include "game/app/GameController.h"
#include "game/app/VornPool.h"
#include "game/combat/Character.h"
#include "game/combat/DropTable.h"
#include "game/combat/FlownParts.h"
#include "game/combat/enemies/Enemy.h"
#include "game/match/CameraController.h"
#include "game/match/HPBar.h"
#include "game/match/PlayController.h"

namespace game {

QV_COMPONENT(CharacterPart, IngameObject) {
    f.Add("DestructionVFX", &CharacterPart::DestructionVFX)
        .Add("DeadBody", &CharacterPart::DeadBody)
        .Add("AliveBody", &CharacterPart::AliveBody)
        .Add("HpBar", &CharacterPart::HpBar)
        .Add("Guns", &CharacterPart::Guns)
        .Add("PartLevel", &CharacterPart::PartLevel)
        .Add("PartRank", &CharacterPart::PartRank)
        .Add("PartInfo", &CharacterPart::PartInfo)
        .Add("IsPermanentHpBar", &CharacterPart::IsPermanentHpBar);
}

namespace {

void SetShown(const engine::Ref<engine::GameObject>& object, bool shown) {
    if (engine::GameObject* go = object.get()) go->SetActive(shown);
}

}  // namespace

void CharacterPart::Awake() { IngameObject::Awake(); }

void CharacterPart::Reset() {
    IngameObject::Reset();
    CurrentHearth = MaxHearth = GetMaxHP();
    SetShown(AliveBody, true);
    SetShown(DeadBody, false);
}

void CharacterPart::Setup(game::Character* character) {
    Reset();
    Character = character;
}

void CharacterPart::OnHit(float damage, bool) {
    game::Character* owner = Character.get();
    // The hit is dropped here only when part and owner are both off screen; a part without an
    // owner takes it anywhere.
    if (!IsInsideCamera() && owner && !owner->IsInsideCamera()) return;
    if (IsDead) return;
    // A negative hit would heal the part and its owner; nothing hits for less than 0.
    damage = std::max(damage, 0.0f);
    // Must come before the part's own subtraction: with 30 left and a hit of 50 the owner is
    // charged 30, not 50.
    if (owner) owner->TakeDamage2(std::min(CurrentHearth, damage));
    CurrentHearth -= damage;
    if (game::HPBar* bar = HpBar.get()) bar->SetPercent(GetCurrentHpPercentage());
    // A part whose hit points start at 0 is destroyed by its first accepted hit.
    if (CurrentHearth > 0) return;
    CurrentHearth = 0;
    Destruction();
    if (owner) owner->CheckDie();
}

float CharacterPart::GetCurrentHpPercentage() { return MaxHearth > 0 ? 100.0f * CurrentHearth / MaxHearth : 100.0f; }

void CharacterPart::LateUpdate() {
    if (!IsPermanentHpBar) return;
    if (game::HPBar* bar = HpBar.get()) {
        const engine::Vector3 p = transform()->position();
        bar->transform()->SetPositionAndRotation({p.x, p.y + 0.5f, p.z}, engine::Quaternion::identity);
    }
}

void CharacterPart::Destruction() {
    IsDead = true;
    game::Character* owner = Character.get();
    if (owner) owner->_lostPartsDamage += PartInfo.Damage;
    if (const engine::GameObject* vfx = DestructionVFX.get())
        VornPool::Spawn(vfx, transform()->position(), engine::Quaternion::identity);
    if (engine::GameObject* alive = AliveBody.get()) {
        alive->SetActive(false);
        AudioController::PlaySound(AUDIO::EFFECT_EXPLO);
    }
    if (dynamic_cast<const Enemy*>(owner) && DropTable::Roll(PartInfo.GetDeadDropRate())) OnDropItem();
    if (engine::Collider2D* collider = OwnCollider.get()) collider->SetEnabled(false);
    if (game::HPBar* bar = HpBar.get()) bar->gameObject()->SetActive(false);
    if (DeadCallBack) DeadCallBack();
    if (engine::GameObject* wreck = DeadBody.get()) {
        wreck->SetActive(true);
        wreck->transform()->SetParent(transform()->parent(), true);
    }
    if (PartInfo.IsShakeCamBullet) {
        const game::PlayController* play = MatchController();
        if (game::CameraController* cam = play ? play->CameraController.get() : nullptr)
            cam->Shake(SHAKE_ON_DESTRUCTION);
    }
    engine::Destroy(gameObject());
}

float CharacterPart::GetMaxHP() const {
    // In 64 bits: a level or a table value far out of range must not wrap the sum.
    int64_t hp = int64_t{PartInfo.Hp} + int64_t{PartLevel} * PartInfo.IncreaseHp;
    if (PartInfo.PartType == PartType::COREPOWER && FlownParts::Current().PowerCoreRank() > 0) hp *= 2;
    return static_cast<float>(hp);
}

}  // namespace game
