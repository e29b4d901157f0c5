// Per-frame cost of the tween phase with 5 000 running tweens:
//   - 4 000 transform tweens with eases: 2 000 yoyo moves, 1 000 restarting scales,
//     and 1 000 nested in 500 yoyo sequences (a move joined by a scale, a callback)
//   - 1 000 float tweens through Tweens::To, yoyo
// measured against a bare loop that does the same interpolation and transform
// writes by hand in the same run (the "ratio" counter). Both report heap
// allocations per frame. A second benchmark creates and kills 1 000 tweens a frame
// to show that recycled slots cost no allocation.
#include <benchmark/benchmark.h>

#include <chrono>
#include <vector>

#include "AllocCounter.h"
#include "engine/Engine.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"

using namespace engine;

namespace {

constexpr float FRAME = 1.0f / 60.0f;
constexpr Ease EASES[] = {Ease::OutQuad, Ease::InOutSine, Ease::OutBack, Ease::Linear, Ease::OutBounce, Ease::InCubic};
constexpr int EASE_COUNT = sizeof(EASES) / sizeof(EASES[0]);

Ease EaseOf(int i) { return EASES[i % EASE_COUNT]; }
float DurationOf(int i) { return 0.5f + static_cast<float>(i % 17) * 0.1f; }

// The hand-written equivalent of one yoyo tween, for the baseline.
struct BareTween {
    Transform* transform = nullptr;
    float* value = nullptr;
    Vector3 from, to;
    float duration = 1.0f;
    float elapsed = 0.0f;
    Ease ease = Ease::Linear;
    bool scale = false;
};

struct Scene {
    std::vector<float> values;
    std::vector<BareTween> bare;
    int callbacks = 0;

    explicit Scene(bool withTweens) {
        values.resize(1000);
        bare.reserve(5000);
        for (int i = 0; i < 2000; ++i) {
            Transform* t = GameObject::Create("Mover")->transform();
            const Vector3 to{static_cast<float>(i % 7), static_cast<float>(i % 11), 0};
            if (withTweens) DOMove(t, to, DurationOf(i)).SetEase(EaseOf(i)).SetLoops(-1, LoopType::Yoyo);
            bare.push_back({t, nullptr, {}, to, DurationOf(i), 0, EaseOf(i), false});
        }
        for (int i = 0; i < 1000; ++i) {
            Transform* t = GameObject::Create("Pulser")->transform();
            if (withTweens) DOScale(t, 1.5f, DurationOf(i)).SetEase(EaseOf(i + 1)).SetLoops(-1, LoopType::Restart);
            bare.push_back({t, nullptr, {1, 1, 1}, {1.5f, 1.5f, 1.5f}, DurationOf(i), 0, EaseOf(i + 1), true});
        }
        for (int i = 0; i < 500; ++i) {
            Transform* t = GameObject::Create("Dancer")->transform();
            if (withTweens) {
                Sequence::Create()
                    .Append(DOLocalMoveY(t, 3.0f, DurationOf(i)).SetEase(EaseOf(i + 2)))
                    .Join(DOScaleX(t, 0.5f, DurationOf(i) * 0.5f).SetEase(EaseOf(i + 3)))
                    .AppendCallback([this] { ++callbacks; })
                    .SetLoops(-1, LoopType::Yoyo);
            }
            bare.push_back({t, nullptr, {}, {0, 3, 0}, DurationOf(i), 0, EaseOf(i + 2), false});
            bare.push_back({t, nullptr, {1, 1, 1}, {0.5f, 1, 1}, DurationOf(i) * 0.5f, 0, EaseOf(i + 3), true});
        }
        for (int i = 0; i < 1000; ++i) {
            float* v = &values[static_cast<size_t>(i)];
            if (withTweens) {
                Tweens::To([v] { return *v; }, [v](float x) { *v = x; }, 1.0f, DurationOf(i))
                    .SetEase(EaseOf(i))
                    .SetLoops(-1, LoopType::Yoyo);
            }
            bare.push_back({nullptr, v, {}, {1, 0, 0}, DurationOf(i), 0, EaseOf(i), false});
        }
    }

    // What the tweens do, written out: advance, ping-pong, ease, lerp, write.
    void BareUpdate(float dt) {
        for (BareTween& b : bare) {
            b.elapsed += dt;
            float t = b.elapsed / b.duration;
            const int loop = static_cast<int>(t);
            t -= static_cast<float>(loop);
            if (loop & 1) t = 1.0f - t;
            const float e = Evaluate(b.ease, t);
            const Vector3 v = b.from + (b.to - b.from) * e;
            if (b.value)
                *b.value = v.x;
            else if (b.scale)
                b.transform->SetLocalScale(v);
            else
                b.transform->SetPosition(v);
        }
    }
};

double Seconds(std::chrono::steady_clock::duration d) { return std::chrono::duration<double>(d).count(); }

void BM_TweenUpdate5000(benchmark::State& state) {
    Engine engine;
    Scene scene(true);
    Scene baseline(false);
    engine.tweens().Update(FRAME, FRAME);  // every tween started and reading its start value
    long long allocations = 0;
    double tweenSeconds = 0.0, bareSeconds = 0.0;
    for (auto _ : state) {
        const long long before = bench::Allocations();
        const auto t0 = std::chrono::steady_clock::now();
        engine.tweens().Update(FRAME, FRAME);
        const auto t1 = std::chrono::steady_clock::now();
        allocations += bench::Allocations() - before;
        baseline.BareUpdate(FRAME);
        const auto t2 = std::chrono::steady_clock::now();
        tweenSeconds += Seconds(t1 - t0);
        bareSeconds += Seconds(t2 - t1);
        state.SetIterationTime(Seconds(t1 - t0));
    }
    const auto frames = static_cast<double>(state.iterations());
    state.counters["tweens"] = 5000;
    state.counters["allocs/frame"] = static_cast<double>(allocations) / frames;
    state.counters["bare_us"] = bareSeconds / frames * 1e6;
    state.counters["ratio"] = tweenSeconds / bareSeconds;
    benchmark::DoNotOptimize(scene.callbacks);
}
BENCHMARK(BM_TweenUpdate5000)->UseManualTime()->Unit(benchmark::kMicrosecond);

void BM_TweenCreateKill1000(benchmark::State& state) {
    Engine engine;
    std::vector<Transform*> objects;
    for (int i = 0; i < 1000; ++i) objects.push_back(GameObject::Create("Churn")->transform());
    auto frame = [&] {
        for (size_t i = 0; i < objects.size(); ++i) {
            DOMoveX(objects[i], 5.0f, 0.25f).SetEase(Ease::OutQuad).OnComplete([] {});
        }
        engine.tweens().Update(FRAME, FRAME);
        Tweens::KillAll();
    };
    // Killed slots are recycled at the next update, so the pool settles at twice the
    // churn after two frames; from then on nothing allocates.
    for (int i = 0; i < 3; ++i) frame();
    long long allocations = 0;
    for (auto _ : state) {
        const long long before = bench::Allocations();
        frame();
        allocations += bench::Allocations() - before;
    }
    state.counters["allocs/frame"] = static_cast<double>(allocations) / static_cast<double>(state.iterations());
    state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_TweenCreateKill1000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
