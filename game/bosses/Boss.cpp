#include "game/bosses/Boss.h"

#include "engine/core/ComponentType.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/Collider2D.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/tween/TransformTweens.h"
#include "game/app/AudioController.h"
#include "game/app/AudioVocabulary.h"
#include "game/app/ComfortSettings.h"
#include "game/app/GameController.h"
#include "game/app/VornPool.h"
#include "game/combat/DropTable.h"
#include "game/combat/MainPart.h"
#include "game/combat/weapons/CharacterShooting.h"
#include "game/match/paths/FollowThePath.h"

namespace game {

QV_COMPONENT(Boss, Enemy) {
    f.Add("GunsSlotName", &Boss::GunsSlotName)
        .Add("ExploEffect", &Boss::ExploEffect)
        .Add("SkeletonBody", &Boss::SkeletonBody)
        .Add("Size", &Boss::Size);
}

// -- Start and riding the skeleton -------------------------------------------------------

void Boss::Start() {
    Enemy::Start();
    ResolveGunSlots();
}

void Boss::ResolveGunSlots() {
    // Entry k belongs to MainParts[k + 1], so slot 0 goes with part 1 and part 0 rides no slot.
    // Entries start as null and stay so when a part, the skeleton or a slot name is not found;
    // LateUpdate copes with both lists having gaps.
    GunsSlot.assign(GunsSlotName.size(), nullptr);
    _deadBodies.assign(GunsSlotName.size(), nullptr);
    for (size_t k = 0; k < GunsSlotName.size(); ++k) {
        const size_t partIndex = k + 1;
        if (partIndex < MainParts.size())
            if (const MainPart* part = MainParts[partIndex].get()) _deadBodies[k] = part->DeadBody;
    }
    engine::SkeletonAnimation* body = SkeletonBody.get();
    engine::Skeleton* skeleton = body && body->valid() ? body->skeleton() : nullptr;
    if (!skeleton) return;
    for (size_t k = 0; k < GunsSlotName.size(); ++k) {
        for (engine::Slot& slot : skeleton->slots()) {
            if (slot.name() == GunsSlotName[k]) {
                GunsSlot[k] = &slot;
                break;
            }
        }
    }
}

bool Boss::PlaceOnSlot(engine::GameObject* object, const engine::SkeletonAnimation* body, const engine::Slot& slot) {
    if (!object || !body || object->IsDestroying()) return false;
    engine::Transform* t = object->transform();
    const engine::Vector3 bone = body->BoneWorldPosition(slot.bone());
    t->SetPosition({bone.x, bone.y, t->position().z});
    return true;
}

void Boss::LateUpdate() {
    Enemy::LateUpdate();
    engine::SkeletonAnimation* body = SkeletonBody.get();
    if (!body || !body->valid() || GunsSlot.empty()) return;
    // This frame's pose, whichever LateUpdate runs first.
    body->EnsurePosed();
    for (size_t k = 0; k < GunsSlot.size(); ++k) {
        const engine::Slot* slot = GunsSlot[k];
        if (!slot) continue;
        const size_t partIndex = k + 1;
        MainPart* part = partIndex < MainParts.size() ? MainParts[partIndex].get() : nullptr;
        if (part && !part->IsDead) {
            PlaceOnSlot(part->gameObject(), body, *slot);
        } else {
            // Left where it is when it cannot be placed this frame.
            PlaceOnSlot(_deadBodies[k].get(), body, *slot);
        }
    }
}

// -- Parts -----------------------------------------------------------------------------------

MainPart* Boss::Part(int index) const {
    if (index < 0 || static_cast<size_t>(index) >= MainParts.size()) return nullptr;
    MainPart* part = MainParts[static_cast<size_t>(index)].get();
    return part && !part->IsDead ? part : nullptr;
}

void Boss::HidePart(int index) {
    if (MainPart* part = Part(index)) {
        // The zero scale is the starting point for AppearMainPart, which tweens the part from
        // there up to 1.
        part->transform()->SetLocalScale({0, 0, 0});
        part->gameObject()->SetActive(false);
    }
}

void Boss::HidePartsFrom(int first) {
    for (int index = first; static_cast<size_t>(index) < MainParts.size(); ++index) HidePart(index);
}

void Boss::SetPartCollider(int index, bool on) {
    if (MainPart* part = Part(index))
        if (engine::Collider2D* collider = part->OwnCollider.get()) collider->SetEnabled(on);
}

void Boss::ResetPartGun(int index) {
    if (MainPart* part = Part(index))
        if (game::CharacterShooting* weapon = part->CharacterShooting.get()) weapon->ResetGun();
}

void Boss::WhenPartsDie(std::initializer_list<int> indices, bool first,
                        const std::function<engine::Routine(Boss&)>& start) {
    std::vector<int> watched;
    for (int index : indices)
        if (Part(index)) watched.push_back(index);
    const engine::Ref<Boss> self(this);
    for (int index : watched) {
        MainPart* part = Part(index);
        // Chained after what the part already calls: another phase may wait on it too.
        part->DeadCallBack = [previous = std::move(part->DeadCallBack), self, watched, first, index, start] {
            if (previous) previous();
            Boss* boss = self.get();
            if (!boss || boss->IsDead) return;
            // The last death: none of the others lives. The first: every other one still does.
            for (int other : watched)
                if (other != index && (boss->Part(other) != nullptr) != first) return;
            boss->StartCoroutine(start(*boss));
        };
    }
}

/// Seconds a revealed part takes to grow to full size.
const float Boss::APPEAR_TIME = 0.3f;

void Boss::AppearMainPart(int id) {
    MainPart* part = Part(id);
    if (!part) return;
    part->gameObject()->SetActive(true);
    ScaleMainPart(part->transform());
    ResetPartGun(id);
}

void Boss::ScaleMainPart(engine::Transform* mp) {
    if (mp) engine::DOScale(mp, engine::Vector3{1, 1, 1}, APPEAR_TIME);
}

engine::Vector3 Boss::BlastCentre() const { return transform()->position(); }

void Boss::SetTint(float r, float g, float b) {
    engine::SkeletonAnimation* body = SkeletonBody.get();
    if (engine::Skeleton* skeleton = body && body->valid() ? body->skeleton() : nullptr)
        skeleton->color = engine::Color(r, g, b, 1.0f);
}

// -- Damage and death --------------------------------------------------------------------------

void Boss::CheckDie() {
    if (IsDead) return;
    // One living part with MaxHearth above 0 keeps the boss alive. Parts at 0 or below are not
    // waited for, and an empty list leads straight to DieByHit.
    for (const engine::Ref<MainPart>& entry : MainParts) {
        const MainPart* part = entry.get();
        if (part && part->MaxHearth > 0 && !part->IsDead) return;
    }
    DieByHit();
}

void Boss::TakeDamage2(float damage) {
    // A boss already dying rewards no more hits, and a shielded one takes none.
    const bool counts = !IsDead && !IsImmortal;
    // counts is read before this call, so a hit that brings death can still drop an item.
    Enemy::TakeDamage2(damage);
    if (counts && DropTable::Roll(CharacterInfo.GetDamagedDropRate())) OnDropItem();
}

// Runs once: _dying turns away later calls. Stopping the coroutines has to come before
// _Destruction starts, or it would be stopped as well. An inactive or disabled boss skips the
// blasts and goes straight to Enemy::Destruction.
void Boss::Destruction() {
    if (_dying) return;
    _dying = true;
    IsDead = true;
    IsShoot = false;
    // The entrance and phase routines end here: nothing of the fight goes on under the blasts.
    StopAllCoroutines();
    if (isActiveAndEnabled()) {
        StartCoroutine(_Destruction());
    } else {
        Enemy::Destruction();
    }
}

/// Blasts of the death sequence.
const int Boss::DEATH_BLASTS = 20;
/// Seconds: before the blasts, each red flash, the white gap (uniform), after the blasts.
const float Boss::DEATH_FIRST_WAIT = 0.3f;
const float Boss::DEATH_FLASH = 0.1f;
/// How far green and blue drop in a red flash (at full flash strength).
const float Boss::DEATH_FLASH_DEPTH = 0.5f;
const float Boss::DEATH_GAP_MIN = 0.05f;
const float Boss::DEATH_GAP_MAX = 0.15f;
const float Boss::DEATH_LAST_WAIT = 0.15f;

engine::Routine Boss::_Destruction() {
    co_await engine::WaitForSeconds(DEATH_FIRST_WAIT);
    CharacterInfo.Speed = 0;
    if (FollowThePath* follower = PathFollower()) follower->SetEnabled(false);
    AudioController::PlaySound(AUDIO::EFFECT_EXPLO_BOSS);
    for (int blast = 0; blast < DEATH_BLASTS; ++blast) {
        if (const engine::GameObject* effect = ExploEffect.get()) {
            const engine::Vector3 at =
                BlastCentre() + engine::Vector3{engine::Random::Range(-Size.x / 2, Size.x / 2),
                                                engine::Random::Range(-Size.y / 2, Size.y / 2), 0.0f};
            // Under the level, so a blast outlives the boss it comes from.
            VornPool::Spawn(effect, at, engine::Quaternion::identity, transform()->parent());
        }
        // The red flash, as strong as the player's flash setting lets it be (its timing stays).
        const float flash = DEATH_FLASH_DEPTH * ComfortSettings::Current().FlashFactor();
        SetTint(1.0f, 1.0f - flash, 1.0f - flash);
        co_await engine::WaitForSeconds(DEATH_FLASH);
        SetTint(1.0f, 1.0f, 1.0f);
        co_await engine::WaitForSeconds(engine::Random::Range(DEATH_GAP_MIN, DEATH_GAP_MAX));
    }
    co_await engine::WaitForSeconds(DEATH_LAST_WAIT);
    Enemy::Destruction();
}

void Boss::DropCoin() { Enemy::DropCoin(); }

}  // namespace game
