// Per-frame costs of the object model and routines:
//   - 2 000 behaviours with an Update (and 2 000 without, which must cost nothing)
//   - spawn / destroy churn of 500 objects per frame
//   - 10 000 routines waiting on time
// Each reports heap allocations per frame.
#include <benchmark/benchmark.h>

#include "AllocCounter.h"
#include "engine/Engine.h"

using namespace engine;

namespace {

// Gives each Update a small real load: a multiply-add and a transform write. At a delta of 1/60 s
// the angle grows by 1.5 degrees, and it is never wrapped.
class Spinner : public Behaviour {
public:
    float angle = 0;
    void Update() override {
        angle += 90.0f * Time::deltaTime;
        transform()->SetLocalEulerAngles({0, 0, angle});
    }
};

// Overrides nothing, so it stands for a component with no per-frame work. It also serves as the
// plain host that coroutines are started on.
class Inert : public Behaviour {};

void BM_UpdateBehaviours(benchmark::State& state) {
    Engine engine;
    for (int i = 0; i < 2000; ++i) {
        auto* go = GameObject::Create("Obj");
        go->AddComponent<Spinner>();
        go->AddComponent<Inert>();
    }
    engine.StepFrames(2);
    // Read after the set-up and two settling frames, so building the 2 000 objects stays out of
    // the per-frame figure.
    long long before = bench::Allocations();
    long long frames = 0;
    for (auto _ : state) {
        engine.Step(1.0f / 60.0f);
        ++frames;
    }
    state.counters["allocs/frame"] = static_cast<double>(bench::Allocations() - before) / static_cast<double>(frames);
}
BENCHMARK(BM_UpdateBehaviours)->Unit(benchmark::kMicrosecond);

void BM_SpawnDestroyChurn(benchmark::State& state) {
    Engine engine;
    GameObject* proto = World::CreateTemplateObject("Bullet");
    GameObject::Create("Child", nullptr);  // unrelated root
    // A child makes the prototype a two-object tree rather than a lone object.
    World::CreateTemplateObject("Trail", proto->transform())->AddComponent<Inert>();
    proto->AddComponent<Spinner>();
    std::vector<GameObject*> live;
    // Room for a whole batch; clear() keeps the capacity, so push_back never reallocates inside
    // the timed loop.
    live.reserve(500);
    for (auto _ : state) {
        for (int i = 0; i < 500; ++i) live.push_back(Instantiate(proto, Vector3{0, 0, 0}, Quaternion::identity));
        engine.Step(1.0f / 60.0f);
        for (GameObject* go : live) Destroy(go);
        live.clear();
    }
    // The loop destroys each batch after its step, so the last batch has not seen a frame since.
    // This one runs before the template goes.
    engine.Step(1.0f / 60.0f);
    World::DestroyTemplate(proto);
    state.SetItemsProcessed(state.iterations() * 500);
}
BENCHMARK(BM_SpawnDestroyChurn)->Unit(benchmark::kMicrosecond);

// Never finishes by itself: each wake starts another wait of the same length.
Routine WaitLoop(float seconds) {
    for (;;) co_await WaitForSeconds(seconds);
}

// Wait lengths run from 1.0 s (i % 100 = 0) to 5.95 s (i % 100 = 99), with 100 routines on each,
// which staggers the wakes.
void BM_WaitingRoutines(benchmark::State& state) {
    Engine engine;
    auto* host = GameObject::Create("Host")->AddComponent<Inert>();
    // Long waits: most routines sit waiting each frame, a few wake.
    for (int i = 0; i < 10000; ++i) host->StartCoroutine(WaitLoop(1.0f + static_cast<float>(i % 100) * 0.05f));
    engine.StepFrames(2);
    long long before = bench::Allocations();
    long long frames = 0;
    for (auto _ : state) {
        engine.Step(1.0f / 60.0f);
        ++frames;
    }
    state.counters["allocs/frame"] = static_cast<double>(bench::Allocations() - before) / static_cast<double>(frames);
    // WaitLoop has no exit, so this shows whether the full load was still alive at the end.
    state.counters["routines"] = static_cast<double>(engine.routines().liveCount());
}
BENCHMARK(BM_WaitingRoutines)->Unit(benchmark::kMicrosecond);

// Routines started and finished every frame (one per projectile of a volley).
void BM_RoutineStartChurn(benchmark::State& state) {
    Engine engine;
    auto* host = GameObject::Create("Host")->AddComponent<Inert>();
    engine.StepFrames(2);
    // Keep this lambda free of captures: a coroutine reads captures through the lambda object,
    // while the parameter is copied into its own frame.
    auto oneShot = [](int frames) -> Routine {
        for (int k = 0; k < frames; ++k) co_await NextFrame();
    };
    for (int i = 0; i < 200; ++i) host->StartCoroutine(oneShot(3));
    engine.StepFrames(5);
    long long before = bench::Allocations();
    long long frames = 0;
    for (auto _ : state) {
        // Each routine waits three times, so batches overlap and about 600 routines are in flight
        // once the loop settles.
        for (int i = 0; i < 200; ++i) host->StartCoroutine(oneShot(3));
        engine.Step(1.0f / 60.0f);
        ++frames;
    }
    state.counters["allocs/frame"] = static_cast<double>(bench::Allocations() - before) / static_cast<double>(frames);
}
BENCHMARK(BM_RoutineStartChurn)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
