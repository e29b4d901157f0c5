#include "game/match/PoolPrewarm.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "engine/core/GameObject.h"
#include "game/app/GameController.h"
#include "game/app/TemplateController.h"
#include "game/app/VornPool.h"
#include "game/bosses/Boss.h"
#include "game/combat/Character.h"
#include "game/combat/CharacterPart.h"
#include "game/combat/MainPart.h"
#include "game/combat/projectiles/AutoExploBullet.h"
#include "game/combat/projectiles/BigBullet.h"
#include "game/combat/projectiles/Bullet.h"
#include "game/combat/projectiles/ExploBullet.h"
#include "game/combat/projectiles/HitEffect.h"
#include "game/combat/weapons/CharacterShooting.h"
#include "game/combat/weapons/LaserShooting.h"
#include "game/match/hazards/Meteorite.h"
#include "game/match/hazards/MeteoriteGroup.h"
#include "game/match/hazards/MeteoriteGroup2.h"
#include "game/match/waves/LevelController.h"

namespace game {

namespace {

// Seconds an effect stays out: its HitEffect's life, else half a second.
float EffectLife(const engine::GameObject* effect) {
    const auto* hit = effect ? effect->GetComponent<HitEffect>() : nullptr;
    return hit ? std::max(hit->LifeTime, 0.1f) : 0.5f;
}

// A volley of `part` at `level`: its interval and projectiles per muzzle. The ship's
// side is planned at its fullest (super mode halves the interval of its main gun).
void Volley(const MainPart& part, int level, bool player, float& interval, int& amount) {
    const PartInfo& info = part.PartInfo;
    // MaxAttackSpeed is the shortest interval, not the longest: 0.5 less 0.02 per level gives 0.3
    // at level 10, unless that floor is higher. The player's halving comes afterwards, so it can
    // go below the floor.
    interval = std::max(info.AttackSpeed - info.IncreaseAttackSpeed * static_cast<float>(level), info.MaxAttackSpeed);
    if (player) interval *= 0.5f;
    // Keeps the interval above zero, since AddCombatant divides by it, and limits the estimate to
    // 60 volleys a second.
    interval = std::max(interval, 1.0f / 60.0f);
    const float grown = static_cast<float>(info.BulletAmount) + info.BulletIncreaseAmount * static_cast<float>(level);
    const int most = info.MaxBulletAmount > 0 ? info.MaxBulletAmount : std::max(info.BulletAmount, 1);
    // Growth truncates, so 2.5 projectiles count as 2. Without a positive MaxBulletAmount the cap
    // is the base amount, or 1.
    amount = player ? most : std::clamp(static_cast<int>(grown), 1, most);
}

// The rocks of a shower of `rows` rows, at most `perRow` a row, and the rows' rock
// templates: any rock may be of any size, and a shower's rows are all out at once.
const std::vector<engine::Ref<engine::GameObject>>* ShowerRocks(const engine::GameObject& wave, int& perRow) {
    if (const auto* straight = wave.GetComponent<MeteoriteGroup>()) {
        perRow = std::max(MeteoriteGroup::ROW_MAX, MeteoriteGroup::SMALL_ROW_MAX);
        return &straight->MeteoriteOjs;
    }
    if (const auto* slanted = wave.GetComponent<MeteoriteGroup2>()) {
        perRow = static_cast<int>(static_cast<float>(MeteoriteGroup::ROW_MAX) * MeteoriteGroup2::ROW_LENGTH);
        return &slanted->MeteoriteOjs;
    }
    return nullptr;
}

}  // namespace

void PoolPrewarm::Want(const engine::GameObject* prototype, int count) {
    if (!prototype || count <= 0) return;
    count = std::min(count, MAX_PER_TEMPLATE);
    // _index stores positions rather than pointers, because _plan may reallocate as it grows.
    auto [it, added] = _index.emplace(prototype, _plan.size());
    if (added) {
        _plan.push_back({prototype, count});
    } else {
        // Requests for a shared template are not summed: 40 followed by 25 stays 40.
        _plan[it->second].count = std::max(_plan[it->second].count, count);
    }
}

void PoolPrewarm::AddShots(const engine::GameObject* bullet, float perSecond, int depth) {
    const auto* shot = bullet ? bullet->GetComponent<Bullet>() : nullptr;
    // Depth 0 is the fired shot, so at most two generations of pieces are planned; the limit also
    // ends recursion when a template splits into itself.
    if (!shot || perSecond <= 0 || depth > 2) return;
    const float life = std::max(shot->TimeAlive, 0.5f);
    // Ten shots a second living 2 s need 10 × 2 × 1.5 = 30 instances.
    Want(bullet, static_cast<int>(std::ceil(perSecond * life * MARGIN)));
    // A hit shows for a moment; at most every shot lands.
    if (const engine::GameObject* explo = shot->BulletExplo.get())
        Want(explo, static_cast<int>(std::ceil(perSecond * EffectLife(explo) * MARGIN)));
    // Splitting shots: their pieces live about as long as they do.
    auto split = [&](const engine::Ref<engine::GameObject>& sub, int n) {
        // Half the pieces are counted: 10 shots a second with 6 pieces each become 30 pieces a
        // second.
        AddShots(sub.get(), perSecond * static_cast<float>(std::max(n, 1)) * 0.5f, depth + 1);
    };
    if (const auto* s = bullet->GetComponent<ExploBullet>()) split(s->SubBulletTemplate, s->SubBulletNum);
    if (const auto* s = bullet->GetComponent<BigBullet>()) split(s->SubBulletTemplate, s->SubBulletNum);
    if (const auto* s = bullet->GetComponent<AutoExploBullet>()) split(s->SubBulletTemplate, s->SubBulletNum);
}

void PoolPrewarm::AddCombatant(const engine::GameObject* combatant, int live, int level, bool player) {
    if (!combatant || live <= 0) return;
    for (const CharacterShooting* weapon : combatant->GetComponentsInChildren<CharacterShooting>(true)) {
        const MainPart* part = weapon->gameObject()->GetComponentInParent<MainPart>();
        float interval = 1.0f;
        int amount = 1;
        // A weapon with no MainPart above it keeps the defaults of one projectile a second. The
        // player's parts use their own level when it is higher.
        if (part) Volley(*part, player ? std::max(level, part->PartLevel) : level, player, interval, amount);
        const int muzzles = part ? std::max(static_cast<int>(part->Guns.size()), 1) : 1;
        // The ship's side doubled again: super mode, drones and pickups add fire the parts
        // alone do not show.
        const float perSecond = static_cast<float>(muzzles * amount * live) / interval * (player ? 2.0f : 1.0f);
        AddShots(weapon->BulletTemplate.get(), perSecond, 0);
        if (const auto* laser = dynamic_cast<const LaserShooting*>(weapon))
            Want(laser->EffectHit.get(), static_cast<int>(std::ceil(60.0f * EffectLife(laser->EffectHit.get()))));
    }
    for (const Character* c : combatant->GetComponentsInChildren<Character>(true))
        Want(c->DestructionVFX.get(), static_cast<int>(std::ceil(static_cast<float>(live) * MARGIN)));
    for (const CharacterPart* p : combatant->GetComponentsInChildren<CharacterPart>(true))
        Want(p->DestructionVFX.get(), static_cast<int>(std::ceil(static_cast<float>(live) * MARGIN)));
    if (const auto* boss = combatant->GetComponent<Boss>()) Want(boss->ExploEffect.get(), Boss::DEATH_BLASTS);
}

void PoolPrewarm::AddLevel(const LevelController& level, int mode) {
    // Waves overlap: a kind may be on screen twice its largest wave, never more than it sends.
    std::map<const engine::GameObject*, std::pair<int, int>> kinds;  // largest wave, total
    for (const EnemyWaves& wave : level.enemyWaves) {
        const engine::GameObject* enemy = wave.EnemyTemplate.get();
        if (!enemy) continue;
        int perRow = 0;
        if (const auto* rocks = ShowerRocks(*enemy, perRow)) {
            const int rows = std::clamp(static_cast<int>(wave.TimeBettween2Enemy), 0, MeteoriteGroup::MAX_ROWS);
            for (const engine::Ref<engine::GameObject>& rock : *rocks) {
                Want(rock.get(), rows * perRow);
                // Bursts come one at a time as the rocks are shot down.
                if (const auto* m = rock ? rock->GetComponent<Meteorite>() : nullptr)
                    Want(m->DestructionVFX.get(), static_cast<int>(std::ceil(rows * MARGIN)) + 4);
            }
            continue;
        }
        const int n = LevelController::AdjustedCount(wave.NumberOfEnemy, mode);
        auto& [largest, total] = kinds[enemy];
        largest = std::max(largest, n);
        total += n;
    }
    const int stageLevel = LevelController::AdjustedLevel(level.Level, mode);
    for (const auto& [enemy, counts] : kinds)
        AddCombatant(enemy, std::min(2 * counts.first, counts.second), stageLevel, false);
    if (const engine::GameObject* rocket = level.BombRocketTemplate.get()) Want(rocket, 3 * 2);
}

void PoolPrewarm::AddPickups() {
    const TemplateController* templates = GameController::TemplateController.get();
    if (!templates) return;
    // Coins come by the handful from every kill; the rest one at a time.
    Want(templates->CoinTemplate.get(), 40);
    // Unset templates need no check here, because Want ignores null.
    for (const auto* t : {&templates->PowerUpTemplate, &templates->ShipItemTemplate, &templates->TinyItemTemplate,
                          &templates->DroneItemTemplate, &templates->AuraItemTemplate, &templates->RegenItemTemplate})
        Want(t->get(), 3);
    Want(templates->StunEffect.get(), 8);
}

int PoolPrewarm::Planned() const {
    int sum = 0;
    for (const Entry& e : _plan) sum += e.count;
    return sum;
}

int PoolPrewarm::Apply(engine::Transform* parent) const {
    int created = 0;
    // Sums what Preload reports as created, which can be less than Planned when pools already hold
    // instances.
    for (const Entry& e : _plan) created += VornPool::Preload(e.prototype, parent, e.count);
    return created;
}

}  // namespace game
