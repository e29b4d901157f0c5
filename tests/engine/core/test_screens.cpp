// Screens: registry by position and by name, asynchronous completion, survivors.
#include <gtest/gtest.h>

#include "engine/Engine.h"

using namespace engine;

namespace {

// The counter is static so that it can be read after the marked objects are gone. It is shared by
// all tests in the process, hence the reset in SetUp.
struct Marker : Behaviour {
    static inline int destroyed = 0;
    void OnDestroy() override { ++destroyed; }
};

class ScreensTest : public ::testing::Test {
protected:
    void SetUp() override {
        Marker::destroyed = 0;
        // Registration order sets the index: "Load" is 0 and "Main" is 1. The builders run when a
        // screen is loaded, not here.
        engine.screens().Register("Load", [] { GameObject::Create("LoadRoot")->AddComponent<Marker>(); });
        engine.screens().Register("Main", [] {
            auto* root = GameObject::Create("MainRoot");
            GameObject::Create("Panel", root->transform())->AddComponent<Marker>();
        });
    }
    // Looks at root objects only, so "Panel" under MainRoot is not found by name.
    GameObject* Find(const std::string& name) {
        for (GameObject* r : engine.world().roots())
            if (r->name == name) return r;
        return nullptr;
    }
    Engine engine;
};

}  // namespace

TEST_F(ScreensTest, LoadCompletesOnALaterFrameAndReplacesTheOldScreen) {
    AsyncOperation first = engine.screens().LoadAsync(0);
    EXPECT_FALSE(first.isDone());
    engine.StepFrames(1);
    ASSERT_TRUE(first.isDone());
    EXPECT_NE(Find("LoadRoot"), nullptr);
    EXPECT_EQ(engine.screens().activeName(), "Load");

    auto* keeper = GameObject::Create("Root");
    DontDestroyOnLoad(keeper);
    AsyncOperation op = engine.screens().LoadAsync("Main");
    EXPECT_FALSE(op.isDone());
    // The old screen stays in place until the new one is ready; both change over in the next step.
    EXPECT_NE(Find("LoadRoot"), nullptr);
    engine.StepFrames(1);
    EXPECT_TRUE(op.isDone());
    EXPECT_EQ(Find("LoadRoot"), nullptr);
    // The count is 1 because LoadRoot's marker is gone while the one on Main's new Panel is still
    // alive.
    EXPECT_EQ(Marker::destroyed, 1) << "the old screen's objects get OnDestroy";
    EXPECT_NE(Find("MainRoot"), nullptr);
    EXPECT_EQ(Find("Root"), keeper) << "objects kept across loads survive";
    EXPECT_EQ(engine.screens().activeIndex(), 1);
}

TEST_F(ScreensTest, RoutineWaitingForALoadSeesItOnALaterFrame) {
    auto* keeper = GameObject::Create("Switcher");
    DontDestroyOnLoad(keeper);
    auto* b = keeper->AddComponent<Behaviour>();
    int askedAt = -1, sawDoneAt = -1;
    // The lambda captures nothing and takes pointers instead. Parameters are copied into the
    // coroutine frame, whereas captures would live in the temporary lambda, which is gone at the
    // end of this statement while the routine is still suspended.
    b->StartCoroutine([](int* asked, int* at) -> Routine {
        co_await NextFrame();
        *asked = Time::frameCount;
        AsyncOperation op = Engine::Current()->screens().LoadAsync("Main");
        while (!op.isDone()) co_await WaitForEndOfFrame();
        *at = Time::frameCount;
    }(&askedAt, &sawDoneAt));
    engine.StepFrames(5);
    EXPECT_EQ(askedAt, 1);
    EXPECT_GT(sawDoneAt, askedAt) << "a load asked for inside a frame never completes within it";
    EXPECT_NE(Find("MainRoot"), nullptr);
}

TEST_F(ScreensTest, UnknownScreenIsRefused) {
    AsyncOperation op = engine.screens().LoadAsync("Nowhere");
    // A refused load gives an invalid operation that also never reports done, so a loop waiting on
    // isDone() alone would not end. Check valid() first.
    EXPECT_FALSE(op.valid());
    EXPECT_FALSE(op.isDone());
    EXPECT_FALSE(engine.screens().LoadAsync(7).valid());
    engine.StepFrames(2);
    // An index of -1 means that no screen is active; refused requests leave it unchanged.
    EXPECT_EQ(engine.screens().activeIndex(), -1);
}

TEST_F(ScreensTest, ChildMovedUnderPersistentRootSurvives) {
    engine.screens().LoadAsync("Main");
    engine.StepFrames(1);
    auto* keeper = GameObject::Create("Keeper");
    DontDestroyOnLoad(keeper);
    // Child 0 is Panel. Survival depends on the root an object sits under when the next load
    // happens, so Panel stays with Keeper while MainRoot is removed.
    Find("MainRoot")->transform()->GetChild(0)->SetParent(keeper->transform());
    engine.screens().LoadAsync("Load");
    engine.StepFrames(2);
    EXPECT_EQ(keeper->transform()->childCount(), 1);
    EXPECT_EQ(Find("MainRoot"), nullptr);
}
