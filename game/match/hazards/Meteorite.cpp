#include "game/match/hazards/Meteorite.h"

#include "engine/core/ComponentType.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/Collider2D.h"
#include "game/app/AudioController.h"
#include "game/app/AudioVocabulary.h"
#include "game/app/GameController.h"
#include "game/app/GameTags.h"
#include "game/app/TemplateController.h"
#include "game/app/VornPool.h"
#include "game/combat/player/BulletproofShield.h"
#include "game/combat/player/MainFighter.h"
#include "game/match/MatchQueries.h"

namespace game {

QV_COMPONENT(Meteorite, IngameObject) {
    f.Add("MeteoriteInfo", &Meteorite::MeteoriteInfo)
        .Add("DestructionVFX", &Meteorite::DestructionVFX)
        .Add("TimeAlive", &Meteorite::TimeAlive)
        .Add("Body", &Meteorite::Body)
        .Add("BulletSpeed", &Meteorite::BulletSpeed);
}

void Meteorite::SetLevel(int level) {
    BulletSpeed = MeteoriteInfo.Speed + engine::Random::Range(0.0f, EXTRA_SPEED_MAX);
    _level = level;
    IsDead = false;
    _timeLife = 0.0f;
    MeteoriteInfo.MaxHp = MeteoriteInfo.Hp + static_cast<float>(level) * static_cast<float>(MeteoriteInfo.IncreaseHp);
    CurrentHearth = MaxHearth = MeteoriteInfo.MaxHp;
}

void Meteorite::Update() {
    const float dt = engine::Time::deltaTime;
    BulletSpeed += MeteoriteInfo.Acceleration * dt;
    _timeLife += dt;
    if (_timeLife > TimeAlive) {
        Destruction();
        return;
    }
    // Along its own downward axis: straight down, or along a slanted row's tilt.
    transform()->SetPosition(transform()->position() - transform()->up() * (BulletSpeed * dt));
}

void Meteorite::OnHit(float damage, bool /*isImpact*/) {
    if (damage <= 0 || IsDead || !IsInsideCamera() || !IsMatchPlaying()) return;
    CurrentHearth -= damage;
    if (CurrentHearth > 0) return;
    CurrentHearth = 0;
    EplosionEff();
    const engine::Vector3 at = transform()->position();
    Destruction();
    if (game::TemplateController* templates = GameController::TemplateController.get())
        templates->CreateCoins(COIN_VALUE * COIN_PIECES, {at.x, at.y}, COIN_PIECES, MatchController());
    if (engine::Random::Range(0, 100) < DROP_CHANCE) OnDropItem();
}

void Meteorite::OnHit(float damage, const engine::GameObject* effect) {
    // The effect goes where the meteorite was hit, even when the hit destroys it.
    const engine::Vector3 at = transform()->position();
    const bool counts = damage > 0 && !IsDead && IsInsideCamera() && IsMatchPlaying();
    OnHit(damage, false);
    if (counts && effect) VornPool::Spawn(effect, at, engine::Quaternion::identity, transform()->parent());
}

void Meteorite::EplosionEff() {
    if (const engine::GameObject* vfx = DestructionVFX.get())
        VornPool::Spawn(vfx, transform()->position(), engine::Quaternion::identity, transform()->parent());
    AudioController::PlaySound(engine::Random::Range(0, 2) == 0 ? AUDIO::EFFECT_EXPLO2 : AUDIO::EFFECT_EXPLO);
}

void Meteorite::Destruction() {
    IsDead = true;
    VornPool::Despawn(gameObject());
}

float Meteorite::ContactDamage() const {
    return static_cast<float>(MeteoriteInfo.Damage) + MeteoriteInfo.IncreaseDamage * static_cast<float>(_level);
}

void Meteorite::OnTriggerEnter2D(engine::Collider2D* other) {
    if (IsDead || !other) return;
    engine::GameObject* go = other->gameObject();
    if (go->CompareTag(GameTags::PLAYER)) {
        game::MainFighter* ship = MatchQueries::PlayerShip();
        if (!ship) return;
        ship->OnHit(ContactDamage(), false);
    } else if (go->CompareTag(GameTags::BULLETPROOF_SHIELD)) {
        auto* bubble = go->GetComponent<BulletproofShield>();
        if (!bubble) return;
        bubble->OnHit(ContactDamage(), false);
    } else {
        return;
    }
    EplosionEff();
    Destruction();
}

}  // namespace game
