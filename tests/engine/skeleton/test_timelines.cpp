// Curves and timelines: values at keys and between them for linear, stepped and
// bezier keys, holding before the first and after the last key, and a looping
// track wrapping its time.
#include <gtest/gtest.h>

#include <cmath>

#include "SkeletonTestUtil.h"
#include "engine/skeleton/AnimationState.h"
#include "engine/skeleton/Curve.h"
#include "engine/skeleton/Skeleton.h"

using namespace engine;
using skeleton_test::Parse;

namespace {

// The bezier value at time fraction t, solved independently by bisection in double.
double ReferenceBezier(const Curve& c, double t) {
    // A cubic bezier whose end points are fixed at 0 and 1: the first term vanishes and the last
    // is just s cubed, so only the two inner control values are passed in.
    auto at = [](double s, double p1, double p2) {
        double u = 1 - s;
        return 3 * u * u * s * p1 + 3 * u * s * s * p2 + s * s * s;
    };
    // Looks for the curve parameter at which x equals t. With both x control values between 0 and
    // 1, x never falls as the parameter grows, so the root stays between lo and hi.
    double lo = 0, hi = 1;
    // Far more halvings than a double can resolve; the surplus ones change nothing that matters.
    for (int i = 0; i < 200; ++i) {
        // If x at the midpoint is still below t, the root lies above it and lo moves up; otherwise
        // hi comes down.
        double mid = 0.5 * (lo + hi);
        (at(mid, c.x1, c.x2) < t ? lo : hi) = mid;
    }
    // The parameter found from x is then put into the y polynomial, which gives the eased value.
    return at(0.5 * (lo + hi), c.y1, c.y2);
}

}  // namespace

TEST(CurveTest, BezierMatchesAnIndependentSolveIncludingFlatEndsAndOvershoot) {
    const Curve curves[] = {
        Curve::Bezier(0.25f, 0.0f, 0.75f, 1.0f),  // symmetric ease in-out
        Curve::Bezier(0.42f, 0.0f, 1.0f, 1.0f),   // ease in, x flat at the end
        Curve::Bezier(0.0f, 0.0f, 0.58f, 1.0f),   // ease out, x flat at the start
        Curve::Bezier(0.0f, 1.0f, 1.0f, 0.0f),    // x flat at both ends
        Curve::Bezier(0.3f, -0.6f, 0.7f, 1.6f),   // overshoots below 0 and above 1
    };
    for (const Curve& c : curves) {
        for (float t : {0.001f, 0.1f, 0.25f, 0.5f, 0.75f, 0.9f, 0.999f}) {
            EXPECT_NEAR(c.Evaluate(t), ReferenceBezier(c, t), 2e-4)
                << "curve (" << c.x1 << ", " << c.y1 << ", " << c.x2 << ", " << c.y2 << ") at t = " << t;
        }
        EXPECT_FLOAT_EQ(c.Evaluate(0.0f), 0.0f);
        EXPECT_FLOAT_EQ(c.Evaluate(1.0f), 1.0f);
    }
    EXPECT_NEAR(Curve::Bezier(0.25f, 0.0f, 0.75f, 1.0f).Evaluate(0.5f), 0.5f, 1e-5)
        << "symmetric curve passes the middle";
    EXPECT_NEAR(Curve::Bezier(0.3f, 0.3f, 0.6f, 0.6f).Evaluate(0.37f), 0.37f, 1e-5)
        << "control points on the diagonal are linear";
}

// One bone, one rotation timeline with each kind of curve in turn.
class RotationKeysTest : public ::testing::Test {
protected:
    // The keys run from 1 to 3.5 in an animation of 4 seconds, which leaves room to sample before
    // the first key and after the last. A key's curve shapes the stretch from that key to the
    // next. The setup rotation of 5 matches no key, so a pose left unkeyed would show.
    void SetUp() override {
        data = Parse(R"({
          "bones": [ { "name": "root" }, { "name": "arm", "parent": "root", "rotation": 5 } ],
          "animations": { "swing": { "duration": 4, "timelines": [
            { "bone": "arm", "property": "rotation", "keys": [
              { "time": 1, "value": 10 },
              { "time": 2, "value": 30, "curve": "stepped" },
              { "time": 3, "value": 50, "curve": [0.25, 0, 0.75, 1] },
              { "time": 3.5, "value": 90 } ] } ] } }
        })");
        ASSERT_TRUE(data);
        skeleton = std::make_unique<Skeleton>(*data);
    }
    // Resets the pose first, so each sample is independent of the one before and calls may come in
    // any order. At full weight the keyed value replaces the setup rotation of 5 instead of adding
    // to it.
    float At(float time) {
        skeleton->SetBonesToSetupPose();
        data->FindAnimation("swing")->Apply(*skeleton, time, 1.0f, true);
        return skeleton->FindBone("arm")->rotation;
    }
    // Declared before the skeleton, so it is destroyed after the skeleton that was built from it.
    std::unique_ptr<SkeletonData> data;
    std::unique_ptr<Skeleton> skeleton;
};

TEST_F(RotationKeysTest, ValuesAtKeysAndBetween) {
    struct Case {
        float time, expected;
        const char* why;
    };
    // At 1.9 the linear stretch gives 10 + 0.9 * 20 = 28. At 3.25, halfway from 3 to 3.5, the
    // bezier gives 50 + 0.5 * 40 = 70.
    const Case cases[] = {
        {0.0f, 10, "before the first key the first value holds"},
        {1.0f, 10, "at a key"},
        {1.5f, 20, "linear halfway"},
        {1.9f, 28, "linear near the next key"},
        {2.0f, 30, "at a stepped key"},
        {2.99f, 30, "stepped holds until the next key"},
        {3.0f, 50, "the next key takes over"},
        {3.25f, 70, "a symmetric bezier passes the middle at half time"},
        {3.5f, 90, "the last key"},
        {4.0f, 90, "after the last key the last value holds"},
    };
    for (const Case& c : cases) EXPECT_NEAR(At(c.time), c.expected, 1e-3) << c.why << " (t = " << c.time << ")";
    // The bezier's ease: slow near its keys, fast in the middle.
    float early = At(3.05f) - 50, mid = At(3.275f) - At(3.225f);
    // Linear motion would cover 40° in 0.5 s, or 4° in 0.05 s; this ease covers about 1.6°.
    EXPECT_LT(early, 2.0f) << "eased start moves less than half as far as linear (4° per 0.05 s)";
    // The samples are also 0.05 s apart, centred on 3.25, so the same 4° is the yardstick; here
    // the curve covers a little over 5°.
    EXPECT_GT(mid, 4.0f) << "the middle moves faster than linear";
}

// The starting rotations are set by hand and Apply is called directly, because At() would reset
// the pose and lose them.
TEST_F(RotationKeysTest, WeightBlendsFromTheCurrentPoseTheShortWayRound) {
    Bone* arm = skeleton->FindBone("arm");
    const Animation* swing = data->FindAnimation("swing");
    arm->rotation = 0;
    swing->Apply(*skeleton, 1.5f, 0.25f, true);  // keyed 20
    // A quarter of the way from 0 to 20 is 5.
    EXPECT_NEAR(arm->rotation, 5, 1e-4);
    arm->rotation = 350;  // 30° from the keyed 20 the short way
    swing->Apply(*skeleton, 1.5f, 0.5f, true);
    // Half of the 30° from 350 up to 20 gives 365, which is 5 after wrapping; going the long way
    // would give 185. Adding 360 before fmod accepts the angle whether or not it has already been
    // wrapped.
    EXPECT_NEAR(std::fmod(arm->rotation + 360, 360.0f), 5, 1e-3);
}

TEST(TimelineTest, PositionScaleAndColourInterpolateEveryChannel) {
    auto data = Parse(R"({
      "bones": [ { "name": "root" }, { "name": "b", "parent": "root" } ],
      "slots": [ { "name": "s", "bone": "b" } ],
      "animations": { "a": { "timelines": [
        { "bone": "b", "property": "position", "keys": [ { "time": 0, "value": [0, 0] }, { "time": 2, "value": [4, -2] } ] },
        { "bone": "b", "property": "scale", "keys": [ { "time": 0, "value": 1 }, { "time": 2, "value": [3, 0.5] } ] },
        { "slot": "s", "property": "color", "keys": [ { "time": 0, "value": "#ff0000" }, { "time": 2, "value": [0, 0, 1, 0.5] } ] }
      ] } }
    })");
    ASSERT_TRUE(data);
    EXPECT_FLOAT_EQ(data->FindAnimation("a")->duration(), 2.0f) << "without a duration the last key ends the animation";
    Skeleton skeleton(*data);
    // Time 0.5 is a quarter of the way from 0 to 2, so every channel below should have moved by a
    // quarter of its range.
    data->FindAnimation("a")->Apply(skeleton, 0.5f, 1.0f, true);
    const Bone& b = *skeleton.FindBone("b");
    EXPECT_NEAR(b.x, 1.0f, 1e-5);
    EXPECT_NEAR(b.y, -0.5f, 1e-5);
    EXPECT_NEAR(b.scaleX, 1.5f, 1e-5);
    // The single number 1 in the first scale key stands for both axes, so y runs from 1 to 0.5 and
    // reads 1 - 0.25 * 0.5 = 0.875.
    EXPECT_NEAR(b.scaleY, 0.875f, 1e-5);
    Color c = skeleton.FindSlot("s")->color;
    EXPECT_NEAR(c.r, 0.75f, 1e-5);
    EXPECT_NEAR(c.g, 0.0f, 1e-5);
    EXPECT_NEAR(c.b, 0.25f, 1e-5);
    // "#ff0000" has no alpha digits and counts as opaque, so alpha goes from 1 towards 0.5 and
    // reads 0.875.
    EXPECT_NEAR(c.a, 0.875f, 1e-5);
}

// Two keys at time 1 make a jump: the value climbs from 0 to 10 before it and continues from 50 to
// 60 after it. At exactly 1 the later key wins.
TEST(TimelineTest, KeysAtTheSameTimeJumpToTheLaterOne) {
    auto data = Parse(R"({
      "bones": [ { "name": "root" } ],
      "animations": { "a": { "timelines": [ { "bone": "root", "property": "rotation", "keys": [
        { "time": 0, "value": 0 }, { "time": 1, "value": 10 }, { "time": 1, "value": 50 }, { "time": 2, "value": 60 } ] } ] } }
    })");
    ASSERT_TRUE(data);
    Skeleton skeleton(*data);
    const Animation* a = data->FindAnimation("a");
    // No reset is needed between the calls, since full weight overwrites the rotation left by the
    // previous one.
    a->Apply(skeleton, 0.5f, 1.0f, true);
    EXPECT_NEAR(skeleton.rootBone().rotation, 5, 1e-4);
    a->Apply(skeleton, 1.0f, 1.0f, true);
    EXPECT_NEAR(skeleton.rootBone().rotation, 50, 1e-4);
    a->Apply(skeleton, 1.5f, 1.0f, true);
    EXPECT_NEAR(skeleton.rootBone().rotation, 55, 1e-4);
}

// A looping track wraps its time into the animation; a non-looping one holds the end.
class LoopingTest : public ::testing::Test {
protected:
    // The rotation grows by 100° over the one second, so an angle read back is simply the
    // animation time times 100.
    void SetUp() override {
        data = Parse(R"({
          "bones": [ { "name": "root" } ],
          "animations": { "spin": { "duration": 1, "timelines": [
            { "bone": "root", "property": "rotation", "keys": [ { "time": 0, "value": 0 }, { "time": 1, "value": 100 } ] },
            { "property": "event", "keys": [ { "time": 0.25, "value": "tick" } ] } ] } }
        })");
        ASSERT_TRUE(data);
        skeleton = std::make_unique<Skeleton>(*data);
        state = std::make_unique<AnimationState>(*data);
        // Turns off mixing, so the expected angles come from the entry alone.
        state->defaultMix = 0;
    }
    // Update only moves the tracks on in time; the pose is written by Apply, so it has to run
    // before the bone is read.
    float Rotation() {
        state->Apply(*skeleton);
        return skeleton->rootBone().rotation;
    }
    std::unique_ptr<SkeletonData> data;
    std::unique_ptr<Skeleton> skeleton;
    std::unique_ptr<AnimationState> state;
};

TEST_F(LoopingTest, LoopingWrapsAndCompletesOncePerLoop) {
    TrackEntry* e = state->SetAnimation(0, "spin", true);
    ASSERT_TRUE(e);
    int completes = 0, ticks = 0;
    e->onComplete = [&](TrackEntry&) { ++completes; };
    e->onEvent = [&](TrackEntry&, const SkeletonEvent& ev) {
        EXPECT_EQ(ev.name, "tick");
        ++ticks;
    };
    // One step crosses the event at 0.25, the end of the loop, and lands on the second event at
    // 1.25.
    state->Update(1.25f);
    EXPECT_NEAR(e->animationTime(), 0.25f, 1e-5);
    EXPECT_NEAR(Rotation(), 25, 1e-3);
    EXPECT_EQ(completes, 1);
    // Twelve small steps cross the end at 2 and the event at 2.25. The event at 1.25 lay right on
    // the edge of the previous step and must be counted once, neither skipped nor repeated.
    for (int i = 0; i < 12; ++i) state->Update(0.1f);  // to 2.45 s
    EXPECT_EQ(completes, 2);
    EXPECT_EQ(ticks, 3) << "the event at 0.25 fires in every loop: 0.25, 1.25, 2.25";
    EXPECT_NEAR(Rotation(), 45, 1e-2);
}

TEST_F(LoopingTest, WithoutLoopTheLastPoseHoldsAndCompleteFiresOnce) {
    TrackEntry* e = state->SetAnimation(0, "spin", false);
    int completes = 0;
    e->onComplete = [&](TrackEntry&) { ++completes; };
    state->Update(0.6f);
    EXPECT_FALSE(e->isComplete());
    // The time reaches 1.2 and passes the end, which completes the entry. The next update goes on
    // to 4.2 and must not complete it again.
    state->Update(0.6f);
    state->Update(3.0f);
    EXPECT_TRUE(e->isComplete());
    EXPECT_EQ(completes, 1);
    EXPECT_NEAR(Rotation(), 100, 1e-4);
    EXPECT_EQ(state->GetCurrent(0), e) << "a finished entry stays on its track, holding its pose";
}

TEST_F(LoopingTest, LongLoopsWrapTheirTimeWithoutLosingLoopsOrPose) {
    TrackEntry* e = state->SetAnimation(0, "spin", true);
    int completes = 0;
    e->onComplete = [&](TrackEntry&) { ++completes; };
    // Each step ends exactly on a loop boundary, where a completion could easily be missed or
    // counted twice.
    for (int i = 0; i < 300; ++i) state->Update(1.0f);
    state->Update(0.25f);
    EXPECT_EQ(completes, 300);
    // The track time is cut back by whole loops, yet all 300 completions were reported. Keeping
    // the number small preserves float precision, which a time that grew forever would lose.
    EXPECT_LT(e->trackTime(), 300.0f) << "whole loops were dropped";
    EXPECT_NEAR(e->animationTime(), 0.25f, 1e-4);
    EXPECT_NEAR(Rotation(), 25, 1e-2);
}
