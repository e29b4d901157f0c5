#include "game/combat/weapons/CharacterShooting.h"

#include <cmath>

#include "engine/core/ComponentType.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "game/app/VornPool.h"
#include "game/combat/Character.h"
#include "game/combat/MainPart.h"
#include "game/combat/projectiles/Bullet.h"
#include "game/combat/weapons/SecondShooting.h"
#include "game/match/MatchQueries.h"

namespace game {

QV_COMPONENT(CharacterShooting, BaseController) {
    f.Add("BulletSprite", &CharacterShooting::BulletSprite)
        .Add("BulletTemplate", &CharacterShooting::BulletTemplate)
        .Add("IsAutoTracking", &CharacterShooting::IsAutoTracking)
        .Add("DelayShooting", &CharacterShooting::DelayShooting)
        .Add("AboveEnemy", &CharacterShooting::AboveEnemy)
        .Add("EffectBeforeShoot", &CharacterShooting::EffectBeforeShoot)
        .Add("SecondShooting", &CharacterShooting::SecondShooting);
}

namespace {
// Compares first, so it can be called every frame and still touches the object only on a change.
void SetShown(const engine::Ref<engine::GameObject>& object, bool shown) {
    if (engine::GameObject* go = object.get(); go && go->activeSelf() != shown) go->SetActive(shown);
}
}  // namespace

// An owner that is no longer alive counts as none, so callers only have to test for null.
Character* CharacterShooting::Owner() const { return CharacterParent.IsAlive() ? CharacterParent.get() : nullptr; }

bool CharacterShooting::OwnerShoots() const {
    const Character* owner = Owner();
    return owner && owner->IsShoot;
}

bool CharacterShooting::IsPlayerOwner() const {
    const Character* owner = Owner();
    return owner && owner->CharacterInfo.CharacterType == CharacterType::SHIP;
}

bool CharacterShooting::IsSubShip(int id) const {
    const MainPart* part = WeaponParent.get();
    return part && part->PartInfo.PartType == PartType::SUB && part->PartInfo.Id == id;
}

void CharacterShooting::Play(std::string_view path) { MatchQueries::PlaySound(path); }

void CharacterShooting::Setup(MainPart* weaponParent, Character* characterParent) {
    WeaponParent = weaponParent;
    CharacterParent = characterParent;
    _secondShooting = false;
    _nextFire = engine::Time::levelTime + GetFireRate() * 0.5f + DelayShooting;
    SetShown(EffectBeforeShoot, false);
}

void CharacterShooting::ResetGun() {
    _nextFire = engine::Time::levelTime + DelayShooting;
    _secondShooting = false;
}

void CharacterShooting::Update() {
    if (!OwnerShoots()) return;
    const float now = engine::Time::levelTime;
    game::SecondShooting* second = SecondShooting.get();
    if (now >= _nextFire - WARNING_TIME) {
        SetShown(EffectBeforeShoot, true);
        OnPrepare();
        if (second && _secondShooting) second->OnPrepare(true);
    }
    if (now < _nextFire) return;
    OnStartShoot();
    if (second && _secondShooting) {
        second->OnShoot();
    } else if (const MainPart* part = WeaponParent.get()) {
        const auto& guns = part->Guns;
        for (size_t i = 0; i < guns.size(); ++i) {
            if (engine::Transform* gun = guns[i].get()) MakeAShot(gun, static_cast<int>(i));
        }
    }
    if (second) _secondShooting = !_secondShooting;
    _nextFire = now + GetFireRate();
}

void CharacterShooting::OnStartShoot() {
    if (ShootCallBack) ShootCallBack();
    SetShown(EffectBeforeShoot, false);
}

void CharacterShooting::MakeAShot(engine::Transform*, int) {}

// Returns null when nothing was launched: no owner, no template, nothing from the pool, or a
// template without a Bullet. The shot goes under the owner's parent, beside the owner, so it does
// not follow the owner's movement.
Bullet* CharacterShooting::CreateBullet(const engine::GameObject* bulletTemplate, engine::Vector3 pos,
                                        engine::Vector3 rot) {
    Character* owner = Owner();
    if (!owner || !bulletTemplate) return nullptr;
    // Placed before it activates, so a trail starts where the shot does.
    engine::GameObject* go =
        VornPool::Spawn(bulletTemplate, pos, engine::Quaternion::Euler(rot), owner->transform()->parent());
    if (!go) return nullptr;
    auto* bullet = go->GetComponent<Bullet>();
    engine::SpriteRenderer* view = bullet ? bullet->SpriteView.get() : go->GetComponent<engine::SpriteRenderer>();
    if (view) {
        if (BulletSprite) view->sprite = BulletSprite;
        // Written at every launch, because a pooled object may last have served a weapon with the
        // other setting.
        view->sortingOrder = AboveEnemy ? SORTING_ABOVE_ENEMY : SORTING_BELOW_ENEMY;
    }
    if (!bullet) {
        engine::Log::Error("CharacterShooting: the projectile template '" + bulletTemplate->name +
                           "' has no Bullet; nothing launched");
        // The object is already spawned at this point, so it has to go back to the pool before the
        // early return.
        VornPool::Despawn(go);
        return nullptr;
    }
    // Homing shots clear their target in SetInfo, so a caller sets the target on the returned
    // bullet, not before.
    bullet->SetInfo(WeaponParent.get());
    return bullet;
}

int CharacterShooting::GetBulletAmount() const {
    const MainPart* part = WeaponParent.get();
    return part ? part->GetBulletAmount() : 0;
}

float CharacterShooting::GetFireRate() const {
    const MainPart* part = WeaponParent.get();
    // Without a weapon part the interval is 1 s; a zero would make a shot due every frame.
    return part ? part->GetFireRate() : 1.0f;
}

void CharacterShooting::FindNearEnemy(engine::Vector3 position, float distance, std::vector<Character*>& out) {
    out.clear();
    const std::vector<engine::Ref<Character>>* enemies = MatchQueries::Enemies();
    if (!enemies) return;
    for (const engine::Ref<Character>& ref : *enemies) {
        Character* enemy = ref.get();
        if (!enemy || enemy->IsDestroying()) continue;
        if (enemy->CharacterInfo.CharacterType == CharacterType::ENEMY_BOSS) continue;
        if (enemy->Distance(position) <= distance) out.push_back(enemy);
    }
}

// Builds a new vector on each call; frequent callers can reuse their own through the other form.
std::vector<Character*> CharacterShooting::FindNearEnemy(engine::Vector3 position, float distance) {
    std::vector<Character*> out;
    FindNearEnemy(position, distance, out);
    return out;
}

IngameObject* CharacterShooting::FindWeakEnemy(bool isRandom) const { return MatchQueries::FindWeakEnemy(isRandom); }

// Angle in degrees around z that points an up axis from `from` to `to`: 0 is up, positive turns
// left. An offset of (1, 1) gives 45 - 90 = -45, and (-1, 1) gives -45 + 90 = 45.
float CharacterShooting::AimAngle(engine::Vector3 from, engine::Vector3 to) {
    const float dx = to.x - from.x, dy = to.y - from.y;
    // Handled apart to avoid dividing by zero; two equal points also end here and give 0.
    if (dx == 0.0f) return dy >= 0.0f ? 0.0f : -180.0f;  // the limits of atan(dy ÷ dx) − 90
    const float angle = std::atan(dy / dx) * engine::Mathf::Rad2Deg;
    return dx < 0.0f ? angle + 90.0f : angle - 90.0f;
}

}  // namespace game
