// Physics step of a heavy scene: 1 500 small projectiles on a "Bullet" layer that does
// not collide with itself and 60 larger enemies, every one of them moved every frame,
// contacts delivered to behaviours. Budget: 1 ms per step, no heap allocation in a
// steady step.
//
// Projectiles fly up through a band of enemies. Two thirds are pooled on their first
// hit (deactivated in their enter handler and reused at the bottom on the next frame,
// so colliders leave and rejoin the world every step); the rest pierce and keep
// touching. Baselines in the same run: moving the objects alone (what the game pays
// anyway), the grid alone on the same boxes, and a brute-force pair loop.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cmath>
#include <cstdlib>
#include <new>
#include <vector>

#include "engine/Engine.h"
#include "engine/core/Layers.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/BroadphaseGrid.h"
#include "engine/physics/CapsuleCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/PhysicsWorld.h"

// -- Heap allocation counter ------------------------------------------------------------

namespace {
std::atomic<size_t> g_allocations{0};
void* CountedAlloc(size_t n) {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
void* CountedAlignedAlloc(size_t n, std::align_val_t a) {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    size_t align = static_cast<size_t>(a);
    if (void* p = std::aligned_alloc(align, (n + align - 1) / align * align)) return p;
    throw std::bad_alloc();
}
}  // namespace

void* operator new(size_t n) { return CountedAlloc(n); }
void* operator new[](size_t n) { return CountedAlloc(n); }
void* operator new(size_t n, std::align_val_t a) { return CountedAlignedAlloc(n, a); }
void* operator new[](size_t n, std::align_val_t a) { return CountedAlignedAlloc(n, a); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, size_t) noexcept { std::free(p); }
void operator delete[](void* p, size_t) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, size_t, std::align_val_t) noexcept { std::free(p); }

// -- The scene ------------------------------------------------------------------------------

namespace {

using namespace engine;

constexpr int BULLET = 8;
constexpr int ENEMY = 9;
constexpr int PROJECTILES = 1500;
constexpr int ENEMIES = 60;
constexpr float TOP = 6.4f, BOTTOM = -6.4f, HALF_WIDTH = 3.6f;

struct Counters {
    size_t enters = 0, stays = 0, exits = 0;
};

class Projectile : public Behaviour {
public:
    bool pierce = false;
    Counters* counters = nullptr;
    int index = 0;
    std::vector<int>* pool = nullptr;
    void OnTriggerEnter2D(Collider2D*) override {
        ++counters->enters;
        if (!pierce) {
            gameObject()->SetActive(false);
            pool->push_back(index);
        }
    }
    void OnTriggerStay2D(Collider2D*) override { ++counters->stays; }
    void OnTriggerExit2D(Collider2D*) override { ++counters->exits; }
};

class Target : public Behaviour {
public:
    Counters* counters = nullptr;
    void OnTriggerEnter2D(Collider2D* other) override { counters->enters += other != nullptr; }
    void OnTriggerStay2D(Collider2D*) override { ++counters->stays; }
    void OnTriggerExit2D(Collider2D*) override { ++counters->exits; }
};

// A small deterministic generator, so every run sees the same scene.
struct Lcg {
    uint32_t s = 12345;
    float Next01() {
        s = s * 1664525u + 1013904223u;
        return static_cast<float>(s >> 8) / 16777216.0f;
    }
    float Range(float a, float b) { return a + (b - a) * Next01(); }
};

class HeavyScene {
public:
    HeavyScene() {
        Layers::SetName(BULLET, "Bullet");
        Layers::SetName(ENEMY, "Enemy");
        Physics2D::IgnoreLayerCollision(BULLET, BULLET);
        _pool.reserve(PROJECTILES);
        for (int i = 0; i < ENEMIES; ++i) {
            GameObject* go = GameObject::Create("Enemy");
            go->layer = ENEMY;
            go->tag = "Enemy";
            if (i % 6 == 4) {
                auto* box = go->AddComponent<BoxCollider2D>();
                box->size = {0.9f, 0.7f};
                go->transform()->SetLocalEulerAngles({0, 0, 30});
            } else if (i % 6 == 5) {
                go->AddComponent<CapsuleCollider2D>()->size = {0.6f, 1.1f};
            } else {
                go->AddComponent<CircleCollider2D>()->radius = 0.5f;
            }
            go->AddComponent<Target>()->counters = &counters;
            // Ten columns by six rows over the upper half of the view.
            Vector2 home{-3.0f + 6.0f * static_cast<float>(i % 10) / 9.0f, 0.5f + static_cast<float>(i / 10)};
            _enemies.push_back({go, home, _rng.Range(0.0f, 6.28f)});
        }
        for (int i = 0; i < PROJECTILES; ++i) {
            GameObject* go = GameObject::Create("Bullet");
            go->layer = BULLET;
            if (i % 5 == 3) {
                go->AddComponent<CapsuleCollider2D>()->size = {0.1f, 0.3f};
            } else if (i % 5 == 4) {
                go->AddComponent<BoxCollider2D>()->size = {0.12f, 0.24f};
            } else {
                go->AddComponent<CircleCollider2D>()->radius = 0.08f;
            }
            auto* p = go->AddComponent<Projectile>();
            p->pierce = i % 3 == 0;
            p->counters = &counters;
            p->pool = &_pool;
            p->index = i;
            _bullets.push_back({go, {}, {}});
            Spawn(_bullets.back(), _rng.Range(BOTTOM, TOP));
        }
    }

    /// Moves everything as the game's Update would, reusing pooled projectiles.
    void Move() {
        ++_frame;
        for (Enemy& e : _enemies) {
            float t = static_cast<float>(_frame) * 0.05f + e.phase;
            Vector2 p{e.home.x + 0.4f * std::sin(t), e.home.y + 0.3f * std::cos(t * 1.3f)};
            e.go->transform()->SetPosition(p);
        }
        for (int i : _pool) {
            Bullet& b = _bullets[static_cast<size_t>(i)];
            b.go->SetActive(true);
            Spawn(b, BOTTOM);
        }
        _pool.clear();
        for (Bullet& b : _bullets) {
            if (!b.go->activeSelf()) continue;
            b.position += b.velocity;
            if (b.position.y > TOP) b.position = {_rng.Range(-HALF_WIDTH, HALF_WIDTH), BOTTOM};
            b.go->transform()->SetPosition(b.position);
        }
    }

    Engine engine;
    Counters counters;

private:
    struct Enemy {
        GameObject* go;
        Vector2 home;
        float phase;
    };
    struct Bullet {
        GameObject* go;
        Vector2 position;
        Vector2 velocity;
    };
    void Spawn(Bullet& b, float y) {
        float angle = _rng.Range(-12.0f, 12.0f);
        b.position = {_rng.Range(-HALF_WIDTH, HALF_WIDTH), y};
        b.velocity = Vector2{-std::sin(angle * Mathf::Deg2Rad), std::cos(angle * Mathf::Deg2Rad)} * 0.15f;
        b.go->transform()->SetLocalEulerAngles({0, 0, angle});
        b.go->transform()->SetPosition(b.position);
    }

    std::vector<Enemy> _enemies;
    std::vector<Bullet> _bullets;
    std::vector<int> _pool;
    Lcg _rng;
    int _frame = 0;
};

void Warm(HeavyScene& scene, bool step) {
    // Long enough for every buffer to reach its steady size.
    for (int i = 0; i < 240; ++i) {
        scene.Move();
        if (step) scene.engine.physics().Step();
    }
}

// The budgeted number: moving everything plus the physics step with delivery.
void BM_PhysicsStep(benchmark::State& state) {
    HeavyScene scene;
    Warm(scene, true);
    scene.counters = {};
    size_t contacts = 0;
    size_t before = g_allocations.load();
    for (auto _ : state) {
        scene.Move();
        scene.engine.physics().Step();
        contacts += scene.engine.physics().contactCount();
    }
    double n = static_cast<double>(state.iterations());
    state.counters["allocs_per_step"] = static_cast<double>(g_allocations.load() - before) / n;
    state.counters["colliders"] = static_cast<double>(scene.engine.physics().colliderCount());
    state.counters["contacts"] = static_cast<double>(contacts) / n;
    state.counters["enters"] = static_cast<double>(scene.counters.enters) / n;
    state.counters["stays"] = static_cast<double>(scene.counters.stays) / n;
    state.counters["exits"] = static_cast<double>(scene.counters.exits) / n;
}
BENCHMARK(BM_PhysicsStep)->Unit(benchmark::kMicrosecond);

// Baseline: the moves alone, so that the step's own cost is the difference.
void BM_MoveOnly(benchmark::State& state) {
    HeavyScene scene;
    Warm(scene, true);
    for (auto _ : state) scene.Move();
}
BENCHMARK(BM_MoveOnly)->Unit(benchmark::kMicrosecond);

// Baseline: the grid alone on the same boxes (no shape tests, no diff, no delivery).
void BM_BroadphaseOnly(benchmark::State& state) {
    HeavyScene scene;
    Warm(scene, true);
    struct Box {
        Aabb box;
        int layer;
        GameObject* group;
    };
    std::vector<Box> boxes;
    for (GameObject* go : scene.engine.world().roots()) {
        if (!go->GetComponent<Collider2D>()) continue;
        Rect r = go->GetComponent<Collider2D>()->bounds();
        boxes.push_back({{r.xMin(), r.yMin(), r.xMax(), r.yMax()}, go->layer, go});
    }
    BroadphaseGrid grid;
    PhysicsWorld& w = scene.engine.physics();
    size_t pairs = 0;
    for (auto _ : state) {
        grid.Clear();
        for (size_t i = 0; i < boxes.size(); ++i)
            grid.Add(static_cast<uint32_t>(i), boxes[i].box, boxes[i].layer, w.GetLayerCollisionMask(boxes[i].layer),
                     boxes[i].group);
        grid.ForEachPair([&](uint32_t, uint32_t) { ++pairs; });
    }
    state.counters["box_pairs"] = static_cast<double>(pairs) / static_cast<double>(state.iterations());
    state.counters["cells"] = static_cast<double>(grid.cellCount());
}
BENCHMARK(BM_BroadphaseOnly)->Unit(benchmark::kMicrosecond);

// Baseline: every pair of boxes tested directly, layer filter first.
void BM_BruteForcePairs(benchmark::State& state) {
    HeavyScene scene;
    Warm(scene, true);
    std::vector<std::pair<Aabb, uint32_t>> boxes;
    PhysicsWorld& w = scene.engine.physics();
    for (GameObject* go : scene.engine.world().roots()) {
        if (!go->GetComponent<Collider2D>()) continue;
        Rect r = go->GetComponent<Collider2D>()->bounds();
        boxes.push_back({{r.xMin(), r.yMin(), r.xMax(), r.yMax()}, static_cast<uint32_t>(go->layer)});
    }
    size_t pairs = 0;
    for (auto _ : state) {
        for (size_t i = 0; i < boxes.size(); ++i) {
            uint32_t mask = w.GetLayerCollisionMask(static_cast<int>(boxes[i].second));
            for (size_t j = i + 1; j < boxes.size(); ++j)
                if ((mask >> boxes[j].second & 1u) && boxes[i].first.Overlaps(boxes[j].first)) ++pairs;
        }
        benchmark::DoNotOptimize(pairs);
    }
    state.counters["box_pairs"] = static_cast<double>(pairs) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_BruteForcePairs)->Unit(benchmark::kMicrosecond);

// A frame's worth of beam queries: the ray casts a weapon makes against the "Enemy" layer.
void BM_RaycastEnemyLayer(benchmark::State& state) {
    HeavyScene scene;
    Warm(scene, true);
    std::vector<RaycastHit2D> hits;
    hits.reserve(64);
    int enemy = 1 << ENEMY;
    size_t before = g_allocations.load();
    for (auto _ : state) {
        Physics2D::RaycastAll({0.3f, -5.0f}, {0, 1}, 50.0f, enemy, hits);
        benchmark::DoNotOptimize(hits.data());
    }
    state.counters["hits"] = static_cast<double>(hits.size());
    state.counters["allocs_per_query"] =
        static_cast<double>(g_allocations.load() - before) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_RaycastEnemyLayer)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
