// Projectiles of a heavy scene: 1 500 live shots of the common kinds — straight shots of
// both sides, weaving enemy shots and homing rockets with a target — stepping every
// frame. Budget: a few dozen nanoseconds per projectile per frame, no heap allocation
// in a steady frame.
//
// BM_ProjectileUpdate times the update walk alone (every shot ages, accelerates within
// its clamp and moves; the homing and weaving ones turn). BM_MoveBaseline, in the same
// run, moves the same number of bare objects along their up axis the same way: the
// ratio says what the projectile rules cost beyond moving. BM_SteadyVolleys runs whole
// frames (physics contacts included) of weapons firing cone volleys from the pool while
// old shots time out and go back to it: every shot is launched, flown and recycled,
// and the allocation count per frame must stay at zero.
#include <benchmark/benchmark.h>

#include <vector>

#include "AllocCounter.h"
#include "engine/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "game/app/GameLayers.h"
#include "game/app/VornPool.h"
#include "game/combat/Character.h"
#include "game/combat/MainPart.h"
#include "game/combat/projectiles/EnemyStraightBullet.h"
#include "game/combat/projectiles/FollowTargetBullet.h"
#include "game/combat/projectiles/SinBullet.h"
#include "game/combat/projectiles/StraightBullet.h"
#include "game/combat/weapons/ConeShooting.h"

namespace {

using engine::GameObject;
using engine::Vector3;

constexpr int PROJECTILES = 1500;

/// An engine, a level, a gunner with one part and a cone weapon, and shot templates.
struct Scene {
    engine::Engine engine;
    GameObject* level = nullptr;
    game::Character* owner = nullptr;
    game::MainPart* part = nullptr;
    game::ConeShooting* weapon = nullptr;
    std::vector<GameObject*> templates;
    GameObject* target = nullptr;

    Scene() {
        engine.SetRenderingEnabled(false);
        game::GameLayers::Name();
        engine::Physics2D::IgnoreLayerCollision(game::GameLayers::PLAYER_BULLET, game::GameLayers::PLAYER_BULLET);
        engine::Physics2D::IgnoreLayerCollision(game::GameLayers::ENEMY_BULLET, game::GameLayers::ENEMY_BULLET);
        engine::Physics2D::IgnoreLayerCollision(game::GameLayers::PLAYER_BULLET, game::GameLayers::ENEMY_BULLET);
        level = GameObject::Create("Level");
        GameObject* body = GameObject::Create("Gunner", level->transform());
        owner = body->AddComponent<game::Character>();
        owner->CharacterInfo.CharacterType = game::CharacterType::ENEMY_MEDIUM;
        GameObject* partObject = GameObject::Create("Part", body->transform());
        part = partObject->AddComponent<game::MainPart>();
        game::PartInfo& info = part->PartInfo;
        info.Damage = 10;
        info.BulletAmount = info.MaxBulletAmount = 25;
        info.AttackSpeed = 1.0f / 60.0f;  // a volley every frame
        info.BulletSpeed = info.BulletMaxSpeed = 3.0f;
        GameObject* gun = GameObject::Create("Gun", partObject->transform());
        part->Guns.emplace_back(gun->transform());
        weapon = GameObject::Create("Weapon", partObject->transform())->AddComponent<game::ConeShooting>();
        weapon->IsDelay = false;
        weapon->IsRotateParent = false;
        weapon->Angle = 4.0f;
        owner->MainParts.emplace_back(part);
        target = GameObject::Create("Target", level->transform());
        target->layer = game::GameLayers::ENEMY;
        target->transform()->SetPosition({0, 5, 0});
        target->AddComponent<engine::CircleCollider2D>()->radius = 0.4f;
        target->AddComponent<game::Character>();
        templates.push_back(Shot<game::StraightBullet>("Straight", game::GameLayers::PLAYER_BULLET));
        templates.push_back(Shot<game::EnemyStraightBullet>("Enemy", game::GameLayers::ENEMY_BULLET));
        templates.push_back(Shot<game::SinBullet>("Sin", game::GameLayers::ENEMY_BULLET));
        templates.push_back(Shot<game::FollowTargetBullet>("Homing", game::GameLayers::PLAYER_BULLET));
        weapon->BulletTemplate = templates[1];
        weapon->Setup(part, owner);
    }
    ~Scene() {
        game::VornPool::Reset();
        engine.world().DestroyImmediate(level);
        for (GameObject* t : templates) engine::World::DestroyTemplate(t);
    }
    template <class B>
    static GameObject* Shot(const char* name, int layer) {
        GameObject* t = engine::World::CreateTemplateObject(name);
        t->layer = layer;
        t->AddComponent<engine::CircleCollider2D>()->radius = 0.08f;
        t->AddComponent<B>()->TimeAlive = 1e9f;  // they live as long as the benchmark
        return t;
    }
    /// 1 500 shots spread over the screen: 60 % straight (both sides), 20 % weaving, 20 % homing.
    void Populate() {
        owner->IsShoot = false;
        for (int i = 0; i < PROJECTILES; ++i) {
            const int kind = i % 10 < 3 ? 0 : i % 10 < 6 ? 1 : i % 10 < 8 ? 2 : 3;
            const Vector3 at{engine::Random::Range(-3.4f, 3.4f), engine::Random::Range(-6.0f, 6.0f), 0};
            game::Bullet* b = weapon->CreateBullet(templates[static_cast<size_t>(kind)], at,
                                                   {0, 0, engine::Random::Range(0.0f, 360.0f)});
            b->_bulletMaxSpeed = 0.0f;  // they turn and age in place, so the scene stays the same
            b->BulletSpeed = 0.0f;
            if (kind == 3) b->SetTarget(target->GetComponent<game::Character>());
        }
    }
};

void BM_ProjectileUpdate(benchmark::State& state) {
    engine::Random::InitState(3);
    Scene scene;
    scene.Populate();
    engine::World& world = scene.engine.world();
    scene.engine.StepFrames(2);
    engine::Time::deltaTime = 1.0f / 60.0f;
    const long long before = bench::Allocations();
    for (auto _ : state) world.RunUpdate();
    const double n = static_cast<double>(state.iterations());
    state.counters["ns_per_projectile"] =
        benchmark::Counter(n * PROJECTILES, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["allocs_per_frame"] = static_cast<double>(bench::Allocations() - before) / n;
}
BENCHMARK(BM_ProjectileUpdate)->Unit(benchmark::kMicrosecond);

/// The bare cost of moving as many objects along their up axis, as every shot does.
class Mover : public engine::Behaviour {
public:
    void Update() override {
        engine::Transform* t = transform();
        t->SetPosition(t->position() + t->up() * (0.0f * engine::Time::deltaTime));
    }
};

void BM_MoveBaseline(benchmark::State& state) {
    engine::Engine engine;
    engine.SetRenderingEnabled(false);
    GameObject* level = GameObject::Create("Level");
    for (int i = 0; i < PROJECTILES; ++i) {
        GameObject* go = GameObject::Create("Mover", level->transform());
        go->transform()->SetPosition({engine::Random::Range(-3.4f, 3.4f), engine::Random::Range(-6.0f, 6.0f), 0});
        go->transform()->SetRotation(engine::Quaternion::AroundZ(engine::Random::Range(0.0f, 360.0f)));
        go->AddComponent<Mover>();
    }
    engine.StepFrames(2);
    engine::Time::deltaTime = 1.0f / 60.0f;
    for (auto _ : state) engine.world().RunUpdate();
    state.counters["ns_per_object"] = benchmark::Counter(static_cast<double>(state.iterations()) * PROJECTILES,
                                                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_MoveBaseline)->Unit(benchmark::kMicrosecond);

void BM_SteadyVolleys(benchmark::State& state) {
    engine::Random::InitState(5);
    Scene scene;
    // Shots live one second: 25 a frame from the pool, 1 500 in flight, as many recycled.
    scene.templates[1]->GetComponent<game::Bullet>()->TimeAlive = 1.0f;
    // Warm: pools, lists and buffers at their steady size. Lifetimes of 60 or 61 frames
    // make the pool's last growth (and the first contact test of its deepest instances)
    // rare, so the warm-up runs for twenty seconds of play.
    scene.engine.StepFrames(1200);
    size_t live = 0;
    for (engine::Transform* child : scene.level->transform()->children())
        live += child->gameObject()->activeSelf() && child->gameObject()->GetComponent<game::Bullet>();
    const long long before = bench::Allocations();
    for (auto _ : state) scene.engine.StepFrames(1);
    const double n = static_cast<double>(state.iterations());
    state.counters["allocs_per_frame"] = static_cast<double>(bench::Allocations() - before) / n;
    state.counters["live_projectiles"] = static_cast<double>(live);
}
BENCHMARK(BM_SteadyVolleys)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
