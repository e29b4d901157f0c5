#include "game/combat/enemies/Enemy.h"

#include "engine/core/ComponentType.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/Collider2D.h"
#include "engine/tween/TransformTweens.h"
#include "game/app/AudioController.h"
#include "game/app/AudioVocabulary.h"
#include "game/app/GameController.h"
#include "game/app/GameTags.h"
#include "game/app/TemplateController.h"
#include "game/app/VornPool.h"
#include "game/combat/MainPart.h"
#include "game/combat/player/MainFighter.h"
#include "game/combat/player/Player.h"
#include "game/match/CameraController.h"
#include "game/match/HPBar.h"
#include "game/match/MatchQueries.h"
#include "game/match/PlayController.h"
#include "game/match/paths/FollowThePath.h"
#include "game/record/Preference.h"
#include "game/rules/DataManager.h"
#include "game/rules/MatchData.h"

namespace game {

QV_COMPONENT(Enemy, Character) {
    f.Add("Shield", &Enemy::Shield)
        .Add("IsRotateBegin", &Enemy::IsRotateBegin)
        .Add("ShieldAmount", &Enemy::ShieldAmount);
}

namespace {

game::PlayController* Match(const engine::Ref<game::PlayController>& own) {
    if (game::PlayController* play = own.get()) return play;
    return MatchQueries::Play();
}

}  // namespace

void Enemy::Start() {
    Character::Start();
    Reset();
    // The enemy starts turned by ROTATE_BEGIN_ANGLE and the tween brings it back to zero rotation.
    if (IsRotateBegin) {
        transform()->SetLocalEulerAngles({0, 0, ROTATE_BEGIN_ANGLE});
        engine::DOLocalRotate(transform(), {0, 0, 0}, ROTATE_BEGIN_TIME);
    }
}

void Enemy::Reset() {
    // Derived from the authored ShieldAmount and not from the remaining points, so repeated resets
    // do not add up.
    _shieldAmount = ShieldAmount + static_cast<float>(CharacterLevel) * SHIELD_PER_LEVEL;
    if (engine::GameObject* bubble = Shield.get()) bubble->SetActive(_shieldAmount > 0);
    // Part levels are written before the base reset, so anything it derives from them uses the
    // current level.
    for (const engine::Ref<MainPart>& entry : MainParts)
        if (MainPart* part = entry.get()) part->PartLevel = CharacterLevel;
    Character::Reset();
}

// The Reset makes this more than a setter: calling it on a damaged enemy also refills its shield.
void Enemy::SetLevel(int level) {
    Character::SetLevel(level);
    Reset();
}

void Enemy::OnHit(float damage, bool isImpact) {
    // Without this, a negative value would add points to the shield.
    if (damage <= 0) return;
    // A shield with 50 points hit for 200 breaks, and the hit points lose nothing. Off screen the
    // bubble is passed over and Character::OnHit decides.
    if (engine::GameObject* bubble = Shield.get(); bubble && _shieldAmount > 0 && IsInsideCamera()) {
        // The bubble takes the whole hit; what it could not hold is lost.
        _shieldAmount -= damage;
        if (_shieldAmount <= 0) bubble->SetActive(false);
        return;
    }
    Character::OnHit(damage, isImpact);
    if (CharacterInfo.CharacterType == CharacterType::ENEMY_PLANE_MEDIUM) {
        if (game::HPBar* bar = HpBar.get()) {
            // The plane banks along its path; its bar stays level above it.
            bar->transform()->SetPositionAndRotation(transform()->position() + engine::Vector3{0, HP_BAR_OFFSET, 0},
                                                     engine::Quaternion::identity);
        }
    }
}

// The effect appears even when the shield absorbs the hit. Forwarding to the other overload keeps
// the shield and damage rules in one place.
void Enemy::OnHit(float damage, const engine::GameObject* effect) {
    if (effect) VornPool::Spawn(effect, transform()->position(), engine::Quaternion::identity, transform()->parent());
    OnHit(damage, false);
}

void Enemy::DieByHit() {
    // The totals are counted here and not in Destruction, so Destruction on its own, as at the end
    // of a path, adds no score. Score grows by the maximum hit points with the fraction dropped:
    // 250.7 gives 250.
    Character::DieByHit();
    game::MatchData& match = PlayController::MatchData();
    match.EnemyDestroy += 1;
    match.Score += static_cast<int32_t>(MaxHearth);
    if (IsBoss()) match.BossDestroy += 1;
}

void Enemy::Destruction() {
    if (_destroyed) return;
    _destroyed = true;
    game::PlayController* play = Match(PlayController);
    if (IsInsideCamera()) {
        if (CharacterInfo.IsShakeCamDead) {
            if (game::CameraController* camera = play ? play->CameraController.get() : nullptr)
                camera->Shake(IsBoss() ? SHAKE_BOSS : SHAKE_NORMAL);
        }
        if (!IsBoss()) {
            const CharacterType kind = CharacterInfo.CharacterType;
            const bool medium = kind == CharacterType::ENEMY_MEDIUM || kind == CharacterType::ENEMY_PLANE_MEDIUM;
            AudioController::PlaySound(medium ? AUDIO::EFFECT_EXPLO2 : AUDIO::EFFECT_EXPLO);
        }
        DropCoin();
        if (CharacterInfo.GetDeadDropRate() > static_cast<float>(engine::Random::Range(0, 100))) OnDropItem();
    }
    if (play) play->RemoveEnemy(this);
    Character::Destruction();
    if (play) play->CheckVictory();
}

void Enemy::DropCoin() {
    const int gold = CharacterInfo.GoldEarn;
    if (gold <= 0) return;
    if (game::TemplateController* templates = GameController::TemplateController.get())
        templates->CreateCoins(static_cast<float>(gold), transform()->position(), gold, Match(PlayController));
}

void Enemy::SetStun(float time) {
    if (IsDead || !IsInsideCamera()) return;
    game::FollowThePath* follower = PathFollower();
    // A tower keeps following its path while stunned and only stops shooting.
    if (follower && CharacterInfo.CharacterType != CharacterType::ENEMY_TOWER) follower->SetEnabled(false);
    engine::GameObject* effect = nullptr;
    if (game::TemplateController* templates = GameController::TemplateController.get()) {
        // Parented to the enemy itself, so the effect moves along with it.
        if (const engine::GameObject* stun = templates->StunEffect.get())
            effect = VornPool::Spawn(stun, transform()->position(), engine::Quaternion::identity, transform());
    }
    IsShoot = false;
    StartCoroutine(BecomeNormal(time, effect));
}

engine::Routine Enemy::BecomeNormal(float time, engine::Ref<engine::GameObject> eff) {
    co_await engine::WaitForSeconds(time);
    if (game::FollowThePath* follower = PathFollower()) follower->SetEnabled(true);
    IsShoot = true;
    // The effect is held by a Ref because it may be gone by the time the wait ends.
    if (engine::GameObject* effect = eff.get()) VornPool::Despawn(effect);
}

void Enemy::OnTriggerEnter2D(engine::Collider2D* other) {
    if (!other || IsDead || !other->CompareTag(GameTags::PLAYER)) return;
    if (DataManager::Instance().Record().IsFirstTimeOpen) return;
    if (game::MainFighter* ship = MatchQueries::PlayerShip()) ship->OnHit(static_cast<float>(ImpactDamage()), true);
}

// Looked up at each call because a follower can be added after creation, as DeadSummonEnemy does.
game::FollowThePath* Enemy::PathFollower() const { return GetComponent<game::FollowThePath>(); }

}  // namespace game
