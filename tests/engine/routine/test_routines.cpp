// Routines: waits in frames, scaled and unscaled time, end of frame and conditions;
// ownership (stop on disable / destroy / StopAllCoroutines); nesting.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Engine.h"

using namespace engine;

namespace {

// Shared by all tests and routines in this file; SetUp empties it, so no events carry over.
std::vector<std::string> g_log;

// Stamps events with the frame on which they happened.
void Mark(const std::string& what) { g_log.push_back(what + "@" + std::to_string(Time::frameCount)); }

// Logs each Update, which makes the order of updates and routine steps within a frame visible.
// Tests that want only the routine's own events use a plain Behaviour.
class Host : public Behaviour {
public:
    void Update() override { Mark("update"); }
    void LateUpdate() override {}
};

// The engine is a member and so exists before SetUp creates the host. GameObject::Create takes no
// world and uses the current one, which is why tests that build further engines set this one's
// world again at the end.
class RoutineTest : public ::testing::Test {
protected:
    void SetUp() override {
        g_log.clear();
        host = GameObject::Create("Host")->AddComponent<Host>();
    }
    // Hands over the events and empties the log in one step, so each call returns what happened
    // since the one before.
    std::vector<std::string> Take() { return std::exchange(g_log, {}); }
    void Frames(int n) { engine.StepFrames(n); }
    Engine engine;
    Host* host = nullptr;
};

using Events = std::vector<std::string>;

Routine Steps() {
    Mark("a");
    co_await NextFrame();
    Mark("b");
    co_await NextFrame();
    Mark("c");
}

// The two waits run one after the other: the unscaled clock starts only when the scaled wait is
// over.
Routine Waits(float scaled, float unscaled) {
    co_await WaitForSeconds(scaled);
    Mark("scaled");
    co_await WaitForSecondsRealtime(unscaled);
    Mark("unscaled");
}

}  // namespace

TEST_F(RoutineTest, RunsToFirstWaitAtOnceThenOncePerFrameAfterUpdate) {
    host->StartCoroutine(Steps());
    // "a" is logged inside StartCoroutine, before any frame has run, hence frame 0.
    EXPECT_EQ(Take(), (Events{"a@0"}));
    Frames(2);
    // Update, then the routine phase of the same frame.
    EXPECT_EQ(Take(), (Events{"update@1", "b@1", "update@2", "c@2"}));
    EXPECT_EQ(engine.routines().liveCount(), 0u);
}

TEST_F(RoutineTest, ScaledWaitsStandStillAtTimeScaleZeroUnscaledGoOn) {
    struct Case {
        float timeScale;
        int framesUntilScaled;  // -1: never within the run
    };
    // At 60 frames a second, 0.5 s takes 30 frames at full speed. At half speed each frame counts
    // 1/120 s, so it takes 60, and at zero the time never adds up.
    for (Case c : {Case{1.0f, 30}, Case{0.5f, 60}, Case{0.0f, -1}}) {
        Engine e;
        g_log.clear();
        // A plain Behaviour logs nothing, so the first entry in the log must be the "scaled" mark.
        auto* h = GameObject::Create("H")->AddComponent<Behaviour>();
        Time::timeScale = c.timeScale;
        h->StartCoroutine(Waits(0.5f, 0.25f));
        int scaledAt = -1;
        for (int f = 1; f <= 120; ++f) {
            e.Step(1.0f / 60.0f);
            if (scaledAt < 0 && !g_log.empty()) scaledAt = f;
        }
        EXPECT_EQ(scaledAt, c.framesUntilScaled) << "time scale " << c.timeScale;
        if (c.framesUntilScaled > 0) {
            // The real-time wait then takes 15 frames whatever the scale.
            ASSERT_EQ(g_log.size(), 2u);
            // 0.25 s is 15 frames, so the marks are at 45 and 75, both within the 120 frames of
            // the loop.
            EXPECT_EQ(g_log[1], "unscaled@" + std::to_string(c.framesUntilScaled + 15));
        }
    }
    // The engines in the loop made their own worlds current, and those are gone by now.
    World::SetCurrent(&engine.world());
}

TEST_F(RoutineTest, UnscaledWaitRunsWhilePaused) {
    Time::timeScale = 0.0f;
    host->StartCoroutine(Waits(0.0f, 0.5f));
    Frames(1);
    EXPECT_EQ(Take(), (Events{"update@1", "scaled@1"})) << "a zero wait still waits for the next frame";
    Frames(30);
    Events log = Take();
    // 0.5 s is 30 frames, counted from the end of the zero wait in frame 1. Only the last entry
    // matters, as the host's updates fill the log before it.
    EXPECT_EQ(log.back(), "unscaled@31");
}

TEST_F(RoutineTest, EndOfFrameWaitRunsAfterLateUpdateAndRender) {
    // The hook marks the drawing of each frame, so the log can show that the routine goes on after
    // it.
    engine.AddRenderHook([] { Mark("render"); });
    host->StartCoroutine([]() -> Routine {
        co_await WaitForEndOfFrame();
        Mark("eof");
        co_await WaitForEndOfFrame();
        Mark("eof2");
    }());
    Frames(2);
    EXPECT_EQ(Take(), (Events{"update@1", "render@1", "eof@1", "update@2", "render@2", "eof2@2"}));
}

TEST_F(RoutineTest, WaitUntilChecksOncePerFrameAndSkipsWhenAlreadyTrue) {
    int counter = 0;
    // The counter goes in as a parameter, which is copied into the coroutine's frame. A capture
    // would belong to the temporary lambda, which is destroyed at the end of this statement while
    // the routine is still waiting.
    host->StartCoroutine([](int* c) -> Routine {
        co_await WaitUntil([] { return true; });
        Mark("immediate");
        // The check itself counts: 1 when the wait begins, 2 in frame 1 and 3 in frame 2, where
        // the routine goes on. Frame 3 adds nothing, so the counter stays at 3.
        co_await WaitUntil([c] { return ++*c >= 3; });
        Mark("done");
    }(&counter));
    EXPECT_EQ(Take(), (Events{"immediate@0"}));
    EXPECT_EQ(counter, 1) << "checked once when the wait begins";
    Frames(3);
    EXPECT_EQ(Take(), (Events{"update@1", "update@2", "done@2", "update@3"}));
    EXPECT_EQ(counter, 3);
}

TEST_F(RoutineTest, DisablingOrDeactivatingStopsRoutines) {
    struct Case {
        const char* name;
        void (*stop)(Host*);
        int ticks;  // the start, two frames, and one more for a deferred destroy
    };
    Case cases[] = {
        {"disable", [](Host* h) { h->SetEnabled(false); }, 3},
        {"deactivate", [](Host* h) { h->gameObject()->SetActive(false); }, 3},
        {"stop all", [](Host* h) { h->StopAllCoroutines(); }, 3},
        {"destroy", [](Host* h) { Destroy(h->gameObject()); }, 4},
    };
    for (const Case& c : cases) {
        Engine e;
        auto* h = GameObject::Create("H")->AddComponent<Host>();
        int ticks = 0;
        // Never ends by itself, so whatever stops the count must come from outside. The first tick
        // falls in StartCoroutine and two more in the frames before the stop.
        h->StartCoroutine([](int* t) -> Routine {
            for (;;) {
                ++*t;
                co_await NextFrame();
            }
        }(&ticks));
        e.StepFrames(2);
        c.stop(h);
        // Further frames must add no ticks, except one for "destroy", where the object lives on
        // until the end of the next frame.
        e.StepFrames(3);
        EXPECT_EQ(ticks, c.ticks) << c.name;
        EXPECT_EQ(e.routines().liveCount(), 0u) << c.name;
    }
    World::SetCurrent(&engine.world());
}

TEST_F(RoutineTest, StartOnInactiveBehaviourIsRefused) {
    host->SetEnabled(false);
    // Refused means that not even the part before the first wait runs: no "a" is logged and the
    // handle is not running.
    RoutineHandle h = host->StartCoroutine(Steps());
    EXPECT_FALSE(h.IsRunning());
    EXPECT_TRUE(Take().empty());
}

TEST_F(RoutineTest, RoutineThatStopsItselfEndsAtItsNextWait) {
    host->StartCoroutine([](Host* h) -> Routine {
        Mark("before");
        // The code that is running can't be cut off in the middle, so it goes on to its next
        // co_await and is not resumed from there.
        h->StopAllCoroutines();
        Mark("after stop, same step");
        co_await NextFrame();
        Mark("never");
    }(host));
    Frames(2);
    EXPECT_EQ(Take(), (Events{"before@0", "after stop, same step@0", "update@1", "update@2"}));
    EXPECT_EQ(engine.routines().liveCount(), 0u);
}

TEST_F(RoutineTest, RoutineMayDeactivateItsOwnObject) {
    host->StartCoroutine([](Host* h) -> Routine {
        co_await NextFrame();
        // Also stops the host's updates, which is why three frames log only update@1.
        h->gameObject()->SetActive(false);
        Mark("still running until the wait");
        co_await NextFrame();
        Mark("never");
    }(host));
    Frames(3);
    EXPECT_EQ(Take(), (Events{"update@1", "still running until the wait@1"}));
}

TEST_F(RoutineTest, SubRoutinesRunInlineAndDieWithTheirParent) {
    auto child = [](const char* name) -> Routine {
        Mark(std::string(name) + ".start");
        co_await NextFrame();
        Mark(std::string(name) + ".end");
    };
    host->StartCoroutine([](auto child) -> Routine {
        co_await child("c1");
        Mark("between");
        co_await child("c2");
        Mark("parent.end");
    }(child));
    Frames(2);
    // The parent goes on in the same step as the child ends.
    EXPECT_EQ(Take(), (Events{"c1.start@0", "update@1", "c1.end@1", "between@1", "c2.start@1", "update@2", "c2.end@2",
                              "parent.end@2"}));

    // Stopping the parent stops the sub-routine it waits for.
    RoutineHandle parent = host->StartCoroutine([](auto child) -> Routine { co_await child("c3"); }(child));
    Take();
    EXPECT_EQ(engine.routines().liveCount(), 2u);
    host->StopCoroutine(parent);
    EXPECT_EQ(engine.routines().liveCount(), 0u);
    Frames(1);
    EXPECT_EQ(Take(), (Events{"update@3"}));
}

TEST_F(RoutineTest, AwaitingAnIndependentRoutine) {
    auto* other = GameObject::Create("Other")->AddComponent<Behaviour>();
    RoutineHandle worker = other->StartCoroutine([]() -> Routine {
        co_await WaitForSeconds(0.05f);  // three frames
        Mark("worker.done");
    }());
    // Started after the worker and owned by another object. It goes on in the phase in which the
    // worker ends, so both marks carry frame 3.
    host->StartCoroutine([](RoutineHandle w) -> Routine {
        co_await w;
        Mark("waiter.go");
    }(worker));
    Frames(3);
    EXPECT_EQ(Take(), (Events{"update@1", "update@2", "update@3", "worker.done@3", "waiter.go@3"}));

    // If the awaited routine is stopped, the waiter goes on at the next routine phase.
    RoutineHandle forever = other->StartCoroutine([]() -> Routine {
        for (;;) co_await NextFrame();
    }());
    host->StartCoroutine([](RoutineHandle w) -> Routine {
        co_await w;
        Mark("released");
    }(forever));
    Frames(1);
    Take();
    // Stops the endless routine through its owner. The waiter belongs to the host, which stays
    // active, so it survives and is released in frame 5.
    other->gameObject()->SetActive(false);
    EXPECT_TRUE(Take().empty()) << "stopping never runs game code synchronously";
    Frames(1);
    EXPECT_EQ(Take(), (Events{"update@5", "released@5"}));
}

TEST_F(RoutineTest, AlreadyFinishedRoutineIsNotAwaited) {
    // Has no wait, so it is finished by the time StartCoroutine returns. Awaiting its handle then
    // doesn't suspend, and "no wait" is logged in frame 0.
    RoutineHandle done = host->StartCoroutine([]() -> Routine { co_return; }());
    EXPECT_FALSE(done.IsRunning());
    host->StartCoroutine([](RoutineHandle d) -> Routine {
        co_await d;
        Mark("no wait");
    }(done));
    EXPECT_EQ(Take(), (Events{"no wait@0"}));
}

TEST_F(RoutineTest, ManyRoutinesReuseSlotsWithoutLeaking) {
    for (int round = 0; round < 3; ++round) {
        for (int i = 0; i < 500; ++i) {
            host->StartCoroutine([](int n) -> Routine {
                // Zero to six waits, so the routines end in different frames and some already
                // inside StartCoroutine. Eight frames outlast the longest, and the later rounds
                // start after all earlier ones have ended.
                for (int k = 0; k < n; ++k) co_await NextFrame();
            }(i % 7));
        }
        Frames(8);
        EXPECT_EQ(engine.routines().liveCount(), 0u);
    }
}
