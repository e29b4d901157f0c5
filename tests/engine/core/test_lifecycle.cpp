// Lifecycle order, deferred destruction, Ref handles and activation cascades: the
// semantics every game behaviour relies on.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/routine/Routine.h"

using namespace engine;

namespace {

// Hooks append here in call order, so comparing the whole list checks which hooks ran and in what
// sequence. It is global because recorders have no link to the fixture. Objects left alive by a
// test still log their teardown hooks when the fixture's engine dies after the test body, so SetUp
// clears the list again.
std::vector<std::string> g_log;

// Records every hook it receives as "<name>.<hook>".
class Recorder : public Behaviour {
public:
    std::string label = "?";
    void Awake() override { g_log.push_back(label + ".Awake"); }
    void OnEnable() override { g_log.push_back(label + ".OnEnable"); }
    void Start() override { g_log.push_back(label + ".Start"); }
    void Update() override { g_log.push_back(label + ".Update"); }
    void LateUpdate() override { g_log.push_back(label + ".LateUpdate"); }
    void OnDisable() override { g_log.push_back(label + ".OnDisable"); }
    void OnDestroy() override { g_log.push_back(label + ".OnDestroy"); }
};

// A behaviour with no hooks overridden: it must never be put on the update lists.
class Quiet : public Behaviour {};

// On an active object AddComponent runs Awake and OnEnable before the label is set. On an inactive
// one no hook runs yet, so later events such as "off.Awake" carry the real label.
Recorder* AddRecorder(GameObject* go, const std::string& label) {
    auto* r = go->AddComponent<Recorder>();
    r->label = label;
    return r;
}

class LifecycleTest : public ::testing::Test {
protected:
    void SetUp() override { g_log.clear(); }
    void Frame() { engine.Step(1.0f / 60.0f); }
    // std::exchange moves the events out and leaves an empty list, so each expectation covers just
    // what happened since the previous Take. Calls that ignore the result throw away set-up
    // events.
    std::vector<std::string> Take() { return std::exchange(g_log, {}); }
    Engine engine;
};

using Events = std::vector<std::string>;

}  // namespace

TEST_F(LifecycleTest, HooksRunInDocumentedOrderAcrossFrames) {
    auto* go = GameObject::Create("A");
    // Awake and OnEnable already ran inside AddComponent (the label is set after, so "?").
    AddRecorder(go, "a");
    EXPECT_EQ(Take(), (Events{"?.Awake", "?.OnEnable"}));
    Frame();
    // Start is held back until the first frame after creation and runs ahead of that frame's
    // Update; the second frame below shows that it does not repeat.
    EXPECT_EQ(Take(), (Events{"a.Start", "a.Update", "a.LateUpdate"}));
    Frame();
    EXPECT_EQ(Take(), (Events{"a.Update", "a.LateUpdate"}));
    Destroy(go);
    EXPECT_EQ(Take(), Events{}) << "destruction is deferred";
    Frame();
    // Still updated during the frame of the Destroy call, torn down at its end.
    EXPECT_EQ(Take(), (Events{"a.Update", "a.LateUpdate", "a.OnDisable", "a.OnDestroy"}));
    Frame();
    EXPECT_EQ(Take(), Events{});
}

TEST_F(LifecycleTest, BehaviourCreatedDuringUpdateStartsNextFrame) {
    struct Spawner : Behaviour {
        bool done = false;
        void Update() override {
            // Without this guard another "B" would be spawned in the second frame and its hooks
            // would mix into the list checked there.
            if (done) return;
            done = true;
            AddRecorder(GameObject::Create("B"), "b");
        }
    };
    GameObject::Create("S")->AddComponent<Spawner>();
    Frame();
    // Awake/OnEnable at creation, but neither Start, Update nor LateUpdate that frame.
    EXPECT_EQ(Take(), (Events{"?.Awake", "?.OnEnable"}));
    Frame();
    EXPECT_EQ(Take(), (Events{"b.Start", "b.Update", "b.LateUpdate"}));
}

TEST_F(LifecycleTest, DestroyedObjectVisibleUntilEndOfFrameThenRefIsNull) {
    auto* go = GameObject::Create("Doomed");
    auto* r = AddRecorder(go, "d");
    // Both handles are taken while the objects are alive, so the checks below follow them through
    // marking, removal and possible slot reuse.
    Ref<GameObject> refGo = go;
    Ref<Recorder> refR = r;
    Frame();
    Take();
    Destroy(go);
    // A marked object can still be reached: get() returns the pointer until the end-of-frame
    // flush, whereas IsAlive() is false as soon as Destroy is called. Code that must ignore doomed
    // objects has to ask IsAlive() or IsDestroying(), not compare get() with null.
    EXPECT_EQ(refGo.get(), go) << "the object exists until the end of the frame";
    EXPECT_TRUE(refGo->IsDestroying());
    EXPECT_FALSE(refGo.IsAlive());
    EXPECT_TRUE(r->IsDestroying()) << "components are marked with their object";
    Frame();
    EXPECT_EQ(refGo.get(), nullptr);
    EXPECT_EQ(refR.get(), nullptr);
    EXPECT_FALSE(refR);
    // A new object reusing the slot must not revive old handles.
    auto* other = GameObject::Create("Other");
    EXPECT_EQ(refGo.get(), nullptr);
    // A fresh handle does resolve, which shows that the null above belongs to the stale handle and
    // not to lookups in general.
    EXPECT_NE(Ref<GameObject>(other).get(), nullptr);
}

TEST_F(LifecycleTest, HandlerMayDestroyItselfAndOthersDuringUpdate) {
    struct Killer : Behaviour {
        Ref<GameObject> victim;
        void Update() override {
            Destroy(victim.get());
            Destroy(gameObject());
            // Both remain usable until the frame ends.
            victim->name = "still here";
            gameObject()->name = "me too";
        }
    };
    auto* victim = GameObject::Create("Victim");
    AddRecorder(victim, "v");
    auto* k = GameObject::Create("Killer")->AddComponent<Killer>();
    // Update dereferences victim without a check, so it has to be set before the first frame.
    k->victim = victim;
    Take();
    Frame();
    // LateUpdate follows the Update pass in which Killer destroyed the victim, so a marked object
    // still finishes its frame before OnDisable and OnDestroy.
    EXPECT_EQ(Take(), (Events{"v.Start", "v.Update", "v.LateUpdate", "v.OnDisable", "v.OnDestroy"}));
    EXPECT_EQ(engine.world().objectCount(), 0u);
}

TEST_F(LifecycleTest, OnDestroyMayDestroyMoreInTheSameFlush) {
    struct Chain : Behaviour {
        Ref<GameObject> next;
        // Runs while the flush is tearing down A and queues B. The flush has to go on until
        // nothing is pending; if it handled just the objects queued when it began, B would survive
        // the frame and the count below would be 1.
        void OnDestroy() override { Destroy(next.get()); }
    };
    auto* a = GameObject::Create("A");
    auto* b = GameObject::Create("B");
    a->AddComponent<Chain>()->next = b;
    Destroy(a);
    Frame();
    EXPECT_EQ(engine.world().objectCount(), 0u);
}

TEST_F(LifecycleTest, DestroyComponentAloneKeepsObject) {
    auto* go = GameObject::Create("Keep");
    auto* r = AddRecorder(go, "r");
    Ref<Recorder> ref = r;
    Frame();
    Take();
    // Destroying a component follows the same deferred path as an object: it is updated for the
    // rest of the frame, then gets OnDisable and OnDestroy, while its GameObject stays.
    Destroy(r);
    Frame();
    EXPECT_EQ(Take(), (Events{"r.Update", "r.LateUpdate", "r.OnDisable", "r.OnDestroy"}));
    EXPECT_FALSE(ref);
    EXPECT_EQ(go->GetComponent<Recorder>(), nullptr);
    EXPECT_EQ(engine.world().objectCount(), 1u);
}

TEST_F(LifecycleTest, DelayedDestroyWaitsScaledTime) {
    auto* go = GameObject::Create("Later");
    Ref<GameObject> ref = go;
    Destroy(go, 0.5f);
    // 29 frames of 1/60 s make about 0.483 s, just short of the 0.5 s delay. The 60 frames at time
    // scale 0 add nothing, and two more reach 31/60, about 0.517 s. Two are used because 30 frames
    // would land right on the limit, where rounding could decide.
    engine.StepFrames(29);
    EXPECT_TRUE(ref);
    Time::timeScale = 0.0f;
    engine.StepFrames(60);
    EXPECT_TRUE(ref) << "a delayed destroy runs on game time";
    Time::timeScale = 1.0f;
    engine.StepFrames(2);
    EXPECT_FALSE(ref);
}

TEST_F(LifecycleTest, ActivationCascadesThroughChildrenInHierarchyOrder) {
    auto* root = GameObject::Create("Root");
    auto* child = GameObject::Create("Child", root->transform());
    auto* grandchild = GameObject::Create("Grand", child->transform());
    auto* offChild = GameObject::Create("Off", root->transform());
    // Switched off before its recorder is added, so that AddComponent finds an inactive object and
    // holds Awake back.
    offChild->SetActive(false);
    AddRecorder(root, "root");
    AddRecorder(grandchild, "grand");
    AddRecorder(offChild, "off");  // inactive: no Awake yet
    Take();

    root->SetActive(false);
    // Parents come before their children. "off" is missing because it was already inactive, so
    // nothing changed for it.
    EXPECT_EQ(Take(), (Events{"root.OnDisable", "grand.OnDisable"}));
    EXPECT_FALSE(grandchild->activeInHierarchy());
    // activeSelf is the object's own flag and the cascade leaves it alone; activeInHierarchy also
    // depends on the ancestors. That is how reactivating the root can bring back "grand" but not
    // "off".
    EXPECT_TRUE(grandchild->activeSelf());

    root->SetActive(true);
    EXPECT_EQ(Take(), (Events{"root.OnEnable", "grand.OnEnable"})) << "the inactive child stays asleep";

    offChild->SetActive(true);
    EXPECT_EQ(Take(), (Events{"off.Awake", "off.OnEnable"})) << "Awake waits for the first activation";
    offChild->SetActive(false);
    offChild->SetActive(true);
    EXPECT_EQ(Take(), (Events{"off.OnDisable", "off.OnEnable"})) << "Awake runs only once";
}

TEST_F(LifecycleTest, ReparentingUnderInactiveParentDisables) {
    auto* hidden = GameObject::Create("Hidden");
    hidden->SetActive(false);
    auto* go = GameObject::Create("Mover");
    AddRecorder(go, "m");
    Take();
    // Moving under an inactive parent changes activeInHierarchy, so OnDisable fires inside
    // SetParent itself, without waiting for a frame. Going back to the top level below fires
    // OnEnable in the same way.
    go->transform()->SetParent(hidden->transform());
    EXPECT_EQ(Take(), (Events{"m.OnDisable"}));
    EXPECT_FALSE(go->activeInHierarchy());
    go->transform()->SetParent(nullptr);
    EXPECT_EQ(Take(), (Events{"m.OnEnable"}));
}

TEST_F(LifecycleTest, DisabledBehaviourIsAwakenedButNotUpdated) {
    auto* go = GameObject::Create("G");
    go->SetActive(false);
    auto* r = AddRecorder(go, "r");
    // Disabled while the object is still inactive, which separates the two conditions: Awake needs
    // just an active object, OnEnable also needs an enabled component.
    r->SetEnabled(false);
    go->SetActive(true);
    EXPECT_EQ(Take(), (Events{"r.Awake"}));
    Frame();
    EXPECT_EQ(Take(), Events{});
    r->SetEnabled(true);
    EXPECT_EQ(Take(), (Events{"r.OnEnable"}));
    Frame();
    // Start was not used up by the frame spent disabled; it waits for the first frame in which the
    // behaviour is enabled.
    EXPECT_EQ(Take(), (Events{"r.Start", "r.Update", "r.LateUpdate"}));
    // No frame passes between the two calls, yet both hooks are logged, so SetEnabled calls them
    // directly.
    r->SetEnabled(false);
    r->SetEnabled(true);
    Frame();
    EXPECT_EQ(Take(), (Events{"r.OnDisable", "r.OnEnable", "r.Update", "r.LateUpdate"}))
        << "Start runs once even when re-enabled";
}

TEST_F(LifecycleTest, DeactivationInsideOnDisableCascadeIsSafe) {
    // A child's OnDisable re-activates its parent: the cascade must not call hooks on
    // objects in a state they no longer have.
    struct Reviver : Behaviour {
        Ref<GameObject> parent;
        // Limits the revival to the first OnDisable. When the engine is torn down and OnDisable
        // comes again, the flag is already false and the parent is left alone.
        bool once = true;
        void OnDisable() override {
            if (once) {
                once = false;
                parent->SetActive(true);
            }
        }
    };
    auto* p = GameObject::Create("P");
    auto* c = GameObject::Create("C", p->transform());
    c->AddComponent<Reviver>()->parent = p;
    // The call nests: switching P off runs C's OnDisable, which switches P on again before the
    // outer call has returned. The inner call must win, so the outer cascade has to go by the
    // current state when it resumes. Otherwise C could end up disabled under an active parent.
    p->SetActive(false);
    EXPECT_TRUE(p->activeInHierarchy());
    EXPECT_TRUE(c->activeInHierarchy());
    EXPECT_TRUE(c->GetComponent<Reviver>()->isActiveAndEnabled());
}

TEST_F(LifecycleTest, BehavioursWithoutHooksCostNothingPerFrame) {
    // The flags belong to the component type, so no object has to be created to read them.
    // Recorder is the counter-check that overridden hooks are detected.
    const ComponentType& quiet = ComponentType::Of<Quiet>();
    const ComponentType& rec = ComponentType::Of<Recorder>();
    EXPECT_FALSE(quiet.hasUpdate);
    EXPECT_FALSE(quiet.hasLateUpdate);
    EXPECT_FALSE(quiet.hasStart);
    EXPECT_TRUE(rec.hasUpdate && rec.hasLateUpdate && rec.hasStart);
}

TEST_F(LifecycleTest, GetComponentLookupsHonourInactiveFlag) {
    auto* root = GameObject::Create("Root");
    auto* a = GameObject::Create("A", root->transform());
    auto* b = GameObject::Create("B", a->transform());
    auto* rb = b->AddComponent<Quiet>();
    // Added after rb on purpose: the searches below still return ra first, so results follow the
    // hierarchy and not the order in which components were added.
    auto* ra = a->AddComponent<Quiet>();
    EXPECT_EQ(root->GetComponentInChildren<Quiet>(), ra) << "depth first, nearest first";
    // Switching off A makes B inactive in the hierarchy too, so default searches from the root
    // lose both components.
    a->SetActive(false);
    EXPECT_EQ(root->GetComponentInChildren<Quiet>(), nullptr);
    EXPECT_EQ(root->GetComponentInChildren<Quiet>(true), ra);
    EXPECT_EQ(root->GetComponentsInChildren<Quiet>(true), (std::vector<Quiet*>{ra, rb}));
    EXPECT_TRUE(root->GetComponentsInChildren<Quiet>().empty());
    // The search upwards starts at B itself, and it returns rb although B is inactive at this
    // point.
    EXPECT_EQ(b->GetComponentInParent<Quiet>(), rb);
    EXPECT_EQ(FindObjectOfType<Quiet>(), nullptr) << "inactive objects are not found by default";
    EXPECT_EQ(FindObjectOfType<Quiet>(true), ra);
    a->SetActive(true);
    EXPECT_EQ(FindObjectsOfType<Quiet>().size(), 2u);
    // The path is relative to the transform it is called on, so "Root" is not part of it.
    EXPECT_EQ(root->transform()->Find("A/B"), b->transform());
    EXPECT_EQ(root->transform()->Find("A/Missing"), nullptr);
}

TEST_F(LifecycleTest, FindObjectOfTypeSkipsObjectsBeingDestroyed) {
    auto* go = GameObject::Create("X");
    go->AddComponent<Quiet>();
    // No frame runs before the search, so the object still exists and has to be left out because
    // of its destroying mark.
    Destroy(go);
    EXPECT_EQ(FindObjectOfType<Quiet>(), nullptr);
}

TEST_F(LifecycleTest, PauseAndQuitReachLiveBehaviours) {
    struct AppHooks : Behaviour {
        // The hooks push through this pointer without a check, so it must be set before the first
        // pause or quit event.
        std::vector<std::string>* out = nullptr;
        void OnApplicationPause(bool p) override { out->push_back(p ? "pause" : "resume"); }
        void OnApplicationQuit() override { out->push_back("quit"); }
    };
    std::vector<std::string> seen, seenInactive;
    GameObject::Create("Live")->AddComponent<AppHooks>()->out = &seen;
    auto* off = GameObject::Create("Off");
    off->AddComponent<AppHooks>()->out = &seenInactive;
    off->SetActive(false);
    engine.SetPaused(true);
    engine.SetPaused(true);  // no second event for the same state
    engine.SetPaused(false);
    engine.Quit();
    // Repeated as well: the expected list holds a single "quit".
    engine.Quit();
    EXPECT_EQ(seen, (std::vector<std::string>{"pause", "resume", "quit"}));
    EXPECT_TRUE(seenInactive.empty());
}

TEST_F(LifecycleTest, EngineTeardownRunsDestroyHooksAndFreesHandles) {
    // The fixture's engine may hold handles of its own, so the test compares with this starting
    // count instead of with zero.
    size_t before = HandleTable::LiveCount();
    {
        // Constructing a second engine makes its world the current one, so the objects created in
        // this block belong to it and die with it at the closing brace.
        Engine inner;
        auto* go = GameObject::Create("Temp");
        AddRecorder(go, "t");
        GameObject::Create("Child", go->transform());
        // Protects against screen loads only; the engine's own teardown still destroys the object.
        DontDestroyOnLoad(go);
        Take();
    }
    EXPECT_EQ(Take(), (Events{"t.OnDisable", "t.OnDestroy"}));
    EXPECT_EQ(HandleTable::LiveCount(), before);
    // The inner engine had taken over as the current world, so the fixture's world is put back
    // before the fixture is torn down.
    World::SetCurrent(&engine.world());
}

namespace {

// Calls `act` from the hook it is told to use.
class Hooked : public Behaviour {
public:
    enum class Hook { START, UPDATE, LATE_UPDATE, ON_ENABLE, ROUTINE };
    Hook hook = Hook::UPDATE;
    std::function<void()> act;
    void OnEnable() override {
        if (hook == Hook::ON_ENABLE && act) act();
    }
    void Start() override {
        if (hook == Hook::START) act();
        if (hook == Hook::ROUTINE) StartCoroutine(Run());
    }
    void Update() override {
        if (hook == Hook::UPDATE) act();
    }
    void LateUpdate() override {
        if (hook == Hook::LATE_UPDATE) act();
    }

private:
    Routine Run() {
        co_await NextFrame();
        act();
    }
};

struct WalkCase {
    const char* name;
    Hooked::Hook hook;
};

class DestroyImmediateInWalk : public ::testing::TestWithParam<WalkCase> {};

}  // namespace

TEST_P(DestroyImmediateInWalk, Asserts) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_DEATH(
        {
            Engine engine;
            GameObject* victim = GameObject::Create("Victim");
            GameObject* host = GameObject::Create("Host");
            host->SetActive(false);
            auto* h = host->AddComponent<Hooked>();
            h->hook = GetParam().hook;
            h->act = [victim] { World::Current()->DestroyImmediate(victim); };
            host->SetActive(true);
            for (int i = 0; i < 3; ++i) engine.Step(1.0f / 60.0f);
        },
        "DestroyImmediate inside a lifecycle walk");
}

INSTANTIATE_TEST_SUITE_P(Hooks, DestroyImmediateInWalk,
                         ::testing::Values(WalkCase{"Start", Hooked::Hook::START},
                                           WalkCase{"Update", Hooked::Hook::UPDATE},
                                           WalkCase{"LateUpdate", Hooked::Hook::LATE_UPDATE},
                                           WalkCase{"OnEnable", Hooked::Hook::ON_ENABLE},
                                           WalkCase{"Routine", Hooked::Hook::ROUTINE}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(LifecycleTest, DestroyImmediateOutsideAWalkDeletesAtOnce) {
    GameObject* go = GameObject::Create("Gone");
    AddRecorder(go, "g");
    Ref<GameObject> ref(go);
    Frame();
    Take();
    World::Current()->DestroyImmediate(go);
    EXPECT_EQ(Take(), (Events{"g.OnDisable", "g.OnDestroy"}));
    EXPECT_FALSE(ref) << "deleted before the end of the frame";
}
