// Tracks: replacing and clearing, crossfade weights, queues, tracks over tracks,
// time scales, and callbacks that change the state while it is delivering them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SkeletonTestUtil.h"
#include "engine/skeleton/AnimationState.h"
#include "engine/skeleton/Skeleton.h"

using namespace engine;
using skeleton_test::Parse;

namespace {

// Bones x, y and z; each animation holds constant values so that a pose shows
// exactly the weights that produced it.
//   a: x rotation 100, y position (40, 0)       (a and b share x; y is only a's)
//   b: x rotation 0,   z position (80, 0)       (z is only b's)
//   c: x rotation 10                             (for a second track)
//   long: 1 s, x rotation 0 → 100;  short: 0.5 s, events "hit" at 0.2
const char* TRACKS = R"({
  "bones": [ { "name": "root" }, { "name": "x", "parent": "root" }, { "name": "y", "parent": "root" }, { "name": "z", "parent": "root" } ],
  "slots": [ { "name": "s", "bone": "x", "attachment": "one" } ],
  "skins": { "default": { "s": { "one": { "sprite": "Sprites/one" }, "two": { "sprite": "Sprites/two" } } } },
  "animations": {
    "a": { "duration": 1, "timelines": [
      { "bone": "x", "property": "rotation", "keys": [ { "time": 0, "value": 100 } ] },
      { "bone": "y", "property": "position", "keys": [ { "time": 0, "value": [40, 0] } ] } ] },
    "b": { "duration": 1, "timelines": [
      { "bone": "x", "property": "rotation", "keys": [ { "time": 0, "value": 0 } ] },
      { "bone": "z", "property": "position", "keys": [ { "time": 0, "value": [80, 0] } ] },
      { "slot": "s", "property": "attachment", "keys": [ { "time": 0, "value": "two" } ] } ] },
    "c": { "duration": 1, "timelines": [ { "bone": "x", "property": "rotation", "keys": [ { "time": 0, "value": 10 } ] } ] },
    "long": { "duration": 1, "timelines": [
      { "bone": "x", "property": "rotation", "keys": [ { "time": 0, "value": 0 }, { "time": 1, "value": 100 } ] } ] },
    "short": { "duration": 0.5, "timelines": [ { "property": "event", "keys": [ { "time": 0.2, "value": "hit", "int": 7, "string": "left" } ] } ] }
  }
})";

// Plays the animations of TRACKS through an AnimationState and checks the values they leave in a
// Skeleton and the order of the callbacks. A test sets or queues entries, moves time with Update,
// writes the pose with Pose and reads it back through X, Y and Z. The state-wide callbacks append
// lines to log, which Log joins and empties, so a check covers only what happened since the last
// read. The keyed bone values are constant or a straight ramp, which lets a blend weight be read
// directly from the pose.
class StateTest : public ::testing::Test {
protected:
    void SetUp() override {
        data = Parse(TRACKS);
        ASSERT_TRUE(data);
        skeleton = std::make_unique<Skeleton>(*data);
        state = std::make_unique<AnimationState>(*data);
        // Entries cut by default, so a test that wants a fade sets mixDuration or defaultMix
        // itself.
        state->defaultMix = 0;
        state->onStart = [this](TrackEntry& e) { log.push_back("start " + e.animation().name()); };
        state->onComplete = [this](TrackEntry& e) { log.push_back("complete " + e.animation().name()); };
        state->onEnd = [this](TrackEntry& e) { log.push_back("end " + e.animation().name()); };
        state->onEvent = [this](TrackEntry& e, const SkeletonEvent& ev) {
            log.push_back("event " + ev.name + " " + e.animation().name());
        };
    }
    // Time does not move here: Apply writes the state's present moment into the bones, so a test
    // has to call Update first to see a later one.
    void Pose() {
        state->Apply(*skeleton);
        skeleton->UpdateWorldTransform();
    }
    float X() { return skeleton->FindBone("x")->rotation; }
    // Y and Z name bones, not axes: both read the position's x, the only coordinate the animations
    // move.
    float Y() { return skeleton->FindBone("y")->x; }
    float Z() { return skeleton->FindBone("z")->x; }
    std::string Log() {
        std::string all;
        for (const auto& l : log) all += (all.empty() ? "" : ", ") + l;
        log.clear();
        return all;
    }

    // Declared first and so destroyed last: skeleton and state are built from *data and must go
    // before it.
    std::unique_ptr<SkeletonData> data;
    std::unique_ptr<Skeleton> skeleton;
    std::unique_ptr<AnimationState> state;
    std::vector<std::string> log;
};

}  // namespace

TEST_F(StateTest, SettingAnAnimationReplacesTheTracksEntry) {
    TrackEntry* a = state->SetAnimation(0, "a", true);
    ASSERT_TRUE(a);
    Pose();
    EXPECT_FLOAT_EQ(X(), 100);
    EXPECT_FLOAT_EQ(Y(), 40);
    TrackEntry* b = state->SetAnimation(0, "b", true);
    EXPECT_EQ(state->GetCurrent(0), b);
    Pose();
    EXPECT_FLOAT_EQ(X(), 0) << "a cut shows the new animation at once";
    EXPECT_FLOAT_EQ(Y(), 0) << "what only the old animation keyed is back at its setup value";
    EXPECT_FLOAT_EQ(Z(), 80);
    EXPECT_EQ(skeleton->FindSlot("s")->attachmentNameText(), "two");
    state->Update(0.01f);
    EXPECT_EQ(Log(), "start a, start b, end a");
}

TEST_F(StateTest, UnknownNamesChangeNothingAndCallersCanClear) {
    TrackEntry* a = state->SetAnimation(0, "a", true);
    EXPECT_EQ(state->SetAnimation(0, "no such animation", true), nullptr);
    EXPECT_EQ(state->AddAnimation(0, "no such animation", true, 0), nullptr);
    EXPECT_EQ(state->SetAnimation(-1, "a", true), nullptr);
    EXPECT_EQ(state->GetCurrent(0), a);

    state->AddAnimation(0, "b", false, 0);
    state->SetAnimation(1, "c", true);
    // Drops the start lines, so the next read shows only the ends: track 0's current entry, its
    // queued one, then track 1.
    Log();
    state->ClearTracks();
    EXPECT_EQ(Log(), "end a, end b, end c") << "queued entries end too";
    EXPECT_EQ(state->GetCurrent(0), nullptr);
    EXPECT_EQ(state->GetCurrent(1), nullptr);
    Pose();
    EXPECT_FLOAT_EQ(X(), 0) << "a cleared skeleton returns to its setup pose";
    EXPECT_FLOAT_EQ(Y(), 0);
}

TEST_F(StateTest, ClearTrackEmptiesOnlyThatTrack) {
    state->SetAnimation(0, "a", true);
    state->SetAnimation(1, "c", true);
    state->ClearTrack(1);
    Pose();
    EXPECT_FLOAT_EQ(X(), 100);
    state->ClearTrack(7);  // never used: nothing happens
    EXPECT_EQ(state->trackCount(), 2);
}

TEST_F(StateTest, CrossfadeWeightsSharedOutgoingAndIncomingProperties) {
    state->SetAnimation(0, "a", true);
    state->Update(0.1f);
    TrackEntry* b = state->SetAnimation(0, "b", true);
    b->mixDuration = 1.0f;  // set on the returned entry, as callers do
    struct Step {
        float advance;  // seconds before the check
        float x, y, z;
        const char* why;
    };
    // The advances add up to 0, 0.25, 0.5, 0.9 and 1.1 s of a 1 s fade. At weight w, x is 100 × (1
    // - w), y is 40 × (1 - w) and z is 80 × w, so w = 0.25 gives 75, 30 and 20. The last step goes
    // past 1 to show that the weight stops there.
    const Step steps[] = {
        {0.0f, 100, 40, 0, "the fade starts from the old pose"},
        {0.25f, 75, 30, 20, "a quarter: shared x blends, y eases out, z eases in"},
        {0.25f, 50, 20, 40, "halfway"},
        {0.4f, 10, 4, 72, "nine tenths"},
        {0.2f, 0, 0, 80, "done: the new animation alone"},
    };
    for (const Step& s : steps) {
        state->Update(s.advance);
        Pose();
        EXPECT_NEAR(X(), s.x, 1e-3) << s.why;
        EXPECT_NEAR(Y(), s.y, 1e-3) << s.why;
        EXPECT_NEAR(Z(), s.z, 1e-3) << s.why;
    }
    EXPECT_EQ(b->mixingFrom(), nullptr);
    EXPECT_EQ(skeleton->FindSlot("s")->attachmentNameText(), "two") << "discrete keys of the new entry apply at once";
    // b has played 1.1 s of its 1 s loop by now, so its first completion falls in the same Update
    // as the end of the fade and is logged after it.
    EXPECT_EQ(Log(), "start a, start b, end a, complete b") << "the old entry ends when its fade is over";
}

TEST_F(StateTest, DefaultMixAppliesToNewEntriesAndReplacingMidFadeDropsTheOldest) {
    state->defaultMix = 0.5f;
    state->SetAnimation(0, "a", true);
    state->Update(0.1f);
    TrackEntry* b = state->SetAnimation(0, "b", true);
    EXPECT_FLOAT_EQ(b->mixDuration, 0.5f);
    state->Update(0.25f);
    TrackEntry* c = state->SetAnimation(0, "c", true);
    EXPECT_EQ(c->mixingFrom(), b);
    // Read before any further Update: a ends within the SetAnimation call, ahead of c's start,
    // since c fades from b alone.
    EXPECT_EQ(Log(), "start a, start b, end a, start c");
    state->Update(0.25f);
    Pose();
    // b (x 0) → c (x 10) halfway; y was only a's and is gone with it.
    EXPECT_NEAR(X(), 5, 1e-3);
    EXPECT_NEAR(Y(), 0, 1e-3);
    // b was only half faded in when c replaced it, yet it fades out from full weight: 80 × (1 -
    // 0.5) = 40, not 20.
    EXPECT_NEAR(Z(), 40, 1e-3) << "z is only b's: eases out";
}

TEST_F(StateTest, HigherTracksApplyOverLowerOnes) {
    state->SetAnimation(0, "a", true);
    TrackEntry* c = state->SetAnimation(1, "c", true);
    Pose();
    EXPECT_FLOAT_EQ(X(), 10) << "track 1 wins where both key";
    EXPECT_FLOAT_EQ(Y(), 40) << "track 0 shows where track 1 keys nothing";
    c->alpha = 0.5f;
    Pose();
    // 100 × 0.5 + 10 × 0.5 = 55. The second Pose blends over track 0's 100 again, not over the 10
    // left in the bone.
    EXPECT_NEAR(X(), 55, 1e-3) << "half of track 1 over track 0";
}

TEST_F(StateTest, QueuedEntriesFollowTheEndOrTheirDelay) {
    TrackEntry* first = state->SetAnimation(0, "long", false);
    // A delay of 0 means the end of the entry before, here 1 s. The updates reach 0.5 and then
    // 1.1, leaving 0.1 for the new entry.
    TrackEntry* second = state->AddAnimation(0, "a", true, 0);
    EXPECT_EQ(first->next(), second);
    state->Update(0.5f);
    EXPECT_EQ(state->GetCurrent(0), first);
    state->Update(0.6f);
    EXPECT_EQ(state->GetCurrent(0), second);
    EXPECT_NEAR(second->trackTime(), 0.1f, 1e-5) << "the overshoot carries over";
    EXPECT_EQ(Log(), "start long, complete long, start a");

    // A positive delay counts from the start of the entry before.
    TrackEntry* third = state->AddAnimation(0, "b", true, 0.3f);
    state->Update(0.15f);
    EXPECT_EQ(state->GetCurrent(0), second);
    state->Update(0.1f);
    EXPECT_EQ(state->GetCurrent(0), third);

    // A negative delay starts before the end: here 0.2 s before "long" ends.
    state->SetAnimation(1, "long", false);
    // Due at 1 - 0.2 = 0.8 s, so 0.79 is just too early and 0.81 just past it.
    TrackEntry* early = state->AddAnimation(1, "c", false, -0.2f);
    state->Update(0.79f);
    EXPECT_NE(state->GetCurrent(1), early);
    state->Update(0.02f);
    EXPECT_EQ(state->GetCurrent(1), early);
}

TEST_F(StateTest, OnAnEmptyTrackAQueuedEntryWaitsItsDelay) {
    TrackEntry* e = state->AddAnimation(0, "a", true, 0.5f);
    Pose();
    EXPECT_FLOAT_EQ(X(), 0) << "nothing applies during the delay";
    state->Update(0.4f);
    EXPECT_EQ(Log(), "");
    // 0.4 + 0.2 is 0.1 past the delay of 0.5, and that rest becomes the entry's own time. The
    // start is reported when the delay ends, not when the entry is queued.
    state->Update(0.2f);
    EXPECT_EQ(Log(), "start a");
    EXPECT_NEAR(e->trackTime(), 0.1f, 1e-5);
    Pose();
    EXPECT_FLOAT_EQ(X(), 100);
}

TEST_F(StateTest, TimeScalesMultiply) {
    TrackEntry* e = state->SetAnimation(0, "long", true);
    state->timeScale = 2.0f;
    e->timeScale = 0.25f;
    // 0.4 × 2 × 0.25 = 0.2 s, where the ramp from 0 to 100 stands at 20.
    state->Update(0.4f);
    EXPECT_NEAR(e->trackTime(), 0.2f, 1e-6);
    state->timeScale = 0.0f;
    state->Update(10.0f);
    EXPECT_NEAR(e->trackTime(), 0.2f, 1e-6) << "a state time scale of 0 freezes everything";
    Pose();
    EXPECT_NEAR(X(), 20, 1e-3);
}

TEST_F(StateTest, EventsCarryTheirPayloadAndOutgoingEntriesFireNone) {
    TrackEntry* e = state->SetAnimation(0, "short", true);
    const SkeletonEvent* seen = nullptr;
    // The pointer is read after the callback has returned, so this relies on the event living
    // beyond its delivery.
    e->onEvent = [&](TrackEntry&, const SkeletonEvent& ev) { seen = &ev; };
    state->Update(0.19f);
    EXPECT_EQ(seen, nullptr);
    state->Update(0.02f);
    ASSERT_NE(seen, nullptr);
    EXPECT_EQ(seen->intValue, 7);
    EXPECT_EQ(seen->stringValue, "left");
    EXPECT_FLOAT_EQ(seen->time, 0.2f);
    Log();
    // Fading out over a full loop, the old entry passes its event key again silently.
    TrackEntry* a = state->SetAnimation(0, "a", true);
    a->mixDuration = 1.0f;
    // The old entry runs from 0.21 to 0.81 s, past its loop end at 0.5 and its next key at 0.7,
    // and neither is reported. The fade is at 0.6 of 1 s, so there is no end line yet.
    state->Update(0.6f);
    EXPECT_EQ(Log(), "start a");
}

TEST_F(StateTest, CallbacksMaySetAndClearWhileBeingDelivered) {
    // Play once, then settle into a loop when done (a mini-boss's attack).
    TrackEntry* fire = state->SetAnimation(0, "short", false);
    // An entry's own callback runs in addition to the state-wide one. The log has "complete short"
    // before "start a", so the replacement made here is reported after the completion that caused
    // it.
    fire->onComplete = [this](TrackEntry&) { state->SetAnimation(0, "a", true); };
    state->Update(0.6f);
    ASSERT_NE(state->GetCurrent(0), nullptr);
    EXPECT_EQ(state->GetCurrent(0)->animation().name(), "a");
    state->Update(0.1f);
    EXPECT_EQ(Log(), "start short, event hit short, complete short, start a, end short");

    // An end callback that clears everything while tracks are being cleared.
    state->SetAnimation(1, "c", true);
    // Setting b below ends a, whose callback then clears the tracks while that end is being
    // delivered. b goes too, although it was only just set, and so does c on track 1.
    state->GetCurrent(0)->onEnd = [this](TrackEntry&) { state->ClearTracks(); };
    state->SetAnimation(0, "b", true);
    state->Update(0.1f);
    EXPECT_EQ(state->GetCurrent(0), nullptr);
    EXPECT_EQ(state->GetCurrent(1), nullptr);
    Log();

    // Entries are pooled: many plays reuse a handful of entries.
    for (int i = 0; i < 100; ++i) {
        state->SetAnimation(0, i % 2 ? "a" : "b", true);
        state->Update(0.05f);
    }
    EXPECT_EQ(state->GetCurrent(0)->animation().name(), "a");
}

TEST_F(StateTest, ACallbackMayReplaceItselfWhileRunning) {
    TrackEntry* e = state->SetAnimation(0, "short", true);
    int first = 0, second = 0;
    std::string big(64, 'x');  // captures too large for the function's inline storage
    e->onComplete = [this, &first, &second, big](TrackEntry& self) {
        ++first;
        // This overwrites the function that is running. big and this are still needed on the next
        // line, so the caller has to keep the running callback alive until it returns.
        self.onComplete = [&second](TrackEntry&) { ++second; };
        log.push_back(big.substr(0, 1));  // still uses its captures after replacing itself
    };
    // Completions fall at 0.5, 1.0 and 1.5 s: the first goes to the original callback, the other
    // two to its replacement.
    for (int i = 0; i < 6; ++i) state->Update(0.25f);  // three loops of 0.5 s
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 2);
}
