// Shared set-up of the weapon and projectile tests: the engine on the game's resources,
// a level object that owners and shots live under, combatants armed with a part, its
// muzzles and a weapon pattern, shot templates made in code, recording stand-ins for the
// things a shot can touch, and helpers that read what a volley launched.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/physics/CircleCollider2D.h"
#include "game/app/BootTestSupport.h"
#include "game/app/GameLayers.h"
#include "game/app/VornPool.h"
#include "game/combat/Character.h"
#include "game/combat/MainPart.h"
#include "game/combat/enemies/Enemy.h"
#include "game/combat/player/MainFighter.h"
#include "game/combat/player/Player.h"
#include "game/combat/player/PlayerMoving.h"
#include "game/combat/projectiles/Bullet.h"
#include "game/combat/weapons/CharacterShooting.h"
#include "game/match/PlayController.h"

namespace weapon_test {

/// Angle in degrees brought into [0, 360).
inline float Wrap(float degrees) {
    float a = std::fmod(degrees, 360.0f);
    if (a < 0.0f) a += 360.0f;
    if (a >= 359.9995f) a = 0.0f;
    return a;
}

/// True when two angles point the same way (within `tolerance` degrees).
inline bool SameAngle(float a, float b, float tolerance = 0.01f) {
    float d = std::fabs(Wrap(a) - Wrap(b));
    return std::min(d, 360.0f - d) <= tolerance;
}

/// An enemy that records the hits it takes instead of applying them.
class RecordingEnemy : public game::Enemy {
public:
    std::vector<float> hits;
    std::vector<const engine::GameObject*> effects;
    void OnHit(float damage, bool) override { hits.push_back(damage); }
    void OnHit(float damage, const engine::GameObject* effect) override {
        effects.push_back(effect);
        hits.push_back(damage);
    }
    using game::Enemy::OnHit;
};

/// A combatant (the player's ship, a drone's bubble stand-in) that records its hits.
class RecordingShip : public game::Character {
public:
    std::vector<float> hits;
    std::vector<bool> impacts;
    void OnHit(float damage, bool isImpact) override {
        hits.push_back(damage);
        impacts.push_back(isImpact);
    }
    using game::Character::OnHit;
};

/// A part that records its hits.
class RecordingPart : public game::MainPart {
public:
    std::vector<float> hits;
    void OnHit(float damage, bool) override { hits.push_back(damage); }
    using game::MainPart::OnHit;
};

/// Any other in-play object (a meteorite, a drone's bubble) that records its hits.
class RecordingObject : public game::IngameObject {
public:
    std::vector<float> hits;
    void OnHit(float damage, bool) override { hits.push_back(damage); }
    using game::IngameObject::OnHit;
};

/// A combatant with one part, its muzzles and a weapon of kind W below the part.
template <class W>
struct Rig {
    game::Character* owner = nullptr;
    game::MainPart* part = nullptr;
    W* weapon = nullptr;
    std::vector<engine::Transform*> guns;
};

class WeaponFixture : public boot_test::EngineFixture {
protected:
    WeaponFixture() {
        engine::Random::InitState(7);
        level = engine::GameObject::Create("Level");
    }
    ~WeaponFixture() override {
        game::VornPool::Reset();
        for (engine::GameObject* t : _templates) engine::World::DestroyTemplate(t);
    }

    /// A shot template of kind B: a circle trigger of `radius` on the given layer.
    template <class B>
    engine::GameObject* ShotTemplate(const std::string& name, float radius = 0.1f,
                                     int layer = game::GameLayers::PLAYER_BULLET) {
        engine::GameObject* t = engine::World::CreateTemplateObject(name);
        t->layer = layer;
        t->AddComponent<engine::CircleCollider2D>()->radius = radius;
        t->AddComponent<B>();
        _templates.push_back(t);
        return t;
    }

    /// The stats of a part that fires `amount` shots per muzzle every `interval` s at
    /// `speed`, for `damage`, hurting `side`; nothing grows with the level.
    static game::PartInfo Stats(int amount, float damage = 10.0f, float interval = 1.0f, float speed = 0.0f,
                                game::IngameType side = game::IngameType::ENEMY) {
        game::PartInfo info;
        info.EnemyTarget = side;
        info.Damage = static_cast<int32_t>(damage);
        info.BulletAmount = amount;
        info.MaxBulletAmount = amount;
        info.AttackSpeed = interval;
        info.MaxAttackSpeed = 0.0f;
        info.BulletSpeed = speed;
        info.BulletMaxSpeed = speed;
        info.BulletMinSpeed = 0.0f;
        return info;
    }

    /// An owner at `at` (a plain combatant of `kind`) with one part of `stats`, muzzles at
    /// the local positions `muzzles`, and a weapon W firing `shot`. The weapon is set up.
    template <class W, class Owner = game::Character>
    Rig<W> Armed(const game::PartInfo& stats, std::vector<engine::Vector3> muzzles, const engine::GameObject* shot,
                 game::CharacterType kind = game::CharacterType::ENEMY_SMALL, engine::Vector3 at = {}) {
        Rig<W> rig;
        engine::GameObject* body = engine::GameObject::Create("Owner", level->transform());
        body->transform()->SetPosition(at);
        rig.owner = body->AddComponent<Owner>();
        rig.owner->CharacterInfo.CharacterType = kind;
        engine::GameObject* partObject = engine::GameObject::Create("Part", body->transform());
        rig.part = partObject->AddComponent<game::MainPart>();
        rig.part->PartInfo = stats;
        for (size_t i = 0; i < muzzles.size(); ++i) {
            engine::GameObject* m = engine::GameObject::Create("Gun" + std::to_string(i), partObject->transform());
            m->transform()->SetLocalPosition(muzzles[i]);
            rig.guns.push_back(m->transform());
            rig.part->Guns.emplace_back(m->transform());
        }
        engine::GameObject* weaponObject = engine::GameObject::Create("Weapon", partObject->transform());
        rig.weapon = weaponObject->AddComponent<W>();
        rig.weapon->BulletTemplate = const_cast<engine::GameObject*>(shot);
        rig.owner->MainParts.emplace_back(rig.part);
        rig.weapon->Setup(rig.part, rig.owner);
        return rig;
    }

    /// Every live shot under the level, in launch order.
    std::vector<game::Bullet*> Shots() const {
        std::vector<game::Bullet*> out;
        for (engine::Transform* child : level->transform()->children()) {
            engine::GameObject* go = child->gameObject();
            if (!go->activeSelf() || go->IsDestroying()) continue;
            if (auto* b = go->GetComponent<game::Bullet>()) out.push_back(b);
        }
        return out;
    }
    /// The rotations (z, degrees) of the live shots, in launch order.
    std::vector<float> Rotations() const {
        std::vector<float> out;
        for (game::Bullet* b : Shots()) out.push_back(Wrap(b->transform()->eulerAngles().z));
        return out;
    }
    /// Runs frames for `seconds` and returns, per shot launched meanwhile (in launch
    /// order), the game time at which it appeared.
    std::vector<float> LaunchTimes(float seconds) {
        std::vector<float> times;
        size_t seen = Shots().size();
        const float start = engine::Time::time;
        const int frames = static_cast<int>(std::ceil(seconds / engine::Time::fixedDeltaTime));
        for (int i = 0; i < frames; ++i) {
            Frame();
            const size_t now = Shots().size();
            for (size_t k = seen; k < now; ++k) times.push_back(engine::Time::time - start);
            seen = now;
        }
        return times;
    }

    /// The player's rig with its ship at `at`: the play rectangle is then the reference
    /// view less the steering margins, x in [−3.1, 3.1) and y in [−5.9, 5.9).
    game::MainFighter* PlayField(engine::Vector3 at = {0, -4, 0}) {
        engine::GameObject* rig = engine::GameObject::Create("Player");
        rig->AddComponent<game::Player>();
        engine::GameObject* ship = engine::GameObject::Create("Ship", rig->transform());
        ship->transform()->SetPosition(at);
        ship->AddComponent<game::PlayerMoving>();
        auto* fighter = ship->AddComponent<game::MainFighter>();
        rig->GetComponent<game::Player>()->MainFighter = fighter;
        Frame();  // the steering fits its borders
        return fighter;
    }

    /// A match controller (after PlayField, so that it takes that rig), PLAYING, with no level.
    game::PlayController* Match() {
        auto* play = engine::GameObject::Create("Play")->AddComponent<game::PlayController>();
        play->GameStatus = game::PlayController::Game_Status::PLAYING;
        return play;
    }

    /// An object tagged `tag` on `layer` at `at` with a circle trigger and a component C.
    template <class C>
    C* Target(const std::string& tag, engine::Vector3 at = {}, int layer = game::GameLayers::ENEMY,
              float radius = 0.3f) {
        engine::GameObject* go = engine::GameObject::Create(tag, level->transform());
        go->tag = tag;
        go->layer = layer;
        go->transform()->SetPosition(at);
        go->AddComponent<engine::CircleCollider2D>()->radius = radius;
        return go->AddComponent<C>();
    }

    engine::GameObject* level = nullptr;

private:
    std::vector<engine::GameObject*> _templates;
};

}  // namespace weapon_test
