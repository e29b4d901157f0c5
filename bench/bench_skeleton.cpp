// Per-frame costs of skeletal animation, on a boss-sized skeleton (32 bones, 24
// slots, every bone keyed with bezier curves):
//   - posing: advance the state, apply it, compute the bone transforms; alone and
//     in the middle of a crossfade (both animations applied)
//   - drawing: every slot into a draw list
//   - a scene frame: a boss and 11 ships as SkeletonAnimation components in a
//     running engine (update, late update, render collection on the null backend),
//     its allocations net of the bare scene's, measured first in the same run
//   - the bone transforms against the baseline of 32 engine Transforms given the
//     same local poses, measured in the same run and reported as a ratio
// Each reports heap allocations per frame, which must be 0.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <map>
#include <memory>
#include <string>

#include "AllocCounter.h"
#include "engine/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/skeleton/AnimationState.h"
#include "engine/skeleton/Skeleton.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/skeleton/SkeletonDraw.h"
#include "engine/skeleton/SkeletonJson.h"

using namespace engine;

namespace {

constexpr int BONES = 32;
constexpr int SLOTS = 24;

std::string Keys3(float a, float b, float c) {
    char buf[256];
    std::snprintf(
        buf, sizeof buf,
        R"([ { "time": 0, "value": %g, "curve": [0.4, 0, 0.6, 1] }, { "time": 1, "value": %g, "curve": [0.3, 0.1, 0.7, 0.9] }, { "time": 2, "value": %g } ])",
        a, b, c);
    return buf;
}

// A root, four arms of seven bones and three loose bones; slots on 24 of them.
std::string BossJson() {
    std::string bones = R"({ "name": "b0" })";
    for (int i = 1; i < BONES; ++i) {
        int parent = (i <= 28) ? ((i - 1) % 7 == 0 ? 0 : i - 1) : 0;
        bones += ", { \"name\": \"b" + std::to_string(i) + "\", \"parent\": \"b" + std::to_string(parent) +
                 "\", \"position\": [0.3, 0.1], \"rotation\": " + std::to_string(i * 11 % 90) + " }";
    }
    std::string slots, skin;
    for (int i = 0; i < SLOTS; ++i) {
        std::string n = std::to_string(i);
        slots += std::string(i ? ", " : "") + "{ \"name\": \"s" + n + "\", \"bone\": \"b" + std::to_string(i + 4) +
                 "\", \"attachment\": \"a\"" + (i % 6 == 0 ? ", \"blend\": \"additive\"" : "") + " }";
        skin += std::string(i ? ", " : "") + "\"s" + n +
                "\": { \"a\": { \"sprite\": \"S/a\", \"rotation\": 15 }, \"b\": { \"sprite\": \"S/b\" } }";
    }
    auto animation = [](float amount) {
        std::string t;
        for (int i = 0; i < BONES; ++i) {
            std::string b = "\"b" + std::to_string(i) + "\"";
            t += std::string(i ? ", " : "") + "{ \"bone\": " + b +
                 ", \"property\": \"rotation\", \"keys\": " + Keys3(0, amount, 0) + " }";
            if (i % 2 == 0)
                t +=
                    ", { \"bone\": " + b +
                    R"(, "property": "position", "keys": [ { "time": 0, "value": [0.3, 0.1] }, { "time": 2, "value": [0.4, 0] } ] })";
            if (i % 4 == 0)
                t +=
                    ", { \"bone\": " + b +
                    R"(, "property": "scale", "keys": [ { "time": 0, "value": 1 }, { "time": 1, "value": 1.2 }, { "time": 2, "value": 1 } ] })";
        }
        for (int i = 0; i < 8; ++i)
            t +=
                ", { \"slot\": \"s" + std::to_string(i) +
                R"(", "property": "color", "keys": [ { "time": 0, "value": "#ffffff" }, { "time": 1, "value": "#ff8080c0" }, { "time": 2, "value": "#ffffff" } ] })";
        for (int i = 8; i < 10; ++i)
            t +=
                ", { \"slot\": \"s" + std::to_string(i) +
                R"(", "property": "attachment", "keys": [ { "time": 0, "value": "a" }, { "time": 1, "value": "b" } ] })";
        t +=
            R"(, { "property": "event", "keys": [ { "time": 0.5, "value": "fire" }, { "time": 1.5, "value": "fire" } ] })";
        return "{ \"duration\": 2, \"timelines\": [ " + t + " ] }";
    };
    return "{ \"bones\": [ " + bones + " ], \"slots\": [ " + slots + " ], \"skins\": { \"default\": { " + skin +
           " } }, \"animations\": { \"idle\": " + animation(20) + ", \"attack\": " + animation(-35) + " } }";
}

// One texture behind every sprite: drawing cost, not art, is measured.
struct Art {
    Texture texture{64, 64, "bench"};
    std::map<std::string, Sprite> sprites;
    const Sprite* Get(const std::string& path) {
        Sprite& s = sprites[path];
        s.texture = &texture;
        s.rect = {0, 0, 64, 64};
        return &s;
    }
};

std::unique_ptr<SkeletonData> LoadBoss(Art& art) {
    std::vector<SkeletonProblem> problems;
    auto data = ParseSkeletonData(
        BossJson(), "bench boss", [&](const std::string& p) { return art.Get(p); }, problems);
    if (!data) {
        for (const auto& p : problems) std::fprintf(stderr, "%s\n", p.Message().c_str());
        std::abort();
    }
    return data;
}

void PoseOnce(AnimationState& state, Skeleton& skeleton) {
    state.Update(1.0f / 60.0f);
    state.Apply(skeleton);
    skeleton.UpdateWorldTransform();
}

void BM_SkeletonPose(benchmark::State& st) {
    Art art;
    auto data = LoadBoss(art);
    Skeleton skeleton(*data);
    AnimationState state(*data);
    state.SetAnimation(0, "idle", true);
    if (st.range(0)) {
        // Held in the middle of a crossfade: both animations applied every frame.
        state.Update(0.5f);
        state.SetAnimation(0, "attack", true)->mixDuration = 1e9f;
    }
    for (int i = 0; i < 10; ++i) PoseOnce(state, skeleton);
    long long before = bench::Allocations();
    for (auto _ : st) {
        PoseOnce(state, skeleton);
        benchmark::DoNotOptimize(skeleton.bones().back().worldMatrix());
    }
    st.counters["allocs/frame"] =
        static_cast<double>(bench::Allocations() - before) / static_cast<double>(st.iterations());
    st.SetLabel(st.range(0) ? "crossfading" : "one animation");
}
BENCHMARK(BM_SkeletonPose)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_SkeletonDraw(benchmark::State& st) {
    Art art;
    auto data = LoadBoss(art);
    Skeleton skeleton(*data);
    AnimationState state(*data);
    state.SetAnimation(0, "idle", true);
    PoseOnce(state, skeleton);
    DrawList list;
    WorldToScreen view;
    view.centerX = 360;
    view.centerY = 640;
    view.viewport = {0, 0, 720, 1280};
    Affine at;
    DrawSkeleton(list, skeleton, at, view);  // grows the list once
    long long before = bench::Allocations();
    for (auto _ : st) {
        list.Clear();
        benchmark::DoNotOptimize(DrawSkeleton(list, skeleton, at, view));
    }
    st.counters["allocs/frame"] =
        static_cast<double>(bench::Allocations() - before) / static_cast<double>(st.iterations());
    st.counters["sprites"] = static_cast<double>(list.size());
}
BENCHMARK(BM_SkeletonDraw)->Unit(benchmark::kMicrosecond);

void BM_SkeletonSceneFrame(benchmark::State& st) {
    Engine engine;
    Art art;
    auto data = LoadBoss(art);
    GameObject::Create("Camera")->AddComponent<Camera>();
    // Baseline in the same run: the frame of the bare scene (the render system's own
    // allocations, if any, are not the skeletons').
    engine.StepFrames(10);
    long long base = bench::Allocations();
    for (int i = 0; i < 100; ++i) engine.Step(1.0f / 60.0f);
    double baseAllocs = static_cast<double>(bench::Allocations() - base) / 100.0;
    for (int i = 0; i < 12; ++i) {
        auto* go = GameObject::Create("Skeleton");
        go->transform()->SetPosition({static_cast<float>(i % 4) - 1.5f, static_cast<float>(i / 4) * 3 - 3, 0});
        go->transform()->SetLocalScale({i ? 0.4f : 1.0f, i ? 0.4f : 1.0f, 1});
        auto* s = go->AddComponent<SkeletonAnimation>();
        s->skeletonData = data.get();
        s->animationName = i % 2 ? "attack" : "idle";
        s->Initialize(true);
        s->state()->onEvent = [](TrackEntry&, const SkeletonEvent& e) { benchmark::DoNotOptimize(e.name.size()); };
    }
    engine.StepFrames(10);
    long long before = bench::Allocations();
    for (auto _ : st) engine.Step(1.0f / 60.0f);
    double allocs = static_cast<double>(bench::Allocations() - before) / static_cast<double>(st.iterations());
    st.counters["allocs/frame"] = allocs - baseAllocs;
    st.counters["bare_scene_allocs/frame"] = baseAllocs;
    st.counters["drawn"] = static_cast<double>(engine.render().lastItemCount());
}
BENCHMARK(BM_SkeletonSceneFrame)->Unit(benchmark::kMicrosecond);

// Like for like: computing the 32 bone transforms of a posed skeleton against 32
// engine Transforms in the same tree given the same local poses (set, then read
// back in world space). Timeline evaluation is timed apart, as apply_us.
void BM_PoseVersusTransforms(benchmark::State& st) {
    Engine engine;
    Art art;
    auto data = LoadBoss(art);
    Skeleton skeleton(*data);
    AnimationState state(*data);
    state.SetAnimation(0, "idle", true);
    std::vector<Transform*> nodes;
    for (int i = 0; i < BONES; ++i) {
        const BoneData& b = data->bones[static_cast<size_t>(i)];
        auto* go = GameObject::Create("b", b.parent >= 0 ? nodes[static_cast<size_t>(b.parent)] : nullptr);
        nodes.push_back(go->transform());
    }
    using Clock = std::chrono::steady_clock;
    double applyNs = 0, worldNs = 0, transformNs = 0;
    for (auto _ : st) {
        auto t0 = Clock::now();
        state.Update(1.0f / 60.0f);
        state.Apply(skeleton);
        auto t1 = Clock::now();
        skeleton.UpdateWorldTransform();
        benchmark::DoNotOptimize(skeleton.bones().back().worldMatrix());
        auto t2 = Clock::now();
        for (size_t i = 0; i < nodes.size(); ++i) {
            const Bone& b = skeleton.bones()[i];
            nodes[i]->SetLocalPosition({b.x, b.y, 0});
            nodes[i]->SetLocalRotation(Quaternion::AroundZ(b.rotation));
            nodes[i]->SetLocalScale({b.scaleX, b.scaleY, 1});
        }
        float sum = 0;
        for (Transform* n : nodes) sum += n->position().x;
        benchmark::DoNotOptimize(sum);
        auto t3 = Clock::now();
        applyNs += std::chrono::duration<double, std::nano>(t1 - t0).count();
        worldNs += std::chrono::duration<double, std::nano>(t2 - t1).count();
        transformNs += std::chrono::duration<double, std::nano>(t3 - t2).count();
    }
    double n = static_cast<double>(st.iterations());
    st.counters["apply_us"] = applyNs / n / 1000.0;
    st.counters["bones_us"] = worldNs / n / 1000.0;
    st.counters["transforms_us"] = transformNs / n / 1000.0;
    st.counters["bones/transforms"] = worldNs / transformNs;
}
BENCHMARK(BM_PoseVersusTransforms)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
